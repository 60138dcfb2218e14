/*
 * Forks worker processes that share one anonymous memory mapping, with two counters at its start
 * and a result slot per job behind them. Workers draw job numbers from the first counter until
 * none are left, so quick workers take more jobs and no job is handed out twice. Meanwhile the
 * parent collects exits and reports progress, then copies the slots to the caller and unmaps the
 * memory.
 */
#include "balance/WorkerPool.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

namespace lab {

namespace {

struct Shared {
  std::atomic<int> next;  // the next job to hand out
  // Raised only after a job has returned, so reaching the job count means every result was
  // written.
  std::atomic<int> done;
};

void Work(Shared& shared, int count, std::size_t resultSize, unsigned char* slots,
          const std::function<void(int, void*)>& job) {
  // Each worker stops on its first number past the end, so `next` finishes above count: with 3
  // jobs and two workers it ends at 5.
  for (int i = shared.next.fetch_add(1); i < count; i = shared.next.fetch_add(1)) {
    job(i, slots + static_cast<std::size_t>(i) * resultSize);
    shared.done.fetch_add(1);
  }
}

// On a terminal one line that keeps being rewritten; in a log a line at every tenth of the work.
void Progress(const std::string& label, int done, int count, double seconds, int& shown) {
  bool terminal = isatty(STDERR_FILENO);
  int tenth = count > 0 ? done * 10 / count : 10;
  // In a log, 37 of 80 jobs is tenth 4, and nothing more is printed until 40 are done. The caller
  // starts `shown` at -1 so that the first call prints.
  if (!terminal && tenth == shown) return;
  shown = tenth;
  std::fprintf(stderr, terminal ? "\r%s: %d/%d races, %.0f s" : "%s: %d/%d races, %.0f s\n", label.c_str(),
               done, count, seconds);
  std::fflush(stderr);
}

}  // namespace

bool RunJobs(int count, int workers, std::size_t resultSize, void* results,
             const std::function<void(int, void*)>& job, const std::string& label) {
  std::size_t bytes = sizeof(Shared) + static_cast<std::size_t>(count) * resultSize;
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) {
    std::perror("balance_lab: mmap");
    return false;
  }
  std::memset(memory, 0, bytes);
  auto* shared = new (memory) Shared{};
  // Slots follow the 8 bytes of counters directly, so a result type must not need stricter
  // alignment than that.
  auto* slots = static_cast<unsigned char*>(memory) + sizeof(Shared);
  // Buffered output would be copied into every child and printed again by each, so it is flushed
  // before forking.
  std::fflush(nullptr);
  std::vector<pid_t> children;
  for (int w = 0; w < std::max(workers, 1); ++w) {
    pid_t pid = fork();
    if (pid == 0) {
      Work(*shared, count, resultSize, slots, job);
      std::fflush(nullptr);
      // Leaves without running the parent's exit handlers and static destructors in the child;
      // since that also skips flushing, the line above does it.
      _exit(0);
    }
    // A failed fork only means fewer workers, as the others drain the same queue.
    if (pid > 0) children.push_back(pid);
  }
  auto start = std::chrono::steady_clock::now();
  bool ok = !children.empty();
  std::size_t alive = children.size();
  int shown = -1;
  while (alive > 0) {
    int status = 0;
    pid_t pid = waitpid(-1, &status, WNOHANG);
    if (pid > 0) {
      --alive;
      ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
      continue;
    }
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    Progress(label, shared->done.load(), count, spent.count(), shown);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  Progress(label, shared->done.load(), count, spent.count(), shown);
  if (isatty(STDERR_FILENO)) std::fprintf(stderr, "\n");
  ok = ok && shared->done.load() == count;
  // Copied even after a failure; slots of jobs that never ran are all zero bytes, not
  // default-constructed results. The byte copy needs a trivially copyable type.
  std::memcpy(results, slots, static_cast<std::size_t>(count) * resultSize);
  munmap(memory, bytes);
  return ok;
}

}  // namespace lab
