#pragma once
// The cars the computer drives in a race of a difficulty: a pool of catalog car ids, from the
// starting cars at difficulty 0 to the two fastest at the top. The race draws its opponents from
// the pool of its level's difficulty; difficulties outside 0 to 20 share a fallback pool.

#include <vector>

namespace game {

const std::vector<int>& OpponentPool(int difficulty);

}  // namespace game
