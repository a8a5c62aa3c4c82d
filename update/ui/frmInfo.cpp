/*
 * Builds the about window's widgets in its constructor and fills their texts in LoadWindow. The
 * web address is derived once from the server host. It serves both as the link text and as the
 * target that a click on the link opens through the desktop. showModal loads the texts and then
 * runs the dialog.
 */
#include "update/ui/frmInfo.h"

#include "core/AppInfo.h"
#include "paint/ClubBadge.h"
#include "core/Prompts.h"
#include "data/ServerProtocol.h"
#include "ui/components/WidgetGeometry.h"
#include "ui/components/WidgetLinkLabel.h"

#include <QLabel>
#include <QPixmap>

namespace fux {

frmInfo::frmInfo(Desktop &desktop, const QString &serverHost, QWidget *opener)
    : SecondaryWindow(QStringLiteral("Info"), QSize(6000, 1920), opener)
    , m_desktop(desktop)
    , m_webAddress(webSiteAddress(serverHost))
    , m_image1(new QLabel(this))
    , m_versionLine(new QLabel(this))
    , m_infoCaption(new QLabel(QStringLiteral("Info-Seite und Updates:"), this))
    , m_infoLink(new ui::WidgetLinkLabel(this))
{
    setObjectName(QStringLiteral("frmInfo"));

    m_image1->setObjectName(QStringLiteral("Image1"));
    ui::placeTwips(m_image1, 120, 120, 1680, 1680);
    // The logo is rendered at the label's edge times the screen's pixel ratio and tagged with that
    // ratio, so it shows at the label's logical size without scaling blur. The ratio is read once,
    // at construction.
    const int edge = ui::twips(1680);
    const qreal ratio = devicePixelRatioF();
    QImage logo = FuxLogo(qRound(edge * ratio), qRound(edge * ratio));
    logo.setDevicePixelRatio(ratio);
    m_image1->setPixmap(QPixmap::fromImage(logo));

    m_versionLine->setObjectName(QStringLiteral("Label1_0"));
    ui::placeTwips(m_versionLine, 2040, 360, 3840, 255);
    QFont bold = m_versionLine->font();
    bold.setBold(true);
    m_versionLine->setFont(bold);

    m_infoCaption->setObjectName(QStringLiteral("Label4"));
    ui::placeTwips(m_infoCaption, 2040, 960, 3840, 255);

    m_infoLink->setObjectName(QStringLiteral("Label17"));
    ui::placeTwips(m_infoLink, 2040, 1260, 3840, 255);
    m_infoLink->setOnClick([this] { Label17_Click(); });
}

void frmInfo::LoadWindow()
{
    m_versionLine->setText(ProgramShortName + QStringLiteral(" Version ") + ProgramVersion + QStringLiteral("   -   ")
                           + ReleaseDate);
    m_infoLink->setText(m_webAddress);
}

void frmInfo::showModal()
{
    LoadWindow();
    exec();
}

void frmInfo::Label17_Click()
{
    m_desktop.openUrl(m_webAddress);
}

} // namespace fux
