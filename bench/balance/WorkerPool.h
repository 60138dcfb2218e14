#pragma once
// Runs independent jobs in worker processes, one engine per process (the engine is a single
// instance per process, so threads cannot share one). Each job's result is a plain value written
// into memory shared with the parent; the parent prints a progress line while it waits.

#include <functional>
#include <string>

namespace lab {

// Calls job(i, out) for every i in [0, count) across `workers` processes, where `out` points at
// `resultSize` bytes of the result slot of job i (zeroed before). Returns false when a worker
// failed; `label` names the work on the progress line.
bool RunJobs(int count, int workers, std::size_t resultSize, void* results,
             const std::function<void(int, void*)>& job, const std::string& label);

}  // namespace lab
