#include "ui/components/WidgetFont.h"

#include <QFont>
#include <QWidget>

namespace fux::ui {

QFont windowFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

void useWindowFont(QWidget *window)
{
    window->setFont(windowFont());
}

} // namespace fux::ui
