/*
 * Drives the export window through recording and scripted collaborators. Each test function gets a
 * new settings store, cleared prompt and file-dialog recorders, a session, a data server client
 * and a shown window, all built in init and dropped in cleanup. Tests type into the path fields
 * and click or press keys. They then check the buttons' enabled state, the recorded prompts and
 * dialog requests, and what landed on disk. The records are read right after the click returns, so
 * prompt answers and dialog results have to be scripted before the action that uses them.
 */
#include "core/Session.h"
#include "data/io/DataServerClient.h"
#include "exchange/ui/frmExport.h"
#include "settings/io/SettingsStore.h"
#include "testsupport/RecordingPrompts.h"
#include "testsupport/ScriptedFileDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace fux;

class ExportWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void exportButtonFollowsThePath_data();
    void exportButtonFollowsThePath();
    void importFieldChecksTheFile_data();
    void importFieldChecksTheFile();
    void exportIntoMissingFolderAsksFirst_data();
    void exportIntoMissingFolderAsksFirst();
    void backslashBelongsToTheName();
    void enterInAPathFieldPressesNothing();
    void browseFillsTheFieldUnlessCancelled();
    void escapeClosesAndTheWindowStaysOpenAfterExport();

private:
    // Looks a control up by object name. findChild yields null when no child has that name, and
    // the tests dereference the result directly, so the names used here must match the window's.
    template<typename T> T *child(const QString &name) const { return m_window->findChild<T *>(name); }

    // One temporary folder serves the whole test object: every test function puts its store file
    // and exported files into it, and it is removed when the test object goes away.
    QTemporaryDir m_dir;
    std::unique_ptr<SettingsStore> m_store;
    test::RecordingPrompts m_prompts;
    test::ScriptedFileDialogs m_dialogs;
    std::unique_ptr<DataServerClient> m_client;
    SilentStatusProgress m_status;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<frmExport> m_window;
};

void ExportWindowTest::init()
{
    m_store = std::make_unique<SettingsStore>(m_dir.filePath(QStringLiteral("store.sqlite")));
    // Clearing both recorders drops unused answers and the requests of the previous test function,
    // so counts such as saveRequests.size() start from zero.
    m_prompts = {};
    m_dialogs = {};
    m_session = std::make_unique<Session>();
    // The client takes the settings of the session just made, so the session has to exist first.
    m_client = std::make_unique<DataServerClient>(*m_store, m_prompts, m_session->settings());
    // The window gets references to every collaborator; the last member of Collaborators is left
    // default.
    m_window = std::make_unique<frmExport>(
        frmExport::Collaborators{*m_store, m_prompts, m_dialogs, *m_client, *m_session, m_status, {}}, nullptr);
    m_window->show();
    // The tests click and press keys on the window, so init fails the test function if the window
    // never gets exposed.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void ExportWindowTest::cleanup()
{
    // Destroying the window after each function keeps its state and focus out of the next test;
    // init builds a new one.
    m_window.reset();
}

// Each row pairs a typed export path with whether the export button should be enabled; the two
// platform branches differ only in how a backslash counts.
void ExportWindowTest::exportButtonFollowsThePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("bare file name") << "daten.fux" << false;
    QTest::newRow("three characters with slash") << "/ab" << false;
    // "/ab" has three characters and stays disabled, while "/abc" has four and enables the button.
    QTest::newRow("four characters with slash") << "/abc" << true;
    QTest::newRow("unix path") << "/tmp/daten.fux" << true;
#ifdef Q_OS_WIN
    // On Windows "C:\x" has four characters and a separator, so it enables the button.
    QTest::newRow("four characters with backslash") << "C:\\x" << true;
#else
    // Outside Windows a backslash is part of a name, not a folder separator.
    QTest::newRow("four characters with backslash") << "C:\\x" << false;
    // Length alone enables nothing: this name has thirteen characters but no separator.
    QTest::newRow("backslash in a bare name") << "abc\\daten.fux" << false;
#endif
}

void ExportWindowTest::exportButtonFollowsThePath()
{
    // The export button is enabled for a path with a directory separator and more than three characters.
    QFETCH(QString, path);
    QFETCH(bool, enabled);
    // With the field still empty the button starts disabled, so every row checks a change from the
    // same state.
    QVERIFY(!child<QPushButton>(QStringLiteral("cmdExportFile"))->isEnabled());
    child<QLineEdit>(QStringLiteral("txtFile_1"))->setText(path);
    QCOMPARE(child<QPushButton>(QStringLiteral("cmdExportFile"))->isEnabled(), enabled);
}

void ExportWindowTest::importFieldChecksTheFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("labelVisible");
    QTest::addColumn<bool>("importEnabled");
    QTest::newRow("empty") << "empty" << false << false;
    QTest::newRow("directory") << "directory" << true << false;
    QTest::newRow("missing file") << "missing" << true << false;
    QTest::newRow("existing file") << "file" << false << true;
}

void ExportWindowTest::importFieldChecksTheFile()
{
    // "Datei existiert nicht" shows for a typed path that names no file; only a file enables the import.
    QFETCH(QString, kind);
    QFETCH(bool, labelVisible);
    QFETCH(bool, importEnabled);
    // An empty file da.fux in the temporary folder is the existing file of the "file" row.
    QFile file(m_dir.filePath(QStringLiteral("da.fux")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Each kind maps to a path; any other kind falls through to the existing file.
    const QString path = kind == QLatin1String("empty")       ? QString()
                         : kind == QLatin1String("directory") ? m_dir.path()
                         : kind == QLatin1String("missing")   ? m_dir.filePath(QStringLiteral("fehlt.fux"))
                                                              : file.fileName();
    // Typing "x" first makes the next setText a real change even for the empty row, because
    // QLineEdit emits textChanged only when the text differs.
    child<QLineEdit>(QStringLiteral("txtFile_0"))->setText(QStringLiteral("x"));
    child<QLineEdit>(QStringLiteral("txtFile_0"))->setText(path);
    QCOMPARE(child<QLabel>(QStringLiteral("lblFileExists"))->isVisible(), labelVisible);
    // The label text is checked in every row, including rows where it is hidden.
    QCOMPARE(child<QLabel>(QStringLiteral("lblFileExists"))->text(), QStringLiteral("Datei existiert nicht"));
    QCOMPARE(child<QPushButton>(QStringLiteral("cmdImportFile"))->isEnabled(), importEnabled);
}

void ExportWindowTest::exportIntoMissingFolderAsksFirst_data()
{
    QTest::addColumn<bool>("answerYes");
    QTest::newRow("yes creates the folders") << true;
    QTest::newRow("no writes nothing") << false;
}

void ExportWindowTest::exportIntoMissingFolderAsksFirst()
{
    // A missing target folder is created only after the user agreed; then the file is written.
    QFETCH(bool, answerYes);
    // Each row gets its own two-level folder named after its data tag, so the rows never share a
    // folder. Spaces in the path become underscores, e.g. ".../neu-no_writes_nothing/tiefer/".
    const QString dir = m_dir.filePath(QStringLiteral("neu-%1/tiefer/").arg(QTest::currentDataTag())).replace(QLatin1Char(' '), QLatin1Char('_'));
    const QString path = dir + QStringLiteral("daten.fux");
    // One answer is scripted, for the folder question that comes first.
    m_prompts.answers = {answerYes ? MessageResult::Yes : MessageResult::No};
    child<QLineEdit>(QStringLiteral("txtFile_1"))->setText(path);
    QTest::mouseClick(child<QPushButton>(QStringLiteral("cmdExportFile")), Qt::LeftButton);

    // The question quotes the folder with its trailing slash, not the file path.
    QCOMPARE(m_prompts.shown.first().text,
             QStringLiteral("Der Pfad \"%1\" existiert nicht. Soll dieser angelegt werden?").arg(dir));
    QCOMPARE(m_prompts.shown.first().buttons, MessageButtons::YesNo);
    QCOMPARE(QFile::exists(path), answerYes);
    // After yes the last prompt is the success message; after no the question is the only prompt
    // shown.
    if (answerYes)
        QCOMPARE(m_prompts.texts().last(), QStringLiteral("Die Daten wurden erfolgreich exportiert."));
    else
        QCOMPARE(m_prompts.shown.size(), 1);
}

void ExportWindowTest::backslashBelongsToTheName()
{
    // Outside Windows "abc\daten.fux" in an existing folder is one file of that name: no question, no folder "abc\".
#ifdef Q_OS_WIN
    QSKIP("a backslash separates folders on Windows");
#endif
    // A folder of its own keeps store.sqlite and other files out of the entry list checked below.
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("abc\\daten.fux"));
    child<QLineEdit>(QStringLiteral("txtFile_1"))->setText(path);
    QTest::mouseClick(child<QPushButton>(QStringLiteral("cmdExportFile")), Qt::LeftButton);
    // Exactly one prompt, the success message: no question about a missing folder was asked.
    QCOMPARE(m_prompts.texts(), QStringList{QStringLiteral("Die Daten wurden erfolgreich exportiert.")});
    QVERIFY(QFileInfo(path).isFile());
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("abc\\"))));
    // No subfolder of any name was made.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

void ExportWindowTest::enterInAPathFieldPressesNothing()
{
    // The window has no default button: Enter in either path field opens no dialog and exports nothing; on "..." it browses.
    child<QLineEdit>(QStringLiteral("txtFile_1"))->setText(m_dir.filePath(QStringLiteral("enter.fux")));
    // Return is pressed in the export field, which holds a usable path, and in the import field.
    for (const QString &field : {QStringLiteral("txtFile_1"), QStringLiteral("txtFile_0")}) {
        child<QLineEdit>(field)->setFocus();
        QTest::keyClick(child<QLineEdit>(field), Qt::Key_Return);
    }
    // Neither dialog opened, no prompt appeared and the file stays unwritten.
    QVERIFY(m_dialogs.saveRequests.isEmpty());
    QVERIFY(m_dialogs.openRequests.isEmpty());
    QVERIFY(m_prompts.shown.isEmpty());
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("enter.fux"))));

    // By contrast, Return on the focused export browse button opens exactly one save dialog.
    auto *browse = child<QPushButton>(QStringLiteral("cmdBrowseForFile_1"));
    browse->setFocus();
    QTest::keyClick(browse, Qt::Key_Return);
    QCOMPARE(m_dialogs.saveRequests.size(), 1);
}

void ExportWindowTest::browseFillsTheFieldUnlessCancelled()
{
    // The browse buttons put the chosen name into their field; a cancelled dialog leaves it as it was.
    m_dialogs.confirmFile(m_dir.filePath(QStringLiteral("daten")), 1);
    QTest::mouseClick(child<QPushButton>(QStringLiteral("cmdBrowseForFile_1")), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>(QStringLiteral("txtFile_1"))->text(), m_dir.filePath(QStringLiteral("daten.fux")));
    QCOMPARE(m_dialogs.saveRequests.size(), 1);
    // The save dialog starts in the program directory.
    QCOMPARE(m_dialogs.saveRequests.first().initialDirectory, frmExport::programDirectory());

    // The second click has no scripted file left, and the field keeps the earlier name.
    QTest::mouseClick(child<QPushButton>(QStringLiteral("cmdBrowseForFile_1")), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>(QStringLiteral("txtFile_1"))->text(), m_dir.filePath(QStringLiteral("daten.fux")));

    m_dialogs.confirmFile(m_dir.filePath(QStringLiteral("alt.fux")), 1);
    // The import side's browse button uses an open dialog and fills txtFile_0.
    QTest::mouseClick(child<QPushButton>(QStringLiteral("cmdBrowseForFile_0")), Qt::LeftButton);
    QCOMPARE(m_dialogs.openRequests.size(), 1);
    QCOMPARE(child<QLineEdit>(QStringLiteral("txtFile_0"))->text(), m_dir.filePath(QStringLiteral("alt.fux")));
}

void ExportWindowTest::escapeClosesAndTheWindowStaysOpenAfterExport()
{
    // After an export the window stays open; Escape closes it.
    child<QLineEdit>(QStringLiteral("txtFile_1"))->setText(m_dir.filePath(QStringLiteral("x.fux")));
    QTest::mouseClick(child<QPushButton>(QStringLiteral("cmdExportFile")), Qt::LeftButton);
    QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("x.fux"))));
    // The export leaves the window visible; only the Escape press below hides it.
    QVERIFY(m_window->isVisible());
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    QVERIFY(!m_window->isVisible());
}

QTEST_MAIN(ExportWindowTest)
#include "tst_exportwindow.moc"
