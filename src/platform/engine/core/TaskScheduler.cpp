/*
 * Drives coroutines and delayed calls from the clock while the game code they run may start or
 * stop others midway. Start runs a task to its first wait; RunDue and RunEndOfFrame resume it
 * until it finishes, fails or is stopped. An ended entry is first only marked, by an empty handle
 * or by done, and is erased later, so that loops further up the stack keep their indexes. Entries
 * sit behind unique_ptr, so references to them hold while the vectors grow.
 */
#include "platform/engine/core/TaskScheduler.h"

#include <algorithm>
#include <utility>

#include "platform/engine/core/CallGuard.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/Log.h"

namespace engine {

TaskScheduler::~TaskScheduler() {
  Clear();
}

void TaskScheduler::Clear() {
  // No task starts from here on, not even from the destructor of an ending task's local.
  closing_ = true;
  // The list is moved aside first: destructors of a frame's locals may call back into the
  // scheduler, and then find tasks_ empty rather than half walked.
  std::vector<std::unique_ptr<TaskEntry>> ending;
  ending.swap(tasks_);
  for (auto& t : ending)
    if (t->handle) std::exchange(t->handle, {}).destroy();
  calls_.clear();
}

void TaskScheduler::DestroyFrames(std::vector<Task::Handle> frames) {
  // Outside any loop over the tasks: destroying a frame runs its locals' destructors, which may
  // start or stop tasks.
  for (Task::Handle h : frames) h.destroy();
}

void TaskScheduler::Forget(const std::unordered_set<Component*>& dead) {
  std::vector<Task::Handle> frames;
  for (auto& t : tasks_) {
    if (!t->handle || !dead.count(t->owner)) continue;
    if (t->running) {
      // The task's own resume is further up the stack: it ends when that returns.
      t->stopRequested = true;
      // Cleared so that Resume does not ask a destroyed component for its type name when it logs
      // an error.
      t->owner = nullptr;
    } else {
      frames.push_back(std::exchange(t->handle, {}));
      dirty_ = true;
    }
  }
  for (auto& c : calls_)
    if (dead.count(c->owner)) c->done = true;
  DestroyFrames(std::move(frames));
  // RunDue walks calls_ by index, so during its pass the dropped calls stay in place, marked done,
  // and it erases them at its end.
  if (runningCalls_ == 0)
    std::erase_if(calls_, [](const std::unique_ptr<DelayedCall>& c) { return c->done; });
  Compact();
}

void TaskScheduler::Start(Component* owner, std::string name, Task task) {
  if (closing_) return;  // the task's frame is destroyed with `task`
  // From here the entry owns the coroutine frame, and `task` no longer destroys it.
  Task::Handle h = task.Release();
  if (!h) return;
  auto entry = std::make_unique<TaskEntry>();
  entry->owner = owner;
  entry->name = std::move(name);
  entry->handle = h;
  // Refers to the entry itself, not to its slot in the vector, because the resumed code may start
  // tasks and make tasks_ reallocate.
  TaskEntry& e = *entry;
  tasks_.push_back(std::move(entry));
  Resume(e);  // runs at once up to its first wait
}

void TaskScheduler::Resume(TaskEntry& e) {
  e.running = true;
  {
    GameCodeScope scope;
    e.handle.resume();
  }
  e.running = false;
  auto& promise = e.handle.promise();
  // The promise has caught what the coroutine threw; it is rethrown here just to read its message,
  // so a failing task is logged and ended without unwinding the frame loop.
  if (promise.error) {
    std::string who = "task " + e.name + (e.owner ? " of " + TypeNameOf(*e.owner) : std::string());
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& ex) {
      Log::Error(who + " failed: " + ex.what());
    } catch (...) {
      Log::Error(who + " failed");
    }
    promise.error = nullptr;
    e.stopRequested = true;
  }
  // A finished coroutine stays suspended at its final point, so its frame must be destroyed by
  // hand. A stop asked for during the resume is carried out here too.
  if (e.handle.done() || e.stopRequested) {
    e.handle.destroy();
    e.handle = {};
    dirty_ = true;
  }
}

template <class Match>
void TaskScheduler::StopWhere(const Match& match) {
  std::vector<Task::Handle> frames;
  for (auto& t : tasks_) {
    if (!t->handle || !match(*t)) continue;
    if (t->running) {
      t->stopRequested = true;  // a task stopping itself ends once its resume returns
    } else {
      // Emptying the handle first makes the entry count as ended before any destructor of the
      // frame runs.
      frames.push_back(std::exchange(t->handle, {}));
      dirty_ = true;
    }
  }
  DestroyFrames(std::move(frames));
}

// Names need not be unique: every task of this owner with that name is stopped.
void TaskScheduler::Stop(Component* owner, std::string_view name) {
  StopWhere([&](const TaskEntry& t) { return t.owner == owner && t.name == name; });
}

void TaskScheduler::StopAll(Component* owner) {
  StopWhere([&](const TaskEntry& t) { return t.owner == owner; });
}

bool TaskScheduler::IsRunning(const Component* owner, std::string_view name) const {
  for (auto& t : tasks_)
    if (t->handle && !t->stopRequested && t->owner == owner && t->name == name) return true;
  return false;
}

void TaskScheduler::Compact() {
  if (!dirty_) return;
  bool anyRunning = std::any_of(tasks_.begin(), tasks_.end(), [](auto& t) { return t->running; });
  if (anyRunning) return;  // a task is mid-resume further up the stack; compact later
  std::erase_if(tasks_, [](const std::unique_ptr<TaskEntry>& t) { return !t->handle; });
  dirty_ = false;
}

void TaskScheduler::RunDue() {
  const std::uint64_t frame = clock_.frameCount;
  const double now = clock_.time;
  // Tasks started during the loop land past n; they have already run to their first wait and are
  // not looked at until the next pass.
  std::size_t n = tasks_.size();
  for (std::size_t i = 0; i < n; ++i) {
    TaskEntry& e = *tasks_[i];
    if (!e.handle || e.stopRequested) continue;
    if (IsDue(e.handle.promise(), frame, now)) Resume(e);
  }
  ++runningCalls_;
  std::size_t m = calls_.size();
  for (std::size_t i = 0; i < m; ++i) {
    DelayedCall* c = calls_[i].get();
    // Both a later frame and the due time are needed: a call with delay 0 made in frame 7 runs in
    // frame 8 at the earliest.
    if (c->done || frame <= c->frame || now < c->due) continue;
    // Set before the call runs, so the called code can schedule the same name again and does not
    // see itself as pending. A call whose owner is marked for destruction is used up without
    // running.
    c->done = true;
    if (!c->owner->isMarkedForDestroy()) {
      std::function<void()> call = c->call;
      GuardedCall(*c->owner, c->name.c_str(), call);
    }
  }
  --runningCalls_;
  std::erase_if(calls_, [](const std::unique_ptr<DelayedCall>& c) { return c->done; });
  Compact();
}

bool TaskScheduler::IsDue(const Task::promise_type& p, std::uint64_t frame, double now) const {
  // Never in the frame the wait began.
  if (frame <= p.waitFrame) return false;
  switch (p.waitKind) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Seconds:
      return now >= p.resumeAt;
    case WaitKind::UnscaledSeconds:
      // Read from the clock directly, since `now` is scaled time.
      return clock_.unscaledTime >= p.resumeAt;
    // End-of-frame waits come here and are left to RunEndOfFrame.
    default:
      return false;
  }
}

void TaskScheduler::RunEndOfFrame() {
  // Collected before anything is resumed, so a task that waits for the end of the frame again, or
  // one started meanwhile, is not run in this pass.
  std::vector<TaskEntry*> due;
  for (auto& t : tasks_)
    if (t->handle && !t->stopRequested && t->handle.promise().waitKind == WaitKind::EndOfFrame)
      due.push_back(t.get());
  // Checked again because a task resumed earlier in this loop may have stopped this one.
  for (TaskEntry* e : due)
    if (e->handle && !e->stopRequested) Resume(*e);
  Compact();
}

void TaskScheduler::CallAfter(Component* owner, std::string name, float seconds, std::function<void()> call) {
  auto c = std::make_unique<DelayedCall>();
  c->owner = owner;
  c->name = std::move(name);
  // Counted in scaled time, so a time scale of 0 holds delayed calls as well.
  c->due = clock_.time + seconds;
  c->frame = clock_.frameCount;
  c->call = std::move(call);
  calls_.push_back(std::move(c));
}

void TaskScheduler::CancelCalls(Component* owner, std::string_view name) {
  // Marked and not erased, so a delayed call can cancel others while RunDue is walking the list.
  for (auto& c : calls_)
    if (c->owner == owner && c->name == name) c->done = true;
}

bool TaskScheduler::IsCallPending(const Component* owner, std::string_view name) const {
  for (auto& c : calls_)
    if (!c->done && c->owner == owner && c->name == name) return true;
  return false;
}

}  // namespace engine
