// The owned-list parser on arbitrary text: the ids it finds, written back in the owned-list
// format, parse to the same ids.

#include <cstdlib>
#include <string>

#include "FuzzTarget.h"
#include "data/OwnedList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto parsed = game::OwnedList::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  std::string written;
  for (int id : parsed.ids) {
    if (id < 0) std::abort();
    written += std::to_string(id) + ",";
  }
  auto again = game::OwnedList::Parse(written);
  if (again.ids != parsed.ids || !again.badParts.empty()) std::abort();
  return 0;
}
