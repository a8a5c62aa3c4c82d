/*
 * Carries a property-style dialog object between its fields and a FileDialogBackend.
 * prepareFileRequest resets the error state, fills defaults and turns the '|'-separated Filter
 * into the NUL-separated form; the backend reply then passes through takeFileReply, which clears
 * or sets Filename, FileTitle and FilterIndex. ShowSave also completes the extension, and
 * ShowPrinter copies page range and copies both ways. Failures keep a code and its English text,
 * which ShowDialogError shows through Prompts.
 */
#include "core/clsCommonDialog.h"

#include "core/FolderPaths.h"
#include "core/Prompts.h"

#include <QDir>

namespace fux {

namespace {
// Separator of the platform filter form, and the end of names in backend replies.
constexpr QChar Nul(u'\0');
// Reported when a chosen name does not fit MaxFileSize; CommonDialogErrorText maps it to the
// buffer-too-small text.
constexpr int32_t BufferTooSmall = 12291;

// The whole text when it holds no NUL.
QString upToFirstNul(const QString &text)
{
    const qsizetype end = text.indexOf(Nul);
    return end < 0 ? text : text.left(end);
}

// The part after the position LastFolderSeparator reports, used as the file title.
QString afterLastSeparator(const QString &path)
{
    return path.mid(LastFolderSeparator(path) + 1);
}
} // namespace

// "Text (*.txt)|*.txt" gains a closing '|', each '|' becomes NUL and two NULs follow: "Text
// (*.txt)\0*.txt\0\0\0".
QString PlatformFilter(const QString &filter)
{
    QString result = filter;
    if (!result.endsWith(QLatin1Char('|')))
        result += QLatin1Char('|');
    result.replace(QLatin1Char('|'), Nul);
    result += Nul;
    result += Nul;
    return result;
}

// Splitting the example gives "Text (*.txt)", "*.txt" and three empty parts; the first empty pair
// ends the list, so one pair results.
QList<FileFilterPair> FilterPairs(const QString &platformFilter)
{
    QList<FileFilterPair> pairs;
    const QStringList parts = platformFilter.split(Nul);
    // i + 1 < size keeps a pair from being read past the end; an odd last part is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts.at(i).isEmpty() && parts.at(i + 1).isEmpty())
            break;
        pairs.append({parts.at(i), parts.at(i + 1)});
    }
    return pairs;
}

// Unknown codes give an empty text, which ShowDialogError then leaves out.
QString CommonDialogErrorText(int32_t code)
{
    switch (code) {
    case 65535: return QStringLiteral("The function could not open the dialog box.");
    case 1: return QStringLiteral("The function was provided with an invalid structure size.");
    case 2: return QStringLiteral("The function failed during initialization (probably insufficient memory).");
    case 3: return QStringLiteral("The function was not provided with a valid template (if one was required).");
    case 4: return QStringLiteral("The function was not provided with a valid instance handle (if one was required).");
    case 5: return QStringLiteral("The function failed to load the desired string.");
    case 6: return QStringLiteral("The function failed to find the desired resource.");
    case 7: return QStringLiteral("The function failed to load the desired resource.");
    case 8: return QStringLiteral("The function failed to lock the desired resource.");
    case 9: return QStringLiteral("The function failed to allocate sufficient memory.");
    case 10: return QStringLiteral("The function failed to lock the desired memory.");
    case 11: return QStringLiteral("The function was not provided with a valid hook function handle (if one was required).");
    case 12: return QStringLiteral("The function failed to successfully register a window message.");
    case 4096: return QStringLiteral("The error involved the Print common dialog box.");
    case 4097: return QStringLiteral("The function failed to load the desired resources.");
    case 4098: return QStringLiteral("The function failed to parse the printer-related strings in WIN.INI.");
    case 4099: return QStringLiteral("The handles to the data structures provided were nonzero even though the function was asked to return information about the default printer.");
    case 4100: return QStringLiteral("The function failed to load the desired device driver.");
    case 4101: return QStringLiteral("The printer driver failed to initialize the DEVMODE structure.");
    case 4102: return QStringLiteral("The function failed during initialization.");
    case 4103: return QStringLiteral("The function could not find any printers.");
    case 4104: return QStringLiteral("The function could not find a default printer.");
    case 4105: return QStringLiteral("The data in the two data structures describe different printers (i.e., they hold conflicting information).");
    case 4106: return QStringLiteral("The function failed to create an information context.");
    case 4107: return QStringLiteral("The function could not find information in WIN.INI about the requested printer.");
    case 4108: return QStringLiteral("The function was told that the information provided described the default printer, but the default printer's actual settings were different.");
    case 8192: return QStringLiteral("The error involved the Choose Font common dialog box.");
    case 8193: return QStringLiteral("The function could not find any existing fonts.");
    case 8194: return QStringLiteral("The function was provided with a maximum font size value smaller than the provided minimum font size.");
    case 12288: return QStringLiteral("The error involved the Open File or Save File common dialog box.");
    case 12289: return QStringLiteral("The function had insufficient memory to subclass the list box.");
    case 12290: return QStringLiteral("The function was provided with or received an invalid filename.");
    case 12291: return QStringLiteral("The function was provided with a filename buffer which was too small.");
    case 16384: return QStringLiteral("The error involved the Find or Replace common dialog box.");
    case 16385: return QStringLiteral("The function was provided with an invalid buffer.");
    default: return {};
    }
}

clsCommonDialog::clsCommonDialog(FileDialogBackend &backend)
    : m_backend(backend)
{
}

bool clsCommonDialog::ShowOpen(const QString &verzeichnis)
{
    FileDialogRequest request = prepareFileRequest(verzeichnis);
    // Only the open request carries DialogTitle; the save request is sent without a title.
    request.title = DialogTitle;
    return takeFileReply(m_backend.openFile(request));
}

bool clsCommonDialog::ShowSave(const QString &verzeichnis)
{
    const FileDialogRequest request = prepareFileRequest(verzeichnis);
    const FileDialogReply reply = m_backend.saveFile(request);
    if (!takeFileReply(reply))
        return false;
    // An unconfirmed reply that takeFileReply accepts has already cleared Filename, so no
    // extension is added to it.
    if (!reply.confirmed)
        return true; // cancelled with CancelError off
    completeExtension();
    return true;
}

bool clsCommonDialog::ShowPrinter()
{
    // The error state is cleared first so an earlier failure does not outlive a successful call.
    m_errorCode = 0;
    m_errorMessage.clear();
    PrinterDialogRequest request;
    request.flags = flags;
    request.fromPage = FromPage;
    request.toPage = ToPage;
    request.minPage = Min;
    request.maxPage = Max;
    request.copies = Copies;
    const PrinterDialogReply reply = m_backend.choosePrinter(request);
    if (reply.errorCode != 0)
        return fail(reply.errorCode);
    if (!reply.confirmed)
        return cancelled();
    // Taken only on confirm; an error or cancel leaves the printer fields as they were.
    DeviceName = upToFirstNul(reply.deviceName);
    Orientation = reply.orientation;
    Copies = reply.copies;
    FromPage = reply.fromPage;
    ToPage = reply.toPage;
    // Only with PrinterDefault set does the chosen device become the current printer.
    if (PrinterDefault)
        m_backend.makeCurrentPrinter(DeviceName);
    return true;
}

// Changes Filter and InitDir for good: the defaults stay set for later calls, and a non-empty
// verzeichnis replaces InitDir.
FileDialogRequest clsCommonDialog::prepareFileRequest(const QString &verzeichnis)
{
    m_errorCode = 0;
    m_errorMessage.clear();
    if (Filter.isEmpty())
        Filter = QStringLiteral("Alle Dateien (*.*)|*.*");
    if (!verzeichnis.isEmpty())
        InitDir = verzeichnis;
    if (InitDir.isEmpty())
        InitDir = QDir::currentPath();

    FileDialogRequest request;
    request.filter = PlatformFilter(Filter);
    request.filterIndex = FilterIndex;
    request.fileName = Filename;
    request.maxFileSize = MaxFileSize;
    request.initialDirectory = InitDir;
    request.flags = flags;
    return request;
}

bool clsCommonDialog::takeFileReply(const FileDialogReply &reply)
{
    // The error code is checked before confirmation, so a reply with an error fails even if it
    // also reports confirmed.
    if (reply.errorCode != 0) {
        Filename.clear();
        return fail(reply.errorCode);
    }
    if (!reply.confirmed) {
        Filename.clear();
        return cancelled();
    }
    const QString chosen = upToFirstNul(reply.fileName);
    // The name buffer holds MaxFileSize characters including the closing NUL.
    if (chosen.size() > MaxFileSize - 1) {
        Filename.clear();
        return fail(BufferTooSmall);
    }
    Filename = chosen;
    FileTitle = afterLastSeparator(Filename);
    // The index the user picked is kept, so completeExtension takes the extension of that filter.
    FilterIndex = reply.filterIndex;
    return true;
}

void clsCommonDialog::completeExtension()
{
    const QList<FileFilterPair> pairs = FilterPairs(PlatformFilter(Filter));
    // FilterIndex is 1-based; 0 or an index past the pairs skips the filter step.
    if (FilterIndex >= 1 && FilterIndex <= pairs.size() && !Filename.isEmpty()) {
        const QString pattern = pairs.at(FilterIndex - 1).pattern.trimmed();
        const qsizetype dot = pattern.lastIndexOf(QLatin1Char('.'));
        // The pattern from its last dot, e.g. "*.txt" gives ".txt"; a pattern without dot is used
        // whole.
        const QString extension = dot < 0 ? pattern : pattern.mid(dot);
        // A dot fourth from the end counts as a typed extension, so "bericht.doc" stays as it is
        // while "bericht" becomes "bericht.txt"; "x.jpeg" or "x.c" still get the filter's
        // extension.
        const bool typedThreeLetters = Filename.size() >= 4 && Filename.at(Filename.size() - 4) == QLatin1Char('.');
        // A wildcard extension (".*" of "Alle Dateien") would name the file literally "name.*".
        const bool wildcard = extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char('?'));
        if (!typedThreeLetters && !wildcard)
            Filename += extension;
    }
    // Runs after the filter step, so it checks the name that may already carry the filter's
    // extension.
    if (!DefaultExt.isEmpty()) {
        // DefaultExt is accepted with or without its leading dot, e.g. "txt" and ".txt" both give
        // ".txt".
        const QString extension = DefaultExt.startsWith(QLatin1Char('.')) ? DefaultExt : QLatin1Char('.') + DefaultExt;
        if (!Filename.endsWith(extension))
            Filename += extension;
    }
}

// Returns false so callers can return its result directly.
bool clsCommonDialog::fail(int32_t code)
{
    m_errorCode = code;
    m_errorMessage = CommonDialogErrorText(code);
    return false;
}

// False with nothing shown while the error code is 0; otherwise the code is shown, followed by its
// text when one is known.
bool ShowDialogError(const clsCommonDialog &dialog, Prompts &prompts)
{
    if (dialog.ErrorCode() == 0)
        return false;
    QString text = QStringLiteral("Der Dialog konnte nicht ausgeführt werden (Fehler %1).").arg(dialog.ErrorCode());
    if (!dialog.ErrorMessage().isEmpty())
        text += QStringLiteral("\r\n\r\n") + dialog.ErrorMessage();
    prompts.message(text, MessageIcon::Exclamation);
    return true;
}

} // namespace fux
