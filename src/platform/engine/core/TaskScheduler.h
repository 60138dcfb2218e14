#pragma once
// The timed tasks and delayed calls of every component, resumed in the frame's task phase and
// at the end of the frame. Tasks and calls belong to a component and end with it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/engine/core/Task.h"

namespace engine {

class Clock;
class Component;

class TaskScheduler {
 public:
  explicit TaskScheduler(const Clock& clock) : clock_(clock) {}
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  // Runs the task at once up to its first wait.
  void Start(Component* owner, std::string name, Task task);
  void Stop(Component* owner, std::string_view name);
  void StopAll(Component* owner);
  bool IsRunning(const Component* owner, std::string_view name) const;

  void CallAfter(Component* owner, std::string name, float seconds, std::function<void()> call);
  void CancelCalls(Component* owner, std::string_view name);
  bool IsCallPending(const Component* owner, std::string_view name) const;

  // Resumes the tasks whose wait is over, then runs the delayed calls that are due.
  void RunDue();
  // Resumes the tasks that began waiting for the end of the frame before this call.
  void RunEndOfFrame();
  // Ends every task (destroying its coroutine frame) and drops every call.
  void Clear();
  // Drops every task and call of components that are being destroyed.
  void Forget(const std::unordered_set<Component*>& dead);

 private:
  struct TaskEntry {
    Component* owner = nullptr;
    std::string name;
    Task::Handle handle;
    bool running = false;
    bool stopRequested = false;
  };
  struct DelayedCall {
    Component* owner = nullptr;
    std::string name;
    double due = 0.0;
    std::uint64_t frame = 0;
    std::function<void()> call;
    bool done = false;
  };

  void Resume(TaskEntry& entry);
  bool IsDue(const Task::promise_type& promise, std::uint64_t frame, double now) const;
  // Ends every task that `match` picks; defined in the source file.
  template <class Match>
  void StopWhere(const Match& match);
  static void DestroyFrames(std::vector<Task::Handle> frames);
  void Compact();

  const Clock& clock_;
  std::vector<std::unique_ptr<TaskEntry>> tasks_;
  std::vector<std::unique_ptr<DelayedCall>> calls_;
  bool dirty_ = false;
  bool closing_ = false;
  int runningCalls_ = 0;
};

}  // namespace engine
