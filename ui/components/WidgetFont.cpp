#include "ui/components/WidgetFont.h"

#include <QFont>
#include <QWidget>

namespace fux::ui {

QFont windowFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    // The face's own hints, as the system the program was drawn for renders
    // them: crisp at 8 points, and quicker to draw than the auto-hinter's
    // outlines, which first analyse the whole face.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void useWindowFont(QWidget *window)
{
    window->setFont(windowFont());
}

} // namespace fux::ui
