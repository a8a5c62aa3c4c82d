/*
 * Draws report lines from top to bottom with QPainter on a QPrinter, and starts a new page when
 * the next line no longer fits. The printer is either the one handed to the constructor or, when
 * the object is built from the file dialogs, the printer those dialogs hold as current, looked up
 * each time printing starts.
 */
#include "reports/ui/WidgetReportPrinter.h"

#include "ui/components/WidgetFileDialogs.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace fux::ui {

namespace {
QFont reportFont(const ReportLine &line)
{
    QFont font(ReportFontName);
    // Linux systems rarely have Courier New; Liberation Mono has its metrics.
    font.setFamilies({ReportFontName, QStringLiteral("Liberation Mono")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(line.size);
    font.setBold(line.bold);
    return font;
}
} // namespace

WidgetReportPrinter::WidgetReportPrinter(WidgetFileDialogs &dialogs)
    : m_dialogs(&dialogs)
{
}

WidgetReportPrinter::WidgetReportPrinter(QPrinter &printer)
    : m_printer(&printer)
{
}

bool WidgetReportPrinter::printLines(const ReportLines &lines, QString &problem)
{
    // Each constructor sets exactly one of the two pointers; a printer handed in takes precedence.
    QPrinter &printer = m_printer ? *m_printer : m_dialogs->currentPrinter();
    QPainter painter;
    if (!painter.begin(&printer)) {
        problem = QStringLiteral("Der Drucker konnte nicht geöffnet werden.");
        return false;
    }
    const int pageHeight = printer.pageRect(QPrinter::DevicePixel).toRect().height();
    int y = 0;
    for (const ReportLine &line : lines) {
        const QFont font = reportFont(line);
        // Metrics are measured for each line against the printer, because lines differ in size and
        // weight.
        const QFontMetrics metrics(font, &printer);
        const int height = metrics.lineSpacing();
        // The y > 0 check means a page never starts empty: the first line on a page is drawn even
        // when it is taller than the page.
        if (y > 0 && y + height > pageHeight) {
            if (!printer.newPage()) {
                painter.end();
                problem = QStringLiteral("Der Drucker konnte keine neue Seite beginnen.");
                return false;
            }
            y = 0;
        }
        painter.setFont(font);
        // drawText takes the baseline position, so the ascent is added to the top of the line.
        painter.drawText(0, y + metrics.ascent(), line.text);
        y += height;
    }
    // Checking both end() and the printer state catches a job that the print system aborted after
    // drawing.
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        problem = QStringLiteral("Der Druckauftrag wurde vom Drucksystem abgebrochen.");
        return false;
    }
    return true;
}

} // namespace fux::ui
