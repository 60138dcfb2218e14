#include "balance/Career.h"

namespace lab {

int RunCareer(const LabOptions&) {
  return 0;
}

}  // namespace lab
