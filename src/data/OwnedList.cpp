/*
 * Walks the text comma by comma and keeps unreadable parts too, so the caller can log what it
 * skips.
 */
#include "data/OwnedList.h"

#include <charconv>

namespace game {

std::vector<OwnedList::Part> OwnedList::Parse(std::string_view text) {
  std::vector<Part> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    std::size_t end = comma == std::string_view::npos ? text.size() : comma;
    std::string_view part = text.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    int id = 0;
    // from_chars accepts a minus sign, so "-3" is refused here; "99999999999" passes but
    // overflows, and gets -1.
    bool digits = part.find_first_not_of("0123456789") == std::string_view::npos;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), id);
    bool whole = digits && ec == std::errc() && ptr == part.data() + part.size();
    out.push_back({std::string(part), whole ? id : -1});
  }
  return out;
}

}  // namespace game
