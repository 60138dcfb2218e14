#pragma once
// Finds the opponents' mistakes by difficulty that bring the career's levels into their target
// win rates: every level raced on a grid of mistake amounts, and for each difficulty the amount
// that puts the most of its levels in range.

#include "balance/LabOptions.h"

namespace lab {

int RunFit(const LabOptions& options);

}  // namespace lab
