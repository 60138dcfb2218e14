// The owned-list parser on arbitrary text: the ids it finds, written back in the owned-list
// format, parse to the same ids.

#include <cstdlib>
#include <string>

#include "FuzzTarget.h"
#include "data/OwnedList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<int> ids;
  std::string written;
  for (const auto& part : game::OwnedList::Parse(text)) {
    if (part.text.empty() || part.text.find(',') != std::string::npos) std::abort();
    if (part.id < 0) continue;
    ids.push_back(part.id);
    written += std::to_string(part.id) + ",";
  }
  std::vector<int> again;
  for (const auto& part : game::OwnedList::Parse(written)) {
    if (part.id < 0) std::abort();
    again.push_back(part.id);
  }
  if (again != ids) std::abort();
  return 0;
}
