#pragma once
// One event of an ad (loaded, failed to load, opening, ...): handlers subscribed with += are
// called in subscription order. The network calls them on the main thread, in the input phase of
// the frame after the event happened.

#include <functional>
#include <utility>
#include <vector>

namespace ads {

template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  AdEvent& operator+=(Handler handler) {
    handlers_.push_back(std::move(handler));
    return *this;
  }
  void Invoke(Args... args) const {
    // A handler may subscribe another; only those present when the event fired are called.
    std::vector<Handler> now = handlers_;
    for (const Handler& h : now) h(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace ads
