#include "data/Event.h"

#include <algorithm>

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

std::size_t Event::listeners() const {
  return static_cast<std::size_t>(std::count_if(
      listeners_.begin(), listeners_.end(), [](const Listener& l) { return static_cast<bool>(l.owner); }));
}

}  // namespace game
