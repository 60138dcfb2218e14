#pragma once
// The engine instance: the world of scene objects, the clock, scenes, resources, the key-value
// store, input and audio state, and the back-end systems. Exactly one exists while the game or a
// test runs; the static facades (SceneObject::Find, Scenes, GameTime, Prefs, ...) reach it.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/audio/Audio.h"
#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/RenderScale.h"
#include "platform/engine/core/Resources.h"
#include "platform/engine/core/Scenes.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/store/KeyValueStore.h"

namespace engine {

class Presenter;

// The engine's systems in the one order they take their turn in every frame phase; they are torn
// down in the reverse order, after every scene object is gone.
//  - the window reads the devices before the UI routes this frame's pointer to buttons;
//  - the renderer goes before the window, whose GL context it draws with;
//  - anything else (test stand-ins, say) comes last, in the order it was added.
enum class SystemOrder { Window, Physics, Ui, Renderer, Other };

// A back-end part that takes part in the frame: physics, rendering, windows and devices.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual SystemOrder order() const { return SystemOrder::Other; }
  // One fixed 50 Hz step, after every component's OnPhysicsStep: step the simulation and report
  // trigger entries.
  virtual void FixedStep(float seconds) { (void)seconds; }
  // The input phase: read devices into the engine's input state.
  virtual void PollInput() {}
  // The draw phase.
  virtual void Draw() {}
  // After a scene load has built and created the new scene.
  virtual void OnSceneLoaded(int index) { (void)index; }
  // Whether the system holds the game, as a phone holds an app in the background while a
  // full-screen ad covers it: then every frame is a held frame (see Engine::RunFrame).
  virtual bool holdsGame() const { return false; }
  // The holder's part of a held frame, on real time.
  virtual void RunHeldFrame(float unscaledSeconds) { (void)unscaledSeconds; }
};

class Engine {
 public:
  explicit Engine(std::uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* TryCurrent();

  // The seed the engine's random numbers started from.
  std::uint64_t seed() const { return seed_; }
  World& world() { return *world_; }
  Clock& clock() { return clock_; }
  SceneManager& scenes() { return scenes_; }
  ResourceRegistry& resources() { return resources_; }
  KeyValueStore& store() { return *store_; }
  void SetStore(std::unique_ptr<KeyValueStore> store);
  InputState& input() { return input_; }
  AudioState& audio() { return *audio_; }
  void SetAudio(std::unique_ptr<AudioState> audio);

  // Takes the system into its place in SystemOrder, whenever it is added.
  template <class T>
  T* AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    InsertSystem(std::move(system));
    return raw;
  }
  // Whether anything draws the frames (a renderer, a capture device): headless, nothing does,
  // and purely visible things (a car's wheels, its body's lean) need not be moved.
  bool drawsFrames() const { return drawsFrames_; }
  template <class T>
  T* GetSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // What one run keeps for a part of the engine or a layer above it (the render and UI
  // registries, the texture cache, the social back end): made on first use, one of each type per
  // engine, so two engines one after the other share none of it. It goes after the scene objects
  // and the systems, which may still reach it as they go.
  template <class T>
  T& RunState() {
    const void* key = RunStateKey<T>();
    for (auto& [k, state] : runState_)
      if (k == key) return *static_cast<T*>(state.get());
    auto state = std::make_shared<T>();
    T& made = *state;
    runState_.emplace_back(key, std::move(state));
    return made;
  }

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height);
  // Shows the drawn frames of a windowed run; none headless. Gone before the systems it shows.
  Presenter* presenter() const { return presenter_.get(); }
  void SetPresenter(std::unique_ptr<Presenter> presenter);
  // The share of the screen's pixels the 3D scene is drawn at (settings' `render_scale`).
  RenderScale& renderScale() { return renderScale_; }

  // The start-up load: called from outside the game's code and outside a frame (before the first
  // frame; between frames in tests) the scene loads at once. Called from a hook, a task, a click
  // handler, or while a frame or a load runs, it only asks, as Scenes::Load does: the load
  // happens at the end of the frame.
  // False, with an error in the log, for a scene that does not exist.
  bool LoadScene(int index);
  bool LoadScene(std::string_view name);
  // Runs one whole frame of `unscaledSeconds` in the order of docs/frame_order.md. While a system
  // holds the game it runs a held frame instead: the input phase of the Window and Ui systems
  // (the devices answer, the pointer reaches the holder's buttons), the holder's held frame, and
  // the Renderer systems' draw. No game phase runs and the clocks stand still.
  void RunFrame(float unscaledSeconds);

  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  std::uint64_t seed_ = 1;
  Clock clock_;
  std::unique_ptr<World> world_;
  SceneManager scenes_;
  ResourceRegistry resources_;
  std::unique_ptr<KeyValueStore> store_;
  InputState input_;
  std::unique_ptr<AudioState> audio_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::unique_ptr<Presenter> presenter_;
  std::vector<std::pair<const void*, std::shared_ptr<void>>> runState_;
  int screenWidth_ = 1280, screenHeight_ = 720;
  RenderScale renderScale_;
  bool quitRequested_ = false;
  bool busy_ = false;
  bool drawsFrames_ = false;

  template <class T>
  static const void* RunStateKey() {
    static const char key = 0;
    return &key;
  }
  void LoadPendingScene();
  EngineSystem* Holder() const;
  void RunHeldFrame(EngineSystem& holder, float unscaledSeconds);
  void InsertSystem(std::unique_ptr<EngineSystem> system);
};

}  // namespace engine
