#pragma once
// Scenes are built in code. Each has a build index and a name; loading one takes effect between
// frames: every object not kept across loads is disabled and destroyed, then the new scene is
// built and its objects are created in hierarchy order.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;
class Engine;

class SceneManager {
 public:
  using Builder = std::function<void()>;

  // Registers the scene at `index` of the build order.
  void Register(int index, std::string name, Builder build);
  // Asks for a load at the end of this frame. An unknown scene is an error in the log and
  // changes nothing; returns whether the request was taken.
  bool RequestLoad(int index);
  bool RequestLoad(std::string_view name);
  bool hasPendingLoad() const { return pending_.has_value(); }

  int activeIndex() const { return active_; }
  const std::string& activeName() const;
  int count() const { return static_cast<int>(scenes_.size()); }
  int IndexOf(std::string_view name) const;  // -1 when unknown
  const std::string& NameOf(int index) const;

 private:
  friend class Engine;
  // Carries out a requested load now; only the engine calls this, between frames.
  void LoadPending(World& world);

  struct Entry {
    std::string name;
    Builder build;
  };
  std::vector<Entry> scenes_;
  std::optional<int> pending_;
  int active_ = -1;
};

// What game code calls.
class Scenes {
 public:
  static void Load(int index);
  static void Load(std::string_view name);
  static int ActiveIndex();
  static const std::string& ActiveName();
  static int count();
};

}  // namespace engine
