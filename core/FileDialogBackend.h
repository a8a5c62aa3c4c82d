#pragma once

#include <QString>
#include <cstdint>

namespace fux {

// What the open and save dialogs are handed.
struct FileDialogRequest
{
    QString title;          // empty: the toolkit's default title
    QString filter;         // descriptions and patterns, each ended by NUL, one more NUL at the end
    int32_t filterIndex = 0; // 1-based; 0 selects the first pair
    QString fileName;       // initial name
    int16_t maxFileSize = 256;
    QString initialDirectory;
    int32_t flags = 0;
};

struct FileDialogReply
{
    bool confirmed = false;
    QString fileName;       // the chosen path; may carry a NUL and padding after it
    int32_t filterIndex = 0; // 1-based, the pair selected when the user confirmed
    int32_t errorCode = 0;  // the common dialog error code; 0 for none
};

struct PrinterDialogRequest
{
    int32_t flags = 0;
    int16_t fromPage = 1;
    int16_t toPage = 1;
    int16_t minPage = 1;
    int16_t maxPage = 1;
    int16_t copies = 1;
};

struct PrinterDialogReply
{
    bool confirmed = false;
    QString deviceName;
    int orientation = 0; // 1 portrait, 2 landscape
    int16_t copies = 1;
    int16_t fromPage = 1;
    int16_t toPage = 1;
    int32_t errorCode = 0;
};

// The toolkit's open, save and printer dialogs. The program uses real Qt
// dialogs; tests script the replies.
class FileDialogBackend
{
public:
    virtual ~FileDialogBackend() = default;
    virtual FileDialogReply openFile(const FileDialogRequest &request) = 0;
    virtual FileDialogReply saveFile(const FileDialogRequest &request) = 0;
    virtual PrinterDialogReply choosePrinter(const PrinterDialogRequest &request) = 0;
    // Makes the printer last chosen in choosePrinter the program's printer,
    // provided its device name is exactly deviceName.
    virtual void makeCurrentPrinter(const QString &deviceName) = 0;
};

} // namespace fux
