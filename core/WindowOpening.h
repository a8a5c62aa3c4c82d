#pragma once

#include <QString>
#include <functional>

namespace fux {

class Prompts;

// The message shown when the window called caption cannot be opened.
QString WindowFailedMessage(const QString &caption);

// Runs open, which creates, loads and shows one window. When it throws or
// reports false, the user is told that the window could not be opened instead
// of seeing nothing happen. True when the window opened.
bool OpenWindowGuarded(Prompts &prompts, const QString &caption, const std::function<bool()> &open);

} // namespace fux
