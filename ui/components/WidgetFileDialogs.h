#pragma once

#include "core/FileDialogBackend.h"

#include <memory>

class QPrinter;
class QWidget;

namespace fux::ui {

// Qt's own (non-native) file and print dialogs, owned by the active window.
// Keeps the program's printer: the system's default until ShowPrinter with
// PrinterDefault makes a chosen one current.
class WidgetFileDialogs final : public FileDialogBackend
{
public:
    WidgetFileDialogs();
    ~WidgetFileDialogs() override;

    FileDialogReply openFile(const FileDialogRequest &request) override;
    FileDialogReply saveFile(const FileDialogRequest &request) override;
    PrinterDialogReply choosePrinter(const PrinterDialogRequest &request) override;
    void makeCurrentPrinter(const QString &deviceName) override;

    QPrinter &currentPrinter();

private:
    FileDialogReply runFileDialog(const FileDialogRequest &request, bool save);

    std::unique_ptr<QPrinter> m_chosen;
    std::unique_ptr<QPrinter> m_current;
};

} // namespace fux::ui
