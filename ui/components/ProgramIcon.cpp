#include "ui/components/ProgramIcon.h"

#include "paint/ClubBadge.h"

#include <QPixmap>

namespace fux::ui {

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int edge : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(QPixmap::fromImage(FuxLogo(edge, edge)));
    return icon;
}

} // namespace fux::ui
