#pragma once
// The career raced level by level.

#include "balance/LabOptions.h"

namespace lab {

int RunCareer(const LabOptions& options);

}  // namespace lab
