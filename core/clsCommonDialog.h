#pragma once

#include "core/FileDialogBackend.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace fux {

class Prompts;

struct FileFilterPair
{
    QString description;
    QString pattern;
};

// "A|*.a|B|*.b" in the dialog's form: every "|" a NUL, a trailing "|" added
// when missing, two more NULs at the end.
QString PlatformFilter(const QString &filter);
// The pairs of a filter in the dialog's form.
QList<FileFilterPair> FilterPairs(const QString &platformFilter);
// The English text of a common dialog error code; empty for an unknown code.
QString CommonDialogErrorText(int32_t code);

// Prepares an open, save or printer dialog, runs it through the backend and
// hands the choice back in its properties. One instance per use.
class clsCommonDialog
{
public:
    explicit clsCommonDialog(FileDialogBackend &backend);

    int Orientation = 0;
    QString Filter;
    QString Filename;
    QString FileTitle;
    int32_t Color = 0;
    bool CancelError = true;
    QString DialogTitle;
    QString DefaultExt;
    QString InitDir;
    QString Tag;
    QString FontName;
    int32_t flags = 0;
    int32_t FilterIndex = 0;
    QString HelpFile;
    int32_t HelpCommand = 0;
    int16_t MaxFileSize = 256;
    int16_t Copies = 1;
    int16_t FromPage = 1;
    int16_t ToPage = 1;
    int16_t Min = 1;
    int16_t Max = 1;
    QString DeviceName;
    bool FontBold = false;
    bool FontItalic = false;
    int FontSize = 10;
    bool FontUnderLine = false;
    bool FontStrikeThru = false;
    bool PrinterDefault = false;

    // True when the user confirmed. False when cancelled or on a dialog
    // error; ErrorCode() tells the two apart.
    bool ShowOpen(const QString &verzeichnis = {});
    bool ShowSave(const QString &verzeichnis = {});
    bool ShowPrinter();

    // Error of the last Show call: 0 for none.
    int32_t ErrorCode() const { return m_errorCode; }
    QString ErrorMessage() const { return m_errorMessage; }

private:
    FileDialogRequest prepareFileRequest(const QString &verzeichnis);
    bool takeFileReply(const FileDialogReply &reply);
    void completeExtension();
    bool fail(int32_t code);
    bool cancelled() const { return !CancelError; }

    FileDialogBackend &m_backend;
    int32_t m_errorCode = 0;
    QString m_errorMessage;
};

// Shows the error of the last dialog, if any, as a message; callers then treat
// the dialog as cancelled. True when a message was shown.
bool ShowDialogError(const clsCommonDialog &dialog, Prompts &prompts);

} // namespace fux
