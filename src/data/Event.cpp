/*
 * Raise first drops listeners whose owner is gone, then calls from a copy, so a listener may call
 * Listen during the loop.
 */
#include "data/Event.h"

namespace game {

void Event::Listen(engine::Component& owner, std::function<void()> listener) {
  listeners_.push_back({engine::Ref<engine::Component>(&owner), std::move(listener)});
}

void Event::Raise() {
  std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
  const std::vector<Listener> now = listeners_;
  for (const Listener& l : now)
    if (l.owner) l.call();
}

}  // namespace game
