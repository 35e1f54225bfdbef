#pragma once

#include <QString>

namespace varnelle {

// Brings the window titled `title` of another running copy of the program to the front (shown
// again if it was minimised), so that a user who started a second copy on an open book finds the
// first. Does nothing where the system offers no way to do it, or when no such window shows.
void BringRunningCopyForward(const QString& title);

}  // namespace varnelle
