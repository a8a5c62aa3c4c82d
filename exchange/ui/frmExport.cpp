/*
 * Builds the data-file window, whose upper half writes a data file and lower half reads one, and
 * wires each half's path field, browse button and action button by index (1 export, 0 import).
 * Editing a path field, by typing or through the browse dialog, runs txtFile_Change, which is the
 * only place that enables the export and import buttons. Export checks that the target directory
 * can take a new file, offers to create it, then hands over to ExportDataFile. Import passes the
 * typed path and the stored collaborators to ImportDataFile, which reports the outcome itself.
 */
#include "exchange/ui/frmExport.h"

#include "exchange/io/DataFile.h"
#include "ui/components/WidgetPlacement.h"
#include "core/FolderPaths.h"
#include "core/clsCommonDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace fux {

namespace {
// Description and pattern alternate, separated by "|", as the common dialog's Filter expects.
const QString DataFileFilter = QStringLiteral("FUX-Daten Datei (*.fux)|*.fux|Alle Dateien (*.*)|*.*");

// The window has no default button: Enter in a path field presses nothing,
// as a dialog would otherwise make the next button the default.
QPushButton *makeButton(QWidget *parent, const QString &name, const QRect &twipsPlace, const QString &caption)
{
    auto *button = ui::addControl<QPushButton>(parent, name, twipsPlace, caption);
    button->setAutoDefault(false);
    return button;
}
} // namespace

frmExport::frmExport(Collaborators collaborators, QWidget *owner)
    : SecondaryWindow(QStringLiteral("Datei Im-/Export"), QSize(6000, 3780), owner)
    , m_with(std::move(collaborators))
{
    setObjectName(QStringLiteral("frmExport"));

    auto *exportFrame = ui::addControl<QGroupBox>(this, QStringLiteral("Frame2"), {120, 60, 5760, 1335},
                                                  QStringLiteral("Dateiexport"));
    auto *importFrame = ui::addControl<QGroupBox>(this, QStringLiteral("Frame1"), {120, 1455, 5760, 1695},
                                                  QStringLiteral("Dateiimport"));

    // Ordered import first so that the loop index matches the arrays' convention; both halves get
    // the same rectangles, relative to their own frame.
    QGroupBox *frames[2] = {importFrame, exportFrame};
    for (int i = 0; i < 2; ++i) {
        m_txtFile[i] = ui::addControl<QLineEdit>(frames[i], QStringLiteral("txtFile_%1").arg(i), {240, 360, 4695, 315});
        m_cmdBrowseForFile[i] = makeButton(frames[i], QStringLiteral("cmdBrowseForFile_%1").arg(i),
                                           {5040, 360, 495, 315}, QStringLiteral("..."));
        // The index is captured by value, so each field and button reports its own half.
        connect(m_txtFile[i], &QLineEdit::textChanged, this, [this, i] { txtFile_Change(i); });
        connect(m_cmdBrowseForFile[i], &QPushButton::clicked, this, [this, i] { cmdBrowseForFile_Click(i); });
    }

    m_cmdExportFile = makeButton(exportFrame, QStringLiteral("cmdExportFile"), {240, 810, 2295, 375},
                                 QStringLiteral("In Datei exportieren"));
    // Starts disabled; only txtFile_Change enables it, once a path passes its check.
    m_cmdExportFile->setEnabled(false);
    connect(m_cmdExportFile, &QPushButton::clicked, this, &frmExport::cmdExportFile_Click);

    m_lblFileExists = ui::addControl<QLabel>(importFrame, QStringLiteral("lblFileExists"), {240, 720, 4695, 255},
                                             QStringLiteral("Datei existiert nicht"));
    m_lblFileExists->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    // Hidden until an import path is typed that names no existing file.
    m_lblFileExists->hide();
    m_cmdImportFile = makeButton(importFrame, QStringLiteral("cmdImportFile"), {240, 1140, 2295, 375},
                                 QStringLiteral("Von Datei importieren"));
    m_cmdImportFile->setEnabled(false);
    connect(m_cmdImportFile, &QPushButton::clicked, this, &frmExport::cmdImportFile_Click);

    m_cmdClose = makeButton(this, QStringLiteral("cmdClose"), {4425, 3270, 1455, 375}, QStringLiteral("Schließen"));
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::close);

    // Tab moves through the export half, then the import half, then Close; setTabOrder chains each
    // consecutive pair.
    const QWidget *tabOrder[] = {m_txtFile[1], m_cmdBrowseForFile[1], m_cmdExportFile, m_txtFile[0],
                                 m_cmdBrowseForFile[0], m_cmdImportFile, m_cmdClose};
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        QWidget::setTabOrder(const_cast<QWidget *>(tabOrder[i - 1]), const_cast<QWidget *>(tabOrder[i]));
}

QString frmExport::programDirectory()
{
    // applicationDirPath needs an application object; without one, the current working directory
    // is the start directory.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

void frmExport::cmdBrowseForFile_Click(int index)
{
    clsCommonDialog dialog(m_with.dialogs);
    dialog.Filter = DataFileFilter;
    // Export gets a save dialog and import an open dialog, both starting in the program's
    // directory.
    if (index == 1)
        dialog.ShowSave(programDirectory());
    else
        dialog.ShowOpen(programDirectory());
    // After a reported dialog error, or when Filename is empty, the field keeps its text; setting
    // it fires textChanged, so the buttons follow.
    if (ShowDialogError(dialog, m_with.prompts))
        return;
    if (!dialog.Filename.isEmpty())
        m_txtFile[index]->setText(dialog.Filename);
}

void frmExport::txtFile_Change(int index)
{
    const QString text = m_txtFile[index]->text();
    if (index == 1) {
        // Export needs a folder separator and more than 3 characters: "C:\a" enables it, while
        // "C:\" and "daten.fux" do not.
        const bool hasSeparator = LastFolderSeparator(text) >= 0;
        m_cmdExportFile->setEnabled(hasSeparator && text.size() > 3);
        return;
    }
    // An empty import field shows neither the label nor an enabled button; a directory counts as
    // not existing.
    const bool exists = FileExists(text);
    m_lblFileExists->setVisible(!text.isEmpty() && !exists);
    m_cmdImportFile->setEnabled(exists);
}

void frmExport::cmdExportFile_Click()
{
    const QString path = m_txtFile[1]->text();
    // For example "C:\Daten\x.fux" gives "C:\Daten\", the directory that is probed and possibly
    // created.
    const QString dir = DirectoryPart(path);
    if (!IsWritableDirectory(dir)) {
        const QString question = QStringLiteral("Der Pfad \"") + dir
                                 + QStringLiteral("\" existiert nicht. Soll dieser angelegt werden?");
        // Any answer other than Yes cancels the export.
        if (m_with.prompts.message(question, MessageIcon::Information, MessageButtons::YesNo) != MessageResult::Yes)
            return;
        QDir().mkpath(dir); // a failure is reported by the export's own check
    }
    ExportDataFile(m_with.store, m_with.prompts, path);
}

void frmExport::cmdImportFile_Click()
{
    // The result is not used because ImportDataFile tells the user itself; updateData lets the
    // main window refresh afterwards.
    ImportDataFile(m_with.store, m_with.prompts, m_with.client, m_with.session, m_with.status, m_txtFile[0]->text(),
                   m_with.updateData);
}

} // namespace fux
