#pragma once

#include "core/League.h"
#include "core/Season.h"
#include "core/TableKind.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace fux {

class FileDialogBackend;
class Prompts;

// One line of a printed report, always in "Courier New".
struct ReportLine
{
    QString text;
    int size = 13; // points: 16, 13 or 10
    bool bold = false;

    bool operator==(const ReportLine &) const = default;
};
using ReportLines = QList<ReportLine>;

inline const QString ReportFontName = QStringLiteral("Courier New");

// Puts report lines on the program's printer, top to bottom, page by page.
class ReportPrinter
{
public:
    virtual ~ReportPrinter() = default;
    // False when the printing system failed; problem then says what happened.
    virtual bool printLines(const ReportLines &lines, QString &problem) = 0;
};

// The report steps, each appending its lines. md is the matchday number.
// The title names the table kind when a table of another kind than the
// overall one is printed.
void PrintTitle(ReportLines &lines, const SeasonData &season, int md, LeagueId league,
                TableKind kind = TableKind::Overall);
void PrintMatchday(ReportLines &lines, const SeasonData &season, int md, LeagueId league);
void PrintTable(ReportLines &lines, const SeasonData &season, int md, LeagueId league,
                TableKind kind = TableKind::Overall);
void PrintFooter(ReportLines &lines, const QDateTime &now);

// Title, matchday (printDay), table (printTable) and footer, in this order.
ReportLines BuildReport(const SeasonData &season, int md, LeagueId league, bool printTable, bool printDay,
                        const QDateTime &now, TableKind kind = TableKind::Overall);

// The print commands of the main window: asks for the printer, then prints
// the report of season dated now. Nothing is printed when
// the dialog is cancelled; a failure is shown as a message.
void PrintReport(const SeasonData &season, const QDateTime &now, int md, LeagueId league, bool printTable,
                 bool printDay, FileDialogBackend &dialogs, ReportPrinter &printer, Prompts &prompts,
                 TableKind kind = TableKind::Overall);

} // namespace fux
