#pragma once
// The desktop's way of opening the store page: `xdg-open` started with the address as its one
// argument, no shell in between, so nothing in the address is ever read as a command.

#include <string>
#include <vector>

namespace social {

// Why an address is refused, or empty when it may be opened: it must be a web address
// (http:// or https://) with no spaces or control characters, so xdg-open never takes it for
// an option or a local file.
std::string CheckAddress(const std::string& url);
// The program and its arguments for opening `url`.
std::vector<std::string> OpenerCommand(const std::string& url);
// Logs the address and starts xdg-open on it without waiting; a refused address or a failed
// start is logged as an error. The child is reaped in the background.
void OpenUrlOnDesktop(const std::string& url);

}  // namespace social
