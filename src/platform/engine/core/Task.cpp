/*
 * Each wait writes its kind and starting frame into the promise of the suspended coroutine, which
 * the scheduler later reads to decide when to resume it.
 */
#include "platform/engine/core/Task.h"

#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/World.h"

namespace engine {

void WaitSeconds::await_suspend(Task::Handle h) const noexcept {
  const Clock& clock = World::Current().clock();
  auto& p = h.promise();
  p.waitKind = WaitKind::Seconds;
  // The deadline is an absolute time: a wait of 2 begun at 10 is over at 12, however many frames
  // that takes.
  p.resumeAt = clock.time + static_cast<double>(seconds);
  p.waitFrame = clock.frameCount;
}

void WaitUnscaledSeconds::await_suspend(Task::Handle h) const noexcept {
  const Clock& clock = World::Current().clock();
  auto& p = h.promise();
  p.waitKind = WaitKind::UnscaledSeconds;
  p.resumeAt = clock.unscaledTime + static_cast<double>(seconds);
  p.waitFrame = clock.frameCount;
}

void WaitNextFrame::await_suspend(Task::Handle h) const noexcept {
  auto& p = h.promise();
  p.waitKind = WaitKind::NextFrame;
  p.waitFrame = World::Current().clock().frameCount;
}

void WaitEndOfFrame::await_suspend(Task::Handle h) const noexcept {
  auto& p = h.promise();
  p.waitKind = WaitKind::EndOfFrame;
  p.waitFrame = World::Current().clock().frameCount;
}

}  // namespace engine
