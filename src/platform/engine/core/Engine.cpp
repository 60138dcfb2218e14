/*
 * Owns the one running engine and drives its frames: physics steps first, then input, the world's
 * hooks and tasks, drawing, and last the destroys and any pending scene load. A system that holds
 * the game replaces all this with a shorter frame. The busy_ flag is set throughout a frame or a
 * load, and LoadScene reads it to choose between loading now and leaving the request pending.
 */
#include "platform/engine/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/engine/core/CallGuard.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/render/Presenter.h"
#include "platform/engine/store/MemoryStore.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(std::uint64_t seed)
    : world_(std::make_unique<World>(clock_)),
      store_(std::make_unique<MemoryStore>()),
      audio_(std::make_unique<AudioState>()) {
  if (g_current) {
    std::fputs("engine: a second Engine was created while one exists\n", stderr);
    std::abort();
  }
  g_current = this;
  seed_ = seed;
  Random::Seed(seed);
}

Engine::~Engine() {
  // Objects go before the systems they registered with; systems in the reverse of their order.
  world_.reset();
  presenter_.reset();
  while (!systems_.empty()) systems_.pop_back();
  while (!runState_.empty()) runState_.pop_back();
  // Cleared last, because objects destroyed with the world may still reach the engine, as a
  // SoundSource does to stop its voices.
  g_current = nullptr;
}

void Engine::InsertSystem(std::unique_ptr<EngineSystem> system) {
  // upper_bound places a system after those of equal order, so equals keep the order they were
  // added in. Inserting can invalidate iterators, so no loop over systems_ may be running.
  auto after = std::upper_bound(systems_.begin(), systems_.end(), system->order(),
                                [](SystemOrder order, const auto& s) { return order < s->order(); });
  drawsFrames_ = drawsFrames_ || system->order() == SystemOrder::Renderer;
  systems_.insert(after, std::move(system));
}

Engine& Engine::Current() {
  if (!g_current) {
    std::fputs("engine: used before an Engine was created\n", stderr);
    std::abort();
  }
  return *g_current;
}

Engine* Engine::TryCurrent() {
  return g_current;
}

void Engine::SetStore(std::unique_ptr<KeyValueStore> store) {
  store_ = std::move(store);
}

void Engine::SetAudio(std::unique_ptr<AudioState> audio) {
  // The settings are read before the move destroys the old audio, then applied to the new one, so
  // a swap keeps pause and volumes. The new audio must not be null.
  bool paused = audio_->paused();
  float effects = audio_->effectsVolume(), music = audio_->musicVolume();
  audio_ = std::move(audio);
  audio_->SetPaused(paused);
  audio_->SetEffectsVolume(effects);
  audio_->SetMusicVolume(music);
}

void Engine::SetPresenter(std::unique_ptr<Presenter> presenter) {
  presenter_ = std::move(presenter);
}

void Engine::SetScreenSize(int width, int height) {
  screenWidth_ = width;
  screenHeight_ = height;
}

bool Engine::LoadScene(int index) {
  if (!scenes_.RequestLoad(index)) return false;
  // True means the request was accepted, not that the scene is loaded: inside a frame or game code
  // it stays pending until RunFrame reaches its end.
  if (!busy_ && !GameCodeScope::isOpen()) LoadPendingScene();
  return true;
}

bool Engine::LoadScene(std::string_view name) {
  if (!scenes_.RequestLoad(name)) return false;
  if (!busy_ && !GameCodeScope::isOpen()) LoadPendingScene();
  return true;
}

void Engine::LoadPendingScene() {
  // A load asked for while this one builds (from a hook of the new scene) waits for the end of
  // the next frame, as any load asked for during a frame does.
  bool wasBusy = std::exchange(busy_, true);
  scenes_.LoadPending(*world_);
  for (auto& s : systems_) s->OnSceneLoaded(scenes_.activeIndex());
  // Puts back the earlier value instead of false, since RunFrame calls this while still busy.
  busy_ = wasBusy;
}

EngineSystem* Engine::Holder() const {
  for (auto& s : systems_)
    if (s->holdsGame()) return s.get();
  return nullptr;
}

// The clock and the world's hooks do not run here, so game time stands still, and a pending scene
// load waits for the next ordinary frame.
void Engine::RunHeldFrame(EngineSystem& holder, float unscaledSeconds) {
  busy_ = true;
  input_.BeginFrame();
  for (auto& s : systems_)
    if (s->order() == SystemOrder::Window || s->order() == SystemOrder::Ui) s->PollInput();
  audio_->SetInBackground(!input_.focused);
  holder.RunHeldFrame(std::min(unscaledSeconds, Clock::kMaxFrameSeconds));
  for (auto& s : systems_)
    if (s->order() == SystemOrder::Renderer) s->Draw();
  busy_ = false;
}

void Engine::RunFrame(float unscaledSeconds) {
  if (EngineSystem* holder = Holder()) return RunHeldFrame(*holder, unscaledSeconds);
  busy_ = true;
  // Physics runs before this frame's input is polled, so its hooks see the input of the frame
  // before. A count of 0 skips physics for this frame.
  int steps = clock_.BeginFrame(unscaledSeconds);
  for (int i = 0; i < steps; ++i) {
    clock_.inPhysicsStep = true;
    world_->RunPhysicsStepHooks();
    for (auto& s : systems_) s->FixedStep(Clock::kStepSeconds);
    clock_.inPhysicsStep = false;
    ++clock_.physicsTicks;
  }
  input_.BeginFrame();
  for (auto& s : systems_) s->PollInput();
  // Leaving the game silences it at once (within this frame), and coming back brings it back.
  audio_->SetInBackground(!input_.focused);
  world_->RunFirstRuns();
  world_->RunFrameHooks();
  world_->RunDueTasksAndCalls();
  world_->RunLateFrameHooks();
  for (auto& s : systems_) s->Draw();
  world_->RunEndOfFrameTasks();
  world_->FlushDestroys();
  if (scenes_.hasPendingLoad()) LoadPendingScene();
  audio_->EndFrame(clock_.unscaledTime);
  busy_ = false;
}

}  // namespace engine
