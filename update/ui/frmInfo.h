#pragma once

#include "ui/components/SecondaryWindow.h"

class QLabel;

namespace fux {

class Desktop;

namespace ui {
class WidgetLinkLabel;
}

// The about window: name, season, version, release date and the link to the
// program's web page.
class frmInfo final : public ui::SecondaryWindow
{
    Q_OBJECT

public:
    // serverHost: the data server host that also serves the web page.
    frmInfo(Desktop &desktop, const QString &serverHost, QWidget *opener = nullptr);

    // Version line and web address.
    void LoadWindow();
    // Loads, then shows the window modally.
    void showModal();

    QString webAddress() const { return m_webAddress; }

private:
    void Label17_Click();

    Desktop &m_desktop;
    QString m_webAddress;
    QLabel *m_image1;
    QLabel *m_versionLine;
    QLabel *m_infoCaption;
    ui::WidgetLinkLabel *m_infoLink;
};

} // namespace fux
