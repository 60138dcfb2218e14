#pragma once
// The desktop's way of opening the store page: xdg-open, started directly with the address as
// its one argument (no shell), and not waited for. One opener runs at a time: a tap while the
// last one is still starting the browser is ignored with a log line, so taps on a slow desktop
// cannot pile up processes.

#include <string>

#include "app/WebAddress.h"

namespace app {

// Opens a web address (IsWebAddress: anything else, an option-like "-x" or a file path, could make
// xdg-open do something other than open a page) in the desktop's browser; logs and refuses
// anything else, and what comes while an opener runs (that tap counts as opening). False when
// the address was refused or xdg-open could not be started.
bool OpenUrlOnDesktop(const std::string& url);

}  // namespace app
