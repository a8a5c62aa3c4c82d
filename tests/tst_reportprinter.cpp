/*
 * Checks that report lines printed through ui::WidgetReportPrinter reach a PDF whole, in order,
 * paged and in a monospaced font, and that failures end in German messages instead of partial
 * output. The tests read each PDF back as text, so initTestCase skips the whole case when
 * pdftotext is missing. init makes any Qt warning fail the running test and gives each test a
 * fresh SeasonData. The two dialog tests go through PrintReport and Qt's print dialog, which
 * printNextDialogToFile answers. They then check either the written file or the single message
 * recorded by RecordingPrompts.
 */
#include "reports/PrintReport.h"
#include "reports/ui/WidgetReportPrinter.h"
#include "testsupport/GeneratedSeasons.h"
#include "testsupport/ModalDriver.h"
#include "testsupport/PrintChecks.h"
#include "testsupport/RecordingPrompts.h"
#include "ui/components/WidgetFileDialogs.h"

#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace fux;
using fux::test::expectOffscreenDialogNotice;
using fux::test::pdfText;
using fux::test::printNextDialogToFile;
using fux::test::simplifiedLines;

namespace {
// Returns what pdffonts prints for the file, waiting up to 30 seconds. If the tool cannot start,
// the text is empty and the font checks in reportOnPdf fail, showing that empty output.
QString pdfFonts(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdffonts"), {path});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Prints lines into the PDF file path through the report printer.
bool printToPdf(const ReportLines &lines, const QString &path, QString &problem)
{
    // Each test builds its own printer in PDF mode, so printing needs no installed printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // Constructed on an existing printer, the report printer prints without a dialog, unlike the
    // dialog-based constructor used further down.
    ui::WidgetReportPrinter reportPrinter(printer);
    return reportPrinter.printLines(lines, problem);
}

} // namespace

// The time every report of these tests is dated.
const QDateTime ReportTime(QDate(2008, 12, 7), QTime(10, 15, 0));

// Test slots run in declared order, each between init and cleanup.
class ReportPrinterTest final : public QObject
{
    Q_OBJECT

    std::unique_ptr<SeasonData> m_season;

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void reportOnPdf();
    void newPageWhenTheNextLineDoesNotFit();
    void unwritableOutputFails();
    void printDialogToPdfWithoutPrinters();
    void printDialogToDirectoryShowsMessage();
};

// QSKIP here skips every test function of the class, not just this slot.
void ReportPrinterTest::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
}

void ReportPrinterTest::init()
{
    // Every Qt warning fails the test function that prints it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    // Replaced in each init, so printDialogToDirectoryShowsMessage prints a season nothing has
    // filled.
    m_season = std::make_unique<SeasonData>();
}

void ReportPrinterTest::cleanup()
{
    }

void ReportPrinterTest::reportOnPdf()
{
    // A whole report printed to a PDF file reads back line for line in a monospaced font.
    SeasonData season;
    test::GenerateFullSeason(season, 0, 21);
    const ReportLines lines = BuildReport(season, 12, 0, true, true, ReportTime);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bericht.pdf"));
    QString problem;
    QVERIFY(printToPdf(lines, path, problem));
    QVERIFY(problem.isEmpty());

    const QStringList printed = simplifiedLines(pdfText(path));
    QStringList expected;
    // pdftotext yields nothing for blank lines, so they are left out of the expected list.
    // Whitespace is collapsed on both sides because the monospaced column padding does not survive
    // text extraction.
    for (const ReportLine &line : lines)
        if (!line.text.simplified().isEmpty())
            expected << line.text.simplified();
    QCOMPARE(printed, expected);
    const QString fonts = pdfFonts(path);
    // Either monospaced font is accepted, since which one is embedded depends on the fonts
    // installed.
    QVERIFY2(fonts.contains(QStringLiteral("LiberationMono")) || fonts.contains(QStringLiteral("CourierNew")),
             qPrintable(fonts));
    // At least one embedded font must be a bold face.
    QVERIFY2(fonts.contains(QStringLiteral("Bold")), qPrintable(fonts));
}

void ReportPrinterTest::newPageWhenTheNextLineDoesNotFit()
{
    // 150 lines fill whole pages top to bottom in order; the last page holds the rest.
    ReportLines lines;
    for (int i = 1; i <= 150; ++i)
        lines.append({QStringLiteral("Zeile %1").arg(i), 13, false});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lang.pdf"));
    QString problem;
    QVERIFY(printToPdf(lines, path, problem));

    // pdftotext ends each page with a form feed, so the split leaves an empty last piece, which
    // the loop below removes.
    QStringList pages = pdfText(path).split(QLatin1Char('\f'));
    while (!pages.isEmpty() && pages.constLast().trimmed().isEmpty())
        pages.removeLast();
    // 150 lines must not fit on one page, otherwise paging is not exercised.
    QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));
    int next = 1;
    QList<int> perPage;
    for (const QString &page : pages) {
        const QStringList pageLines = simplifiedLines(page);
        for (const QString &line : pageLines)
            QCOMPARE(line, QStringLiteral("Zeile %1").arg(next++));
        perPage << int(pageLines.size());
    }
    QCOMPARE(next, 151);
    // Every page between the first and the last holds exactly as many lines as the first.
    for (int i = 1; i + 1 < perPage.size(); ++i)
        QCOMPARE(perPage.at(i), perPage.at(0));
    QVERIFY(perPage.constLast() <= perPage.at(0));
}

void ReportPrinterTest::unwritableOutputFails()
{
    // A printer that cannot be opened reports a German problem instead of printing half.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    QString problem;
    // The directory does not exist, so QPainter::begin fails; that warning is expected above so
    // failOnWarning does not trip.
    QVERIFY(!printToPdf({{QStringLiteral("x"), 13, false}}, QStringLiteral("/nonexistent-fux-dir/bericht.pdf"), problem));
    QCOMPARE(problem, QStringLiteral("Der Drucker konnte nicht geöffnet werden."));
}

void ReportPrinterTest::printDialogToPdfWithoutPrinters()
{
    // The print command through Qt's print dialog, "Print to File (PDF)" chosen: the report lands in the file.
    test::GenerateFullSeason(*m_season, 2, 9);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tabelle.pdf"));
    ui::WidgetFileDialogs dialogs;
    ui::WidgetReportPrinter reportPrinter(dialogs);
    test::RecordingPrompts prompts;
    expectOffscreenDialogNotice();
    printNextDialogToFile(path);
    PrintReport(*m_season, ReportTime, 38, 2, true, false, dialogs, reportPrinter, prompts);

    QVERIFY2(prompts.shown.isEmpty(), qPrintable(prompts.texts().join(QLatin1Char('|'))));
    QCOMPARE(dialogs.currentPrinter().outputFileName(), path);
    const QStringList printed = simplifiedLines(pdfText(path));
    QCOMPARE(printed.value(0), QStringLiteral("Tabelle der 3. Fußball Bundesliga 08/09"));
    QVERIFY(printed.value(1).startsWith(QStringLiteral("38. Spieltag (")));
    QCOMPARE(printed.value(2), QStringLiteral("MANNSCHAFT SP S U N TORE DIFF PKT"));
    // The printed report has 27 non-blank lines, starting with three header lines.
    QCOMPARE(printed.size(), 3 + 20 + 3 + 1);
    // The footer carries ReportTime, a Sunday, in the German date format.
    QVERIFY(printed.constLast().startsWith(QStringLiteral("Sonntag, 07.12.2008 10:15:00 FUX v2.0.0")));
}

void ReportPrinterTest::printDialogToDirectoryShowsMessage()
{
    // Confirming the print dialog with a folder as output file ends in the German printing message.
    QTemporaryDir dir;
    ui::WidgetFileDialogs dialogs;
    ui::WidgetReportPrinter reportPrinter(dialogs);
    test::RecordingPrompts prompts;
    expectOffscreenDialogNotice();
    // A path ending in a slash names a directory, which the printer cannot open as its output
    // file.
    printNextDialogToFile(dir.path() + QLatin1Char('/'));
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    PrintReport(*m_season, ReportTime, 1, 0, false, true, dialogs, reportPrinter, prompts);
    QCOMPARE(prompts.shown.size(), 1);
    QVERIFY(prompts.shown.constFirst().text.startsWith(QStringLiteral("Der Bericht konnte nicht gedruckt werden.")));
    QCOMPARE(prompts.shown.constFirst().icon, MessageIcon::Exclamation);
}

QTEST_MAIN(ReportPrinterTest)
#include "tst_reportprinter.moc"
