#pragma once

#include <QIcon>

namespace fux::ui {

// The program's logo as window icon, drawn square in the sizes window
// managers and task bars ask for.
QIcon ProgramIcon();

} // namespace fux::ui
