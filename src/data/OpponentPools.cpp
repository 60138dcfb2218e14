/*
 * Maps a race's difficulty to the catalog car ids its opponents may drive. The tables are built on
 * the first call and live until the program ends, so callers get a reference without a copy and
 * may keep it.
 */
#include "data/OpponentPools.h"

namespace game {

const std::vector<int>& OpponentPool(int difficulty) {
  // The position in the array is the difficulty, so a row added or removed shifts those after it
  // and the bound in the return line must change too.
  static const std::vector<int> kPools[21] = {{0, 1},
                                              {1},
                                              {1, 2, 0},
                                              {2, 3},
                                              {2, 3},
                                              {3, 4},
                                              {1, 2, 3, 4},
                                              {3, 4, 5, 6},
                                              {3, 4, 5, 6},
                                              {3, 4, 5, 6},
                                              {3, 4, 5, 6},
                                              {3, 4, 5, 6},
                                              {4, 5, 6, 7},
                                              {4, 5, 6, 7},
                                              {7, 8, 9},
                                              {3, 4, 5, 6, 7, 8, 9},
                                              {3, 4, 5, 6, 7, 8, 9},
                                              {3, 4, 5, 6, 7, 8, 9},
                                              {8, 9},
                                              {8, 9},
                                              {8, 9}};
  static const std::vector<int> kFallback = {0, 1, 2, 3, 4, 5};
  // Both ends count as valid: 20 gives the last row, {8, 9}, while -1 and 21 give the fallback.
  return difficulty >= 0 && difficulty <= 20 ? kPools[difficulty] : kFallback;
}

}  // namespace game
