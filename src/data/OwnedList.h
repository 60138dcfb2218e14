#pragma once
// The owned-list format of "QP_CarsOwned" and "QP_AvatarsOwned": decimal ids, each followed by a
// comma ("0,3,1,"). The game writes only that; a string edited by hand or damaged may hold
// anything, and is read as far as it is valid.

#include <string>
#include <string_view>
#include <vector>

namespace game {

class OwnedList {
 public:
  struct Part {
    std::string text;  // as stored
    int id = -1;       // the id, or -1 when the part is not a plain decimal number
  };

  // Splits at commas, in list order; empty parts (the one after the final comma) are skipped. A
  // part is an id when it is digits only and fits an int.
  static std::vector<Part> Parse(std::string_view text);
};

}  // namespace game
