/*
 * Builds and drives the options window. The constructor lays out the controls and their
 * connections. SettingsLoad reads stamps, identifier and options from the store into the controls,
 * then saves once, the same steps LoadRuntimeSettings runs at start-up without a window.
 * SettingsSave collects the controls into a StoredOptions, writes it and applies it to the
 * run-time settings. OK runs SettingsSave and reports a refused write, Cancel closes without
 * saving, and the proxy check box enables and recolours the four proxy fields.
 */
#include "settings/ui/frmOptions.h"

#include "data/Coding.h"
#include "settings/io/SettingsStore.h"
#include "settings/io/SettingsValues.h"
#include "settings/io/StoredOptions.h"
#include "settings/TimeoutTable.h"
#include "ui/components/WidgetFont.h"
#include "ui/components/WidgetPlacement.h"
#include "ui/components/WidgetSelectingLineEdit.h"
#include "ui/components/WidgetWrapCheckBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>


namespace fux {

// Keeps references to store and settings, so both must outlive the window.
frmOptions::frmOptions(SettingsStore &store, RuntimeSettingsData &settings, QWidget *opener)
    : SecondaryWindow(QStringLiteral("Einstellungen"), QSize(8070, 3435), opener)
    , m_store(store)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("frmOptions"));
    buildControls();
}

// One grey shared by all callers, created on the first call; applyProxyRule uses it as the
// background of disabled proxy fields.
const QColor &frmOptions::disabledFieldColour()
{
    static const QColor colour(212, 208, 200);
    return colour;
}

void frmOptions::buildControls()
{
    using ui::addControl;
    using Field = ui::WidgetSelectingLineEdit;

    m_startFrame = addControl<QGroupBox>(this, QStringLiteral("Frame2"), {120, 120, 3255, 1455},
                                     QStringLiteral("Programmstart"));
    m_chkAutoDownload = addControl<ui::WidgetWrapCheckBox>(
        m_startFrame, QStringLiteral("chkAutoDownload"), {240, 360, 2775, 495},
        QStringLiteral("Daten automatisch aus dem Internet herunterladen"));
    m_chkAutoUpdate = addControl<QCheckBox>(m_startFrame, QStringLiteral("chkAutoUpdate"), {240, 960, 2775, 255},
                                            QStringLiteral("Automatisch auf Updates prüfen"));

    m_serverFrame = addControl<QGroupBox>(this, QStringLiteral("Frame3"), {120, 1680, 3255, 1455},
                                     QStringLiteral("Servereinstellungen"));
    auto *timeoutLabel =
        addControl<QLabel>(m_serverFrame, QStringLiteral("Label1_4"), {120, 360, 1575, 855},
                           QStringLiteral("Maximale Zeit, die auf den Server gewartet werden soll (Timeout):"));
    timeoutLabel->setWordWrap(true);
    timeoutLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_cmbServerTimeout = addControl<QComboBox>(m_serverFrame, QStringLiteral("cmbServerTimeout"), {1800, 480, 1335, 315});
    // "30 Sekunden" misses the list's text area by a pixel at the window font.
    QFont listFont = ui::windowFont();
    listFont.setPointSizeF(7.5);
    m_cmbServerTimeout->setFont(listFont);
    // The entry's index equals its time-out position, and its item data holds the seconds;
    // SettingsLoad and shownOptions rely on that index being the position.
    for (int position = 0; position < TimeoutEntryCount; ++position)
        m_cmbServerTimeout->addItem(TimeoutText(position), TimeoutSeconds(position));

    m_proxyFrame = addControl<QGroupBox>(this, QStringLiteral("Frame1"), {3600, 120, 4335, 2775},
                                     QStringLiteral("Proxyeinstellungen"));
    m_chkUsingProxy = addControl<QCheckBox>(m_proxyFrame, QStringLiteral("chkUsingProxy"), {240, 480, 2175, 255},
                                            QStringLiteral("Proxyserver verwenden"));
    addControl<QLabel>(m_proxyFrame, QStringLiteral("Label1_0"), {480, 960, 855, 255}, QStringLiteral("Adresse:"));
    m_txtProxyServer = addControl<Field>(m_proxyFrame, QStringLiteral("txtProxyServer"), {1440, 960, 2535, 285});
    addControl<QLabel>(m_proxyFrame, QStringLiteral("Label1_1"), {480, 1320, 855, 255}, QStringLiteral("Port:"));
    m_txtProxyPort = addControl<Field>(m_proxyFrame, QStringLiteral("txtProxyPort"), {1440, 1320, 855, 285});
    addControl<QLabel>(m_proxyFrame, QStringLiteral("Label1_2"), {480, 1920, 855, 255}, QStringLiteral("User:"));
    m_txtProxyUser = addControl<Field>(m_proxyFrame, QStringLiteral("txtProxyUser"), {1440, 1920, 2535, 285});
    addControl<QLabel>(m_proxyFrame, QStringLiteral("Label1_3"), {480, 2280, 855, 255}, QStringLiteral("Passwort:"));
    m_txtProxyPassword = addControl<Field>(m_proxyFrame, QStringLiteral("txtProxyPassword"), {1440, 2280, 2535, 285});
    // The password field shows '#' for each character.
    m_txtProxyPassword->setMaskCharacter(QLatin1Char('#'));

    m_okButton =
        addControl<QPushButton>(this, QStringLiteral("Command1"), {4920, 3000, 1455, 315}, QStringLiteral("OK"));
    // As the default button, OK is what Enter triggers, and pressing it saves.
    m_okButton->setDefault(true);
    m_cancelButton = addControl<QPushButton>(this, QStringLiteral("Command2"), {6480, 3000, 1455, 315},
                                         QStringLiteral("Abbrechen"));

    const QList<QWidget *> tabOrder = {m_chkAutoDownload, m_chkAutoUpdate,  m_cmbServerTimeout, m_chkUsingProxy,
                                       m_txtProxyServer,  m_txtProxyPort,   m_txtProxyUser,     m_txtProxyPassword,
                                       m_okButton,        m_cancelButton};
    // Links each widget to the next in the list, so the list order is the keyboard order.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));

    // Called directly because the box starts unticked and no toggled signal would fire, so without
    // this call the proxy fields would start enabled and white.
    applyProxyRule();
    connect(m_chkUsingProxy, &QCheckBox::toggled, this, &frmOptions::applyProxyRule);
    connect(m_okButton, &QPushButton::clicked, this, &frmOptions::acceptAndSave);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Base is set for the active, inactive and disabled groups, so a field keeps the chosen background
// in any window state, disabled fields included.
void frmOptions::applyProxyRule()
{
    const bool on = m_chkUsingProxy->isChecked();
    const QColor background = on ? QColor(Qt::white) : disabledFieldColour();
    for (QLineEdit *field : {m_txtProxyServer, m_txtProxyPort, m_txtProxyUser, m_txtProxyPassword}) {
        field->setEnabled(on);
        QPalette colours = field->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            colours.setColor(group, QPalette::Base, background);
        field->setPalette(colours);
    }
}

void frmOptions::SettingsLoad()
{
    ReadStampsAndIdentifier(m_store, m_settings);
    const StoredOptions options = ReadStoredOptions(m_store);
    // Only a stored 1 ticks a box; the toggled signal runs the proxy rule.
    m_chkUsingProxy->setChecked(options.ProxyEnabled);
    m_chkAutoDownload->setChecked(options.AutoDownload);
    m_chkAutoUpdate->setChecked(options.AutoUpdateCheck);

    m_txtProxyServer->setText(options.ProxyAddress);
    m_txtProxyPort->setText(options.ProxyPort);
    m_txtProxyUser->setText(options.ProxyUser);
    m_txtProxyPassword->setText(options.ProxyPassword);

    // ReadStoredOptions keeps the position in range, so the index is valid; the run-time time-out
    // is taken at once from the entry now shown.
    m_cmbServerTimeout->setCurrentIndex(options.TimeoutPosition);
    m_settings.ServerTimeoutMs = TimeoutMilliseconds(m_cmbServerTimeout->currentIndex());

    // Writes back only texts that differ, such as keys missing on a first start, and also applies
    // the shown options to m_settings.
    SettingsSave();
}

// Takes every value as shown, including the proxy fields while they are disabled, so unticking the
// proxy keeps the address and credentials stored.
StoredOptions frmOptions::shownOptions() const
{
    StoredOptions options;
    options.AutoDownload = m_chkAutoDownload->isChecked();
    options.AutoUpdateCheck = m_chkAutoUpdate->isChecked();
    options.ProxyEnabled = m_chkUsingProxy->isChecked();
    options.ProxyAddress = m_txtProxyServer->text();
    options.ProxyPort = m_txtProxyPort->text();
    options.ProxyUser = m_txtProxyUser->text();
    options.ProxyPassword = m_txtProxyPassword->text();
    options.TimeoutPosition = m_cmbServerTimeout->currentIndex();
    return options;
}

// The options reach m_settings even when the write fails, so they hold for this run; the return
// value reports only the store.
bool frmOptions::SettingsSave()
{
    const StoredOptions options = shownOptions();
    const bool stored = WriteStoredOptions(m_store, options, m_settings);
    ApplyStoredOptions(options, m_settings);
    return stored;
}

// Loading on each call makes the window start from the store's current contents rather than from
// an earlier showing.
int frmOptions::showModal()
{
    SettingsLoad();
    return exec();
}

void frmOptions::LoadRuntimeSettings(SettingsStore &store, RuntimeSettingsData &settings)
{
    fux::LoadRuntimeSettings(store, settings);
}

void frmOptions::acceptAndSave()
{
    // The window is accepted even when saving fails; the message appears only when prompts were
    // set.
    if (!SettingsSave() && m_prompts) {
        m_prompts->message(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden; sie gelten nur, bis das "
                                          "Programm beendet wird. Bitte überprüfen Sie die Zugriffsrechte und den "
                                          "freien Speicherplatz für die gespeicherten Einstellungen."),
                           MessageIcon::Exclamation);
    }
    accept();
}

} // namespace fux
