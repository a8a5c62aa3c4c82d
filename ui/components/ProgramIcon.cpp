#include "ui/components/ProgramIcon.h"

#include "paint/ClubBadge.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace fux::ui {

namespace {

// Draws the logo when a size is first asked for, not when a window is made:
// every window carries the icon, and only a window shown on a desktop needs
// its pictures.
class LogoIconEngine final : public QIconEngine
{
public:
    QIconEngine *clone() const override { return new LogoIconEngine(*this); }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int edge = std::max(1, std::min(size.width(), size.height()));
        auto drawn = m_drawn.constFind(edge);
        if (drawn == m_drawn.constEnd())
            drawn = m_drawn.insert(edge, QPixmap::fromImage(FuxLogo(edge, edge)));
        return *drawn;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int edge : {16, 24, 32, 48, 64, 128})
            sizes.append(QSize(edge, edge));
        return sizes;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int edge = std::min(size.width(), size.height());
        return {edge, edge};
    }

    QString key() const override { return QStringLiteral("fux-logo"); }

private:
    QHash<int, QPixmap> m_drawn;
};

} // namespace

QIcon ProgramIcon()
{
    return QIcon(new LogoIconEngine);
}

} // namespace fux::ui
