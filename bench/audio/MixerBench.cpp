// The cost of the game's sound: the mixer making one second of a race's sound in the device's
// 1024-frame callbacks, as the SDL back end's hook does. Reported as time per second of sound.
//   race: the player's and three opponents' engines changing pitch every frame, squeal, scrape
//         and the nitro roar looping, a thump and a beep every second, the race's music;
//   menu: the menu's music alone.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "content/audio/EngineSounds.h"
#include "content/audio/Music.h"
#include "content/audio/RaceClips.h"
#include "platform/engine/audio/Mixer.h"
#include "platform/engine/audio/Sequencer.h"

namespace {

constexpr int kRate = 44100, kCallback = 1024;

std::shared_ptr<const engine::SoundClip> Shared(engine::SoundClip c) {
  return std::make_shared<engine::SoundClip>(std::move(c));
}

void RenderSecond(engine::Mixer& m, std::vector<float>& buffer, const std::vector<int>& loops, float& phase) {
  for (int done = 0; done < kRate; done += kCallback) {
    // The game's frames change every loop about once per callback.
    phase += 0.02f;
    for (std::size_t k = 0; k < loops.size(); ++k)
      m.SetLoop(loops[k], {0.5f, 1.f + 0.8f * std::fabs(std::sin(phase + static_cast<float>(k))),
                           0.1f * static_cast<float>(k)});
    m.Render(buffer.data(), kCallback);
  }
}

void BM_RaceSecond(benchmark::State& state) {
  engine::Mixer m(kRate);
  std::vector<int> loops;
  for (int car : {0, 3, 5, 9}) loops.push_back(m.StartLoop(Shared(content::EngineSound(car)), {}, 1));
  for (auto clip : {content::SquealSound(), content::ScrapeSound(), content::RoarSound()})
    loops.push_back(m.StartLoop(Shared(clip), {}, 2));
  auto thump = Shared(content::ThumpSound()), beep = Shared(content::BeepSound());
  m.SetMusic(std::make_shared<engine::Sequencer>(content::RaceSong()), 0.f);
  std::vector<float> buffer(kCallback * 2);
  float phase = 0.f;
  for (auto _ : state) {
    m.Play(thump, {}, 3);
    m.Play(beep, {}, 3);
    RenderSecond(m, buffer, loops, phase);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["voices"] = m.voicesPlaying();
}
BENCHMARK(BM_RaceSecond)->Unit(benchmark::kMillisecond);

void BM_MenuSecond(benchmark::State& state) {
  engine::Mixer m(kRate);
  m.SetMusic(std::make_shared<engine::Sequencer>(content::MenuSong()), 0.f);
  std::vector<float> buffer(kCallback * 2);
  float phase = 0.f;
  for (auto _ : state) {
    RenderSecond(m, buffer, {}, phase);
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_MenuSecond)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
