#pragma once
// The one rule for the store page's address, used where the settings are read and again where
// the address is opened, so the two never disagree: an http: or https: scheme (in any case), "//"
// and a host, and no space or control character. A javascript:, file: or data: address, a bare
// path, an option-like "-x" or "http:///etc/passwd" (no host) is not one.

#include <string>

namespace app {

bool IsWebAddress(const std::string& url);
// The address with its scheme in lower case, as the desktop's opener expects it.
std::string WithLowerCaseScheme(const std::string& url);

}  // namespace app
