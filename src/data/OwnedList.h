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
  struct Parsed {
    std::vector<int> ids;               // in list order
    std::vector<std::string> badParts;  // parts that are not plain decimal numbers
  };

  // Splits at commas; empty parts (the one after the final comma) are skipped. A part is an id
  // when it is digits only and fits an int.
  static Parsed Parse(std::string_view text);
};

}  // namespace game
