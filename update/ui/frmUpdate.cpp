/*
 * Shows the installed and the newest version, one of four situation sentences, and buttons for the
 * history, the download and closing. Each time the window is shown, LoadWindow asks the server for
 * the newest version and decides the situation from the two label texts. Only when a newer version
 * exists does it enable Herunterladen and make it the default button. The download click asks the
 * server for an address and opens it only if it passes DownloadAddressToOpen. The history window
 * is created on first use and then reused.
 */
#include "update/ui/frmUpdate.h"

#include "core/AppInfo.h"
#include "core/Prompts.h"
#include "data/io/DataServerClient.h"
#include "ui/components/WidgetPlacement.h"
#include "update/io/LatestVersion.h"
#include "update/ui/frmHistory.h"

#include <QLabel>
#include <QPushButton>

namespace fux {

namespace {
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);
const QColor DarkGreen(0, 128, 0);

QLabel *addLabel(QWidget *parent, const QString &name, const QString &text, int left, int top, int width,
                 int height)
{
    auto *label = ui::addControl<QLabel>(parent, name, {left, top, width, height}, text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void setBoldColoured(QLabel *label, const QColor &colour)
{
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
}

} // namespace

frmUpdate::frmUpdate(DataServerClient &client, Prompts &prompts, Desktop &desktop, QWidget *opener)
    : SecondaryWindow(QStringLiteral("Update"), QSize(4635, 2175), opener)
    , m_client(client)
    , m_prompts(prompts)
    , m_desktop(desktop)
{
    setObjectName(QStringLiteral("frmUpdate"));

    addLabel(this, QStringLiteral("Label1"), QStringLiteral("Ihre aktuelle Version:"), 240, 240, 1935, 255);
    m_lblVersions[0] = addLabel(this, QStringLiteral("lblVersions_0"), QString(), 2400, 240, 1935, 255);
    addLabel(this, QStringLiteral("Label3"), QStringLiteral("Neueste Version:"), 240, 600, 1935, 255);
    m_lblVersions[1] = addLabel(this, QStringLiteral("lblVersions_1"), QString(), 2400, 600, 1935, 255);
    // Both version labels start bold blue; LoadWindow later turns the installed one red when a
    // newer version exists.
    for (QLabel *label : m_lblVersions)
        setBoldColoured(label, Blue);

    // The array is indexed by UpdateSituation, so these four labels must stay in the enum's order
    // for the right sentence to appear.
    m_situationTexts[0] = addLabel(this, QStringLiteral("Label2_0"),
                           QStringLiteral("Sie besitzen bereits die aktuellste Version."), 240, 1200, 4215, 255);
    m_situationTexts[1] = addLabel(this, QStringLiteral("Label2_1"),
                           QStringLiteral("Es gibt eine neuere Version von FUX. Laden Sie sich die neueste Version "
                                          "jetzt herunter um immer auf dem aktuellsten Stand zu bleiben."),
                           240, 960, 4215, 615);
    m_situationTexts[2] = addLabel(this, QStringLiteral("Label2_2"),
                           QStringLiteral("Es konnte keine Verbindung zum Server hergestellt werden um die aktuellste "
                                          "Version des Programms zu prüfen."),
                           240, 960, 4215, 615);
    m_situationTexts[3] = addLabel(this, QStringLiteral("Label2_3"),
                           QStringLiteral("Sie besitzen eine vorläufige Testversion."), 240, 960, 4215, 615);
    setBoldColoured(m_situationTexts[0], DarkGreen);
    setBoldColoured(m_situationTexts[1], Red);
    setBoldColoured(m_situationTexts[2], Red);
    setBoldColoured(m_situationTexts[3], DarkGreen);
    m_situationTexts[1]->setWordWrap(true);
    m_situationTexts[2]->setWordWrap(true);
    // All four sentences stay hidden until LoadWindow shows the one for the current situation.
    for (QLabel *label : m_situationTexts)
        label->hide();

    m_cmdShowHistory = ui::addControl<QPushButton>(this, QStringLiteral("cmdShowHistory"), {240, 1680, 1455, 315},
                                                   QStringLiteral("Historie öffnen"));
    m_cmdDownload = ui::addControl<QPushButton>(this, QStringLiteral("cmdDownload"), {1800, 1680, 1215, 315},
                                                QStringLiteral("Herunterladen"));
    // Download stays disabled until LoadWindow finds a newer version.
    m_cmdDownload->setEnabled(false);
    m_cmdClose = ui::addControl<QPushButton>(this, QStringLiteral("cmdClose"), {3120, 1680, 1215, 315},
                                             QStringLiteral("Schließen"));
    m_cmdClose->setDefault(true);

    connect(m_cmdShowHistory, &QPushButton::clicked, this, &frmUpdate::cmdShowHistory_Click);
    connect(m_cmdDownload, &QPushButton::clicked, this, &frmUpdate::cmdDownload_Click);
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

frmUpdate::~frmUpdate() = default;

void frmUpdate::LoadWindow()
{
    // The window is loaded afresh each time it opens.
    for (QLabel *label : m_situationTexts)
        label->hide();
    // Download loses its enabled and default state here, so that an earlier NewerAvailable opening
    // does not carry over.
    m_cmdDownload->setEnabled(false);
    m_cmdDownload->setDefault(false);
    m_cmdClose->setDefault(true);

    m_lblVersions[0]->setText(ProgramVersion);
    m_lblVersions[1]->setText(ShownLatestVersion(GetLatestVersion(m_client)));

    m_situation = DecideUpdateSituation(m_lblVersions[0]->text(), m_lblVersions[1]->text());
    QPalette installedColours = m_lblVersions[0]->palette();
    installedColours.setColor(QPalette::WindowText, m_situation == UpdateSituation::NewerAvailable ? Red : Blue);
    m_lblVersions[0]->setPalette(installedColours);
    if (m_situation == UpdateSituation::NewerAvailable) {
        m_cmdDownload->setEnabled(true);
        m_cmdClose->setDefault(false);
        m_cmdDownload->setDefault(true);
    }
    m_situationTexts[size_t(m_situation)]->show();
}

void frmUpdate::showModeless()
{
    LoadWindow();
    setModal(false);
    show();
}

void frmUpdate::showModal()
{
    // A window already open modeless is brought to the front instead of being reloaded and run
    // modally a second time.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    LoadWindow();
    exec();
}

void frmUpdate::cmdDownload_Click()
{
    const QString answer = m_client.HttpGet(DownloadAddressPath, false, ConnectionFailedText);
    if (answer == ConnectionFailedText) {
        m_prompts.message(NoConnectionMessage, MessageIcon::Exclamation);
        return;
    }
    const QString address = DownloadAddressToOpen(answer);
    // An answer that is not an http or https address gives an empty text, and the click then does
    // nothing further and shows no message.
    if (!address.isEmpty())
        m_desktop.openUrl(address);
}

void frmUpdate::cmdShowHistory_Click()
{
    // The history window is created once and owned here; it reloads its text on every showModal,
    // so each click makes a fresh request.
    if (!m_history)
        m_history = std::make_unique<frmHistory>(m_client, m_prompts, this);
    m_history->showModal();
}

} // namespace fux
