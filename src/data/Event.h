#pragma once
// Something that happened, told by a lower part of the game to the higher parts that listen, so
// the lower part never names them (the ad reward tells the menu's top bar to show the new
// balance). A listener is kept while the component that owns it lives, and goes with it.

#include <functional>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

namespace game {

class Event {
 public:
  // `listener` runs at every Raise while `owner` lives.
  void Listen(engine::Component& owner, std::function<void()> listener);
  // Tells every listener whose owner still lives, in the order they listened. A listener added
  // while the event is told hears the next one.
  void Raise();

 private:
  struct Listener {
    engine::Ref<engine::Component> owner;
    std::function<void()> call;
  };
  std::vector<Listener> listeners_;
};

}  // namespace game
