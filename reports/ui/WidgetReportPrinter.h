#pragma once

#include "reports/PrintReport.h"

class QPrinter;

namespace fux::ui {

class WidgetFileDialogs;

// Prints report lines with QPainter on the program's printer (the one the
// printer dialog made current), or on a printer handed in.
class WidgetReportPrinter final : public ReportPrinter
{
public:
    explicit WidgetReportPrinter(WidgetFileDialogs &dialogs);
    explicit WidgetReportPrinter(QPrinter &printer);

    bool printLines(const ReportLines &lines, QString &problem) override;

private:
    WidgetFileDialogs *m_dialogs = nullptr;
    QPrinter *m_printer = nullptr;
};

} // namespace fux::ui
