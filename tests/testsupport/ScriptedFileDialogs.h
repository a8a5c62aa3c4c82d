#pragma once

#include "core/FileDialogBackend.h"

#include <QList>
#include <QStringList>

namespace fux::test {

// Answers the open, save and printer dialogs with prepared replies and keeps
// every request. Without a prepared reply a dialog counts as cancelled.
class ScriptedFileDialogs final : public FileDialogBackend
{
public:
    FileDialogReply openFile(const FileDialogRequest &request) override
    {
        openRequests.append(request);
        return fileReplies.isEmpty() ? FileDialogReply{} : fileReplies.takeFirst();
    }
    FileDialogReply saveFile(const FileDialogRequest &request) override
    {
        saveRequests.append(request);
        return fileReplies.isEmpty() ? FileDialogReply{} : fileReplies.takeFirst();
    }
    PrinterDialogReply choosePrinter(const PrinterDialogRequest &request) override
    {
        printerRequests.append(request);
        return printerReplies.isEmpty() ? PrinterDialogReply{} : printerReplies.takeFirst();
    }
    void makeCurrentPrinter(const QString &deviceName) override { madeCurrent.append(deviceName); }

    // A confirmed file dialog returning path with filter pair filterIndex.
    void confirmFile(const QString &path, int filterIndex)
    {
        FileDialogReply reply;
        reply.confirmed = true;
        reply.fileName = path;
        reply.filterIndex = filterIndex;
        fileReplies.append(reply);
    }
    void confirmPrinter(const QString &deviceName)
    {
        PrinterDialogReply reply;
        reply.confirmed = true;
        reply.deviceName = deviceName;
        printerReplies.append(reply);
    }

    QList<FileDialogReply> fileReplies;
    QList<PrinterDialogReply> printerReplies;
    QList<FileDialogRequest> openRequests;
    QList<FileDialogRequest> saveRequests;
    QList<PrinterDialogRequest> printerRequests;
    QStringList madeCurrent;
};

} // namespace fux::test
