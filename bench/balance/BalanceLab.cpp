// The balance lab: races the career and the opponents' pace headless and prints what it finds.
//   balance_lab [career] [--seeds N] [--workers N] [--out DIR]   every level on N seeds
//   balance_lab pace [--workers N]                                 every car alone on every track
//   balance_lab health [--laps N] [--mistakes M] [--workers N]    a full field for N car-laps a track
//   balance_lab fit [--seeds N] [--workers N]                     the opponents' mistakes that fit the career
//   balance_lab careers [--skill S] [--difficulty D] [--economy E]  whole careers, one a seed
//   balance_lab targets [--seeds N] [--workers N]                 the careers the game is fitted to

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "balance/Career.h"
#include "balance/Careers.h"
#include "balance/Fit.h"
#include "balance/LabOptions.h"
#include "balance/Pace.h"

int main(int argc, char** argv) {
  lab::LabOptions options;
  std::string error = lab::ParseOptions(argc, argv, options);
  if (!error.empty()) {
    std::fprintf(stderr, "balance_lab: %s\n%s", error.c_str(), lab::kUsage);
    return 2;
  }
  if (options.help) {
    std::printf("%s", lab::kUsage);
    return 0;
  }
  if (options.mode == "pace") return lab::RunPace(options);
  if (options.mode == "health") return lab::RunHealth(options);
  if (options.mode == "fit") return lab::RunFit(options);
  if (options.mode == "careers") return lab::RunCareersMode(options);
  if (options.mode == "targets") return lab::RunTargets(options);
  return lab::RunCareer(options);
}
