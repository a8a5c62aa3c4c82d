/*
 * Serves the file and printer dialog backend with Qt's non-native dialogs, parented to the active
 * window. The file dialogs turn the request's filter into Qt name filters and use a 1-based filter
 * index both ways. choosePrinter keeps the printer configured in its dialog in m_chosen, and
 * makeCurrentPrinter promotes it only when called afterwards with the same device name.
 * currentPrinter creates a high-resolution printer on first use when none was promoted.
 */
#include "ui/components/WidgetFileDialogs.h"

#include "core/clsCommonDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace fux::ui {

namespace {
// The flag of the save dialog that asks before replacing a file.
constexpr int32_t OverwritePrompt = 0x2;
// The reply reports orientation as these numbers.
constexpr int PortraitOrientation = 1;
constexpr int LandscapeOrientation = 2;

// Example: pattern "*.htm;*.html" with description "HTML" becomes "HTML (*.htm *.html)". A
// description already ending in "(*.htm *.html)" is kept as it is.
QString nameFilter(const FileFilterPair &pair)
{
    QString patterns = pair.pattern;
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    // Qt reads the patterns from the parentheses at the end of the description.
    if (pair.description.endsWith(QLatin1Char('(') + patterns + QLatin1Char(')')))
        return pair.description;
    return pair.description + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

// PDF output without a printer name is identified by its file name, so makeCurrentPrinter can
// match it.
QString deviceNameOf(const QPrinter &printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.printerName().isEmpty())
        return printer.outputFileName();
    return printer.printerName();
}
} // namespace

WidgetFileDialogs::WidgetFileDialogs() = default;
WidgetFileDialogs::~WidgetFileDialogs() = default;

FileDialogReply WidgetFileDialogs::openFile(const FileDialogRequest &request)
{
    return runFileDialog(request, false);
}

FileDialogReply WidgetFileDialogs::saveFile(const FileDialogRequest &request)
{
    return runFileDialog(request, true);
}

FileDialogReply WidgetFileDialogs::runFileDialog(const FileDialogRequest &request, bool save)
{
    QFileDialog dialog(QApplication::activeWindow(), request.title, request.initialDirectory);
    dialog.setObjectName(save ? QStringLiteral("saveFileDialog") : QStringLiteral("openFileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Without the flag, Qt's overwrite confirmation is switched off.
    if (save && !(request.flags & OverwritePrompt))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);

    QStringList filters;
    for (const FileFilterPair &pair : FilterPairs(request.filter))
        filters.append(nameFilter(pair));
    dialog.setNameFilters(filters);
    if (!filters.isEmpty())
        dialog.selectNameFilter(filters.value(std::max(request.filterIndex, 1) - 1, filters.first()));
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);

    FileDialogReply reply;
    // On cancel, or when nothing was selected, the reply is returned as default-constructed.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return reply;
    reply.confirmed = true;
    reply.fileName = dialog.selectedFiles().constFirst();
    // Back to 1-based; a filter not found in the list gives -1 + 1 = 0.
    reply.filterIndex = int32_t(filters.indexOf(dialog.selectedNameFilter()) + 1);
    return reply;
}

PrinterDialogReply WidgetFileDialogs::choosePrinter(const PrinterDialogRequest &request)
{
    // A new printer on each call, which drops a choice that was never made current.
    m_chosen = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_chosen->setCopyCount(std::max<int>(request.copies, 1));
    QPrintDialog dialog(m_chosen.get(), QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("printDialog"));
    // The page range is set only when it is ordered, and the from/to pages only when they lie
    // nested inside it.
    if (request.minPage <= request.maxPage) {
        dialog.setMinMax(request.minPage, request.maxPage);
        if (request.minPage <= request.fromPage && request.fromPage <= request.toPage && request.toPage <= request.maxPage)
            dialog.setFromTo(request.fromPage, request.toPage);
    }

    PrinterDialogReply reply;
    if (dialog.exec() != QDialog::Accepted) {
        m_chosen.reset();
        return reply;
    }
    reply.confirmed = true;
    reply.deviceName = deviceNameOf(*m_chosen);
    reply.orientation = m_chosen->pageLayout().orientation() == QPageLayout::Landscape ? LandscapeOrientation
                                                                                       : PortraitOrientation;
    reply.copies = int16_t(m_chosen->copyCount());
    // Qt reports 0 when no page range was chosen; then the requested pages are returned.
    reply.fromPage = m_chosen->fromPage() > 0 ? int16_t(m_chosen->fromPage()) : request.fromPage;
    reply.toPage = m_chosen->toPage() > 0 ? int16_t(m_chosen->toPage()) : request.toPage;
    return reply;
}

void WidgetFileDialogs::makeCurrentPrinter(const QString &deviceName)
{
    // A name that does not match leaves the current printer and the pending choice as they are.
    if (m_chosen && deviceNameOf(*m_chosen) == deviceName)
        m_current = std::move(m_chosen);
}

QPrinter &WidgetFileDialogs::currentPrinter()
{
    // Created on first use, so a printer exists even when no dialog was ever confirmed.
    if (!m_current)
        m_current = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_current;
}

} // namespace fux::ui
