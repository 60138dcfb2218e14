#include "app/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace app {

std::string WithLowerCaseScheme(const std::string& url) {
  std::string out = url;
  std::size_t colon = out.find(':');
  if (colon == std::string::npos) return out;
  std::transform(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(colon), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool IsWebAddress(const std::string& url) {
  // Compared as unsigned, so UTF-8 bytes from 0x80 up are not negative and do not count as control
  // characters.
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; }))
    return false;
  std::string lower = WithLowerCaseScheme(url);
  std::size_t rest = 0;
  if (lower.rfind("https://", 0) == 0)
    rest = 8;
  else if (lower.rfind("http://", 0) == 0)
    rest = 7;
  else
    return false;
  // The authority runs to the first '/', '?' or '#'; its host follows any "user@" and comes
  // before any ":port".
  std::size_t end = lower.find_first_of("/?#", rest);
  std::string authority = lower.substr(rest, end == std::string::npos ? std::string::npos : end - rest);
  if (std::size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  if (authority.empty()) return false;
  std::string host = authority.front() == '[' ? authority : authority.substr(0, authority.find(':'));
  return !host.empty();
}

}  // namespace app
