/*
 * Tests clsCommonDialog, a dialog wrapper that is driven through public fields. Most tests use
 * ScriptedFileDialogs, a backend that records every open, save and printer request and answers
 * from queued replies; the last three use ui::WidgetFileDialogs with a real QFileDialog steered by
 * test::onNextModal. A caller sets fields, calls ShowOpen, ShowSave or ShowPrinter, and then reads
 * Filename, FileTitle, FilterIndex, the printer fields and ErrorCode. ShowDialogError turns a
 * nonzero ErrorCode into one message through a prompts object and reports whether it showed one.
 * The tests cover how the bar-separated Filter is handed on, how save completes extensions, how
 * cancelling depends on CancelError, and the path-length limit set by MaxFileSize.
 */
#include "testsupport/ModalDriver.h"
#include "testsupport/PrintChecks.h"
#include "testsupport/RecordingPrompts.h"
#include "testsupport/ScriptedFileDialogs.h"
#include "ui/components/WidgetFileDialogs.h"
#include "core/clsCommonDialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace fux;
using fux::test::ScriptedFileDialogs;
using fux::test::expectOffscreenDialogNotice;

namespace {
// Filter index 1 is *.fux and index 2 is all files, as the saveCompletesExtension rows use them.
const QString FuxFilter = QStringLiteral("FUX-Daten Datei (*.fux)|*.fux|Alle Dateien (*.*)|*.*");
// Index 1 is *.html, index 2 is *.txt and index 3 is all files.
const QString HtmlFilter =
    QStringLiteral("HTML-Dateien (*.html)|*.html|Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*");
} // namespace

class CommonDialogTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void defaults();
    void filterConversion_data();
    void filterConversion();
    void startDirectory_data();
    void startDirectory();
    void openPassesTitleSavePassesNone();
    void saveCompletesExtension_data();
    void saveCompletesExtension();
    void cancelGivesFalseAndEmptyName_data();
    void cancelGivesFalseAndEmptyName();
    void cancelWithoutCancelError();
    void pathLongerThanBuffer_data();
    void pathLongerThanBuffer();
    void dialogErrorCodes_data();
    void dialogErrorCodes();
    void printerChoiceReadBack_data();
    void printerChoiceReadBack();
    void printerCancelKeepsSettings();
    void realSaveDialogTypedName();
    void realOpenDialogStartsInDirectory();
    void realDialogCancelled();
};

void CommonDialogTest::init()
{
    // Every Qt warning fails the test function that prints it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void CommonDialogTest::defaults()
{
    // A new instance carries the defaults of every property.
    ScriptedFileDialogs backend;
    // The values checked here are what every other test starts from, notably CancelError true and
    // MaxFileSize 256.
    const clsCommonDialog d(backend);
    QCOMPARE(d.Orientation, 0);
    QVERIFY(d.Filter.isEmpty());
    QVERIFY(d.Filename.isEmpty());
    QVERIFY(d.FileTitle.isEmpty());
    QCOMPARE(d.Color, 0);
    QCOMPARE(d.CancelError, true);
    QVERIFY(d.DialogTitle.isEmpty());
    QVERIFY(d.DefaultExt.isEmpty());
    QVERIFY(d.InitDir.isEmpty());
    QVERIFY(d.Tag.isEmpty());
    QVERIFY(d.FontName.isEmpty());
    QCOMPARE(d.flags, 0);
    QCOMPARE(d.FilterIndex, 0);
    QVERIFY(d.HelpFile.isEmpty());
    QCOMPARE(d.HelpCommand, 0);
    QCOMPARE(d.MaxFileSize, int16_t(256));
    QCOMPARE(d.Copies, int16_t(1));
    QCOMPARE(d.FromPage, int16_t(1));
    QCOMPARE(d.ToPage, int16_t(1));
    QCOMPARE(d.Min, int16_t(1));
    QCOMPARE(d.Max, int16_t(1));
    QVERIFY(d.DeviceName.isEmpty());
    QCOMPARE(d.FontBold, false);
    QCOMPARE(d.FontItalic, false);
    QCOMPARE(d.FontSize, 10);
    QCOMPARE(d.FontUnderLine, false);
    QCOMPARE(d.FontStrikeThru, false);
    QCOMPARE(d.PrinterDefault, false);
    QCOMPARE(d.ErrorCode(), 0);
}

void CommonDialogTest::filterConversion_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("pairs");

    const QChar nul(u'\0');
    // Each bar becomes a NUL and the string ends in three NULs. The trailing-bar row shows that a
    // final bar gives the same ending as none.
    QTest::newRow("two pairs") << QStringLiteral("A (*.a)|*.a|B (*.b)|*.b")
                               << QStringLiteral("A (*.a)") + nul + "*.a" + nul + "B (*.b)" + nul + "*.b" + nul + nul + nul
                               << 2;
    QTest::newRow("trailing bar") << QStringLiteral("A (*.a)|*.a|")
                                  << QStringLiteral("A (*.a)") + nul + "*.a" + nul + nul + nul << 1;
    // An empty Filter falls back to a single all-files pair.
    QTest::newRow("empty filter") << QString()
                                  << QStringLiteral("Alle Dateien (*.*)") + nul + "*.*" + nul + nul + nul << 1;
}

void CommonDialogTest::filterConversion()
{
    // The filter reaches the dialog with NULs for bars and two NULs at the end.
    QFETCH(QString, filter);
    QFETCH(int, pairs);
    ScriptedFileDialogs backend;
    clsCommonDialog d(backend);
    d.Filter = filter;
    // No reply is queued, so the scripted dialog cancels. Only the recorded request matters here.
    QVERIFY(!d.ShowOpen());
    QCOMPARE(backend.openRequests.size(), 1);
    QTEST(backend.openRequests.constFirst().filter, "expected");
    // FilterPairs parses the converted string back, which confirms the pair count.
    QCOMPARE(FilterPairs(backend.openRequests.constFirst().filter).size(), pairs);
}

void CommonDialogTest::startDirectory_data()
{
    QTest::addColumn<QString>("initDir");
    QTest::addColumn<QString>("verzeichnis");
    QTest::addColumn<QString>("expected");

    QTest::newRow("program directory given") << QString() << QStringLiteral("/opt/fux") << QStringLiteral("/opt/fux");
    // The directory passed to the call outranks InitDir.
    QTest::newRow("given one wins over InitDir") << QStringLiteral("/srv") << QStringLiteral("/opt/fux")
                                                 << QStringLiteral("/opt/fux");
    QTest::newRow("InitDir kept") << QStringLiteral("/srv") << QString() << QStringLiteral("/srv");
    QTest::newRow("none: working directory") << QString() << QString() << QDir::currentPath();
}

void CommonDialogTest::startDirectory()
{
    // The dialog opens in the given directory, else InitDir, else the working directory.
    QFETCH(QString, initDir);
    QFETCH(QString, verzeichnis);
    QFETCH(QString, expected);
    // Open and save are checked with a fresh backend each, since both must follow the same order.
    for (const bool save : {false, true}) {
        ScriptedFileDialogs backend;
        clsCommonDialog d(backend);
        d.InitDir = initDir;
        // The result is ignored; the cancelled call still records its request.
        save ? d.ShowSave(verzeichnis) : d.ShowOpen(verzeichnis);
        const auto &requests = save ? backend.saveRequests : backend.openRequests;
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.constFirst().initialDirectory, expected);
        // The chosen start directory is also written back into InitDir.
        QCOMPARE(d.InitDir, expected);
    }
}

void CommonDialogTest::openPassesTitleSavePassesNone()
{
    // ShowOpen hands over DialogTitle, name, filter index, buffer size and flags; ShowSave uses no title.
    ScriptedFileDialogs backend;
    clsCommonDialog d(backend);
    d.DialogTitle = QStringLiteral("Datei öffnen");
    d.Filename = QStringLiteral("daten.fux");
    d.FilterIndex = 2;
    d.flags = 0x1000;
    d.ShowOpen();
    // The cancelled ShowOpen emptied Filename, so it is set again for ShowSave.
    d.Filename = QStringLiteral("daten.fux");
    d.ShowSave();
    const FileDialogRequest open = backend.openRequests.constFirst();
    QCOMPARE(open.title, QStringLiteral("Datei öffnen"));
    QCOMPARE(open.fileName, QStringLiteral("daten.fux"));
    QCOMPARE(open.filterIndex, 2);
    // The default MaxFileSize is handed over as the buffer size.
    QCOMPARE(open.maxFileSize, int16_t(256));
    QCOMPARE(open.flags, 0x1000);
    // DialogTitle is still set, but the save request gets no title.
    QVERIFY(backend.saveRequests.constFirst().title.isEmpty());
}

void CommonDialogTest::saveCompletesExtension_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("returned");
    QTest::addColumn<QString>("defaultExt");
    QTest::addColumn<QString>("filename");
    QTest::addColumn<QString>("fileTitle");

    QTest::newRow("export typed daten") << FuxFilter << 1 << QStringLiteral("/home/u/daten") << QString()
                                        << QStringLiteral("/home/u/daten.fux") << QStringLiteral("daten");
    // "html" has four letters, so it does not count as a typed extension and ".html" is appended.
    // FileTitle keeps the name as it came back, without the directory or the appended extension.
    QTest::newRow("html typed tabelle.html") << HtmlFilter << 1 << QStringLiteral("/home/u/tabelle.html") << QString()
                                             << QStringLiteral("/home/u/tabelle.html.html")
                                             << QStringLiteral("tabelle.html");
    // The typed three-letter ".txt" stays, even though the HTML filter is selected.
    QTest::newRow("html typed tabelle.txt") << HtmlFilter << 1 << QStringLiteral("/home/u/tabelle.txt") << QString()
                                            << QStringLiteral("/home/u/tabelle.txt") << QStringLiteral("tabelle.txt");
    QTest::newRow("text filter") << HtmlFilter << 2 << QStringLiteral("/home/u/tabelle") << QString()
                                 << QStringLiteral("/home/u/tabelle.txt") << QStringLiteral("tabelle");
    // The all-files pattern has no extension to append.
    QTest::newRow("all files appends nothing") << HtmlFilter << 3 << QStringLiteral("/home/u/daten") << QString()
                                               << QStringLiteral("/home/u/daten") << QStringLiteral("daten");
    QTest::newRow("all files of the data file filter") << FuxFilter << 2 << QStringLiteral("/home/u/daten") << QString()
                                                       << QStringLiteral("/home/u/daten") << QStringLiteral("daten");
    // DefaultExt is appended under the all-files filter even though a three-letter extension was
    // typed.
    QTest::newRow("default extension added") << FuxFilter << 2 << QStringLiteral("/home/u/daten.abc")
                                             << QStringLiteral("fux") << QStringLiteral("/home/u/daten.abc.fux")
                                             << QStringLiteral("daten.abc");
    // A DefaultExt with a leading dot does not lead to a doubled extension; ".fux" appears once.
    QTest::newRow("default extension present") << FuxFilter << 1 << QStringLiteral("/home/u/daten")
                                               << QStringLiteral(".fux") << QStringLiteral("/home/u/daten.fux")
                                               << QStringLiteral("daten");
#ifdef Q_OS_WIN
    QTest::newRow("backslash path") << FuxFilter << 1 << QStringLiteral("C:\\Daten\\saison") << QString()
                                    << QStringLiteral("C:\\Daten\\saison.fux") << QStringLiteral("saison");
#else
    // Outside Windows a backslash is part of the file's name.
    QTest::newRow("backslash in the name") << FuxFilter << 1 << QStringLiteral("/home/u/abc\\saison") << QString()
                                           << QStringLiteral("/home/u/abc\\saison.fux") << QStringLiteral("abc\\saison");
#endif
    // Everything from the first NUL of a returned buffer on is dropped before the name is
    // completed.
    QTest::newRow("padded name buffer") << FuxFilter << 1 << QStringLiteral("/home/u/daten") + QChar(u'\0') + "   "
                                        << QString() << QStringLiteral("/home/u/daten.fux") << QStringLiteral("daten");
}

void CommonDialogTest::saveCompletesExtension()
{
    // ShowSave appends the selected filter's extension unless a three-letter one was typed.
    QFETCH(QString, filter);
    QFETCH(int, filterIndex);
    QFETCH(QString, returned);
    QFETCH(QString, defaultExt);
    ScriptedFileDialogs backend;
    // Queues a confirmed reply with this path and filter index.
    backend.confirmFile(returned, filterIndex);
    clsCommonDialog d(backend);
    d.Filter = filter;
    d.DefaultExt = defaultExt;
    QVERIFY(d.ShowSave());
    QTEST(d.Filename, "filename");
    QTEST(d.FileTitle, "fileTitle");
    // FilterIndex is taken from the reply, as shown by rows whose index is not 1.
    QCOMPARE(d.FilterIndex, filterIndex);
    QCOMPARE(d.ErrorCode(), 0);
}

void CommonDialogTest::cancelGivesFalseAndEmptyName_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

void CommonDialogTest::cancelGivesFalseAndEmptyName()
{
    // A cancelled open or save dialog gives false and an empty Filename.
    QFETCH(bool, save);
    ScriptedFileDialogs backend;
    clsCommonDialog d(backend);
    // Filled in beforehand to show that a cancel clears Filename but leaves FilterIndex alone.
    d.Filename = QStringLiteral("vorher.fux");
    d.FilterIndex = 2;
    QCOMPARE(save ? d.ShowSave() : d.ShowOpen(), false);
    QVERIFY(d.Filename.isEmpty());
    QCOMPARE(d.FilterIndex, 2);
    QCOMPARE(d.ErrorCode(), 0);
    test::RecordingPrompts prompts;
    // With ErrorCode 0, ShowDialogError shows nothing and returns false.
    QVERIFY(!ShowDialogError(d, prompts));
    QVERIFY(prompts.shown.isEmpty());
}

void CommonDialogTest::cancelWithoutCancelError()
{
    // With CancelError off a cancel still empties Filename but reports true.
    ScriptedFileDialogs backend;
    clsCommonDialog d(backend);
    d.CancelError = false;
    d.Filename = QStringLiteral("vorher");
    // With CancelError off, a cancel returns true, so the caller must look at the empty Filename
    // to notice it.
    QVERIFY(d.ShowSave());
    QVERIFY(d.Filename.isEmpty());
}

void CommonDialogTest::pathLongerThanBuffer_data()
{
    QTest::addColumn<int>("maxFileSize");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("errorCode");

    // A path fits only if it has at most MaxFileSize - 1 characters: 255 of 256 and 19 of 20 pass,
    // while 256 and 20 fail.
    QTest::newRow("255 of 256 fits") << 256 << 255 << 0;
    QTest::newRow("256 of 256 too long") << 256 << 256 << 12291;
    QTest::newRow("small buffer") << 20 << 20 << 12291;
    QTest::newRow("small buffer fits") << 20 << 19 << 0;
}

void CommonDialogTest::pathLongerThanBuffer()
{
    // A chosen path longer than MaxFileSize - 1 ends with error 12291, shown as a message.
    QFETCH(int, maxFileSize);
    QFETCH(int, length);
    QFETCH(int, errorCode);
    // "/" plus length - 5 characters of x plus ".fux" gives exactly length characters; for a
    // length of 20 that is 1 + 15 + 4.
    const QString path = QStringLiteral("/") + QString(length - 5, QLatin1Char('x')) + QStringLiteral(".fux");
    QCOMPARE(path.size(), length);
    // Open and save share the limit, so both are run with the same reply.
    for (const bool save : {false, true}) {
        ScriptedFileDialogs backend;
        backend.confirmFile(path, 1);
        clsCommonDialog d(backend);
        d.Filter = FuxFilter;
        d.MaxFileSize = int16_t(maxFileSize);
        const bool confirmed = save ? d.ShowSave() : d.ShowOpen();
        QCOMPARE(confirmed, errorCode == 0);
        QCOMPARE(d.ErrorCode(), errorCode);
        test::RecordingPrompts prompts;
        QCOMPARE(ShowDialogError(d, prompts), errorCode != 0);
        if (errorCode) {
            // On this error the chosen path is dropped rather than cut short.
            QVERIFY(d.Filename.isEmpty());
            QCOMPARE(d.ErrorMessage(),
                     QStringLiteral("The function was provided with a filename buffer which was too small."));
            QCOMPARE(prompts.shown.size(), 1);
            QVERIFY(prompts.shown.constFirst().text.contains(QStringLiteral("12291")));
            QVERIFY(prompts.shown.constFirst().text.contains(d.ErrorMessage()));
            // The message uses the Exclamation icon and the common MessageTitle.
            QCOMPARE(prompts.shown.constFirst().icon, MessageIcon::Exclamation);
            QCOMPARE(prompts.shown.constFirst().title, MessageTitle);
        } else {
            QCOMPARE(d.Filename, path);
        }
    }
}

void CommonDialogTest::dialogErrorCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    QTest::newRow("cannot open") << 65535 << QStringLiteral("The function could not open the dialog box.");
    QTest::newRow("no printers") << 4103 << QStringLiteral("The function could not find any printers.");
    QTest::newRow("invalid file name") << 12290
                                       << QStringLiteral("The function was provided with or received an invalid filename.");
    // A code missing from the table gives an empty message.
    QTest::newRow("unknown code") << 777 << QString();
}

void CommonDialogTest::dialogErrorCodes()
{
    // A code the dialog reports ends the operation with that code and the message of its table.
    QFETCH(int, code);
    QFETCH(QString, message);
    ScriptedFileDialogs backend;
    FileDialogReply fileReply;
    fileReply.errorCode = code;
    backend.fileReplies = {fileReply};
    PrinterDialogReply printerReply;
    printerReply.errorCode = code;
    // The printer reply is confirmed but carries an error code, which must win: DeviceName stays
    // empty and no printer is made current.
    printerReply.confirmed = true;
    printerReply.deviceName = QStringLiteral("Laser");
    backend.printerReplies = {printerReply};

    clsCommonDialog d(backend);
    // Set so that madeCurrent would record a printer if the error were ignored.
    d.PrinterDefault = true;
    QVERIFY(!d.ShowOpen());
    QCOMPARE(d.ErrorCode(), code);
    QCOMPARE(d.ErrorMessage(), message);
    // CommonDialogErrorText gives the same table text without a dialog instance.
    QCOMPARE(CommonDialogErrorText(code), message);

    QVERIFY(!d.ShowPrinter());
    QCOMPARE(d.ErrorCode(), code);
    QVERIFY(d.DeviceName.isEmpty());
    QVERIFY(backend.madeCurrent.isEmpty());
    test::RecordingPrompts prompts;
    QVERIFY(ShowDialogError(d, prompts));
    QVERIFY(prompts.shown.constFirst().text.contains(QString::number(code)));
}

void CommonDialogTest::printerChoiceReadBack_data()
{
    QTest::addColumn<bool>("printerDefault");
    QTest::newRow("program printer") << true;
    QTest::newRow("choice only") << false;
}

void CommonDialogTest::printerChoiceReadBack()
{
    // A confirmed printer dialog hands back device, orientation, copies and pages; PrinterDefault makes it current.
    QFETCH(bool, printerDefault);
    ScriptedFileDialogs backend;
    PrinterDialogReply reply;
    reply.confirmed = true;
    // Only the part before the NUL becomes DeviceName.
    reply.deviceName = QStringLiteral("Laser_Buero") + QChar(u'\0') + QStringLiteral("rest");
    reply.orientation = 2;
    reply.copies = 3;
    reply.fromPage = 2;
    reply.toPage = 4;
    backend.printerReplies = {reply};

    clsCommonDialog d(backend);
    d.PrinterDefault = printerDefault;
    d.flags = 0x40;
    d.Max = 9;
    d.Copies = 2;
    QVERIFY(d.ShowPrinter());
    const PrinterDialogRequest request = backend.printerRequests.constFirst();
    QCOMPARE(request.flags, 0x40);
    // Max goes out as maxPage and the default Min of 1 as minPage.
    QCOMPARE(request.maxPage, int16_t(9));
    QCOMPARE(request.minPage, int16_t(1));
    QCOMPARE(request.copies, int16_t(2));
    QCOMPARE(d.DeviceName, QStringLiteral("Laser_Buero"));
    QCOMPARE(d.Orientation, 2);
    // Copies is overwritten by the reply, which replaces the 2 that was sent.
    QCOMPARE(d.Copies, int16_t(3));
    QCOMPARE(d.FromPage, int16_t(2));
    QCOMPARE(d.ToPage, int16_t(4));
    // Only with PrinterDefault does the chosen device become the current printer.
    QCOMPARE(backend.madeCurrent, printerDefault ? QStringList{QStringLiteral("Laser_Buero")} : QStringList());
}

void CommonDialogTest::printerCancelKeepsSettings()
{
    // A cancelled printer dialog changes nothing and gives false.
    ScriptedFileDialogs backend;
    clsCommonDialog d(backend);
    d.PrinterDefault = true;
    d.DeviceName = QStringLiteral("alt");
    d.Copies = 2;
    // No printer reply is queued, so the scripted dialog cancels.
    QVERIFY(!d.ShowPrinter());
    QCOMPARE(d.DeviceName, QStringLiteral("alt"));
    QCOMPARE(d.Copies, int16_t(2));
    QVERIFY(backend.madeCurrent.isEmpty());
    QCOMPARE(d.ErrorCode(), 0);
}

void CommonDialogTest::realSaveDialogTypedName()
{
    // Qt's save dialog, a name typed under the HTML filter: the path comes back with the doubled extension.
    expectOffscreenDialogNotice();
    QTemporaryDir dir;
    ui::WidgetFileDialogs backend;
    clsCommonDialog d(backend);
    d.Filter = HtmlFilter;
    QString seenDirectory;
    QStringList seenFilters;
    // ShowSave does not return until the dialog closes, so the handler is registered first. It
    // records what the dialog shows, types a name and accepts.
    test::onNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        seenDirectory = dialog->directory().absolutePath();
        seenFilters = dialog->nameFilters();
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("tabelle.html"));
        static_cast<QDialog *>(dialog)->accept();
    });
    QVERIFY(d.ShowSave(dir.path()));
    QCOMPARE(seenDirectory, QDir(dir.path()).absolutePath());
    // The bar-separated filter reaches Qt as three name filters, without their patterns after the
    // bars.
    QCOMPARE(seenFilters, (QStringList{QStringLiteral("HTML-Dateien (*.html)"), QStringLiteral("Textdateien (*.txt)"),
                                       QStringLiteral("Alle Dateien (*.*)")}));
    // The same doubling as in the scripted HTML row, now through the real dialog.
    QCOMPARE(d.Filename, QDir(dir.path()).absoluteFilePath(QStringLiteral("tabelle.html.html")));
    QCOMPARE(d.FileTitle, QStringLiteral("tabelle.html"));
    QCOMPARE(d.FilterIndex, 1);
}

void CommonDialogTest::realOpenDialogStartsInDirectory()
{
    // Qt's open dialog opens in the given directory and returns the chosen existing file.
    expectOffscreenDialogNotice();
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("saison.fux")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    ui::WidgetFileDialogs backend;
    clsCommonDialog d(backend);
    d.Filter = FuxFilter;
    d.DialogTitle = QStringLiteral("Daten importieren");
    QString seenTitle;
    QString seenDirectory;
    test::onNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        seenTitle = dialog->windowTitle();
        seenDirectory = dialog->directory().absolutePath();
        // The full path of the existing file is typed, so the dialog accepts it.
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(file.fileName());
        static_cast<QDialog *>(dialog)->accept();
    });
    QVERIFY(d.ShowOpen(dir.path()));
    QCOMPARE(seenTitle, QStringLiteral("Daten importieren"));
    QCOMPARE(seenDirectory, QDir(dir.path()).absolutePath());
    QCOMPARE(d.Filename, QDir(dir.path()).absoluteFilePath(QStringLiteral("saison.fux")));
    // FileTitle is the bare name, without the directory.
    QCOMPARE(d.FileTitle, QStringLiteral("saison.fux"));
}

void CommonDialogTest::realDialogCancelled()
{
    // Rejecting Qt's save dialog gives false and an empty Filename.
    expectOffscreenDialogNotice();
    ui::WidgetFileDialogs backend;
    clsCommonDialog d(backend);
    d.Filename = QStringLiteral("vorher.html");
    // Rejecting the modal counts as a cancel, so with CancelError still true ShowSave returns
    // false.
    test::onNextModal([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
    QVERIFY(!d.ShowSave());
    QVERIFY(d.Filename.isEmpty());
}

QTEST_MAIN(CommonDialogTest)
#include "tst_commondialog.moc"
