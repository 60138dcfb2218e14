#pragma once
// The desktop's way of opening the store page: xdg-open, started directly with the address as
// its one argument (no shell), and not waited for.

#include <string>

namespace app {

// Only web addresses are handed on: anything else (an option-like "-x", a file path) could make
// xdg-open do something other than open a page.
bool IsWebAddress(const std::string& url);
// Opens a web address in the desktop's browser; logs and refuses anything else. False when
// the address was refused or xdg-open could not be started.
bool OpenUrlOnDesktop(const std::string& url);

}  // namespace app
