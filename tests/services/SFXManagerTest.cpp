// Named sound effects: the first clip of an exact name plays as a one-shot over what sounds
// already, an unknown name goes to the error log, and one manager serves the whole run.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Content.h"
#include "platform/backends/null/NullAudio.h"
#include "platform/engine/audio/SoundSource.h"
#include "platform/engine/core/SceneObject.h"
#include "services/SFXManager.h"
#include "support/HeadlessWorld.h"

namespace game {
namespace {

using engine::SceneObject;

// A constant tone level is enough here, as the tests look at names and lengths; the sample count
// is seconds times the clip's own rate.
std::shared_ptr<engine::SoundClip> Clip(const std::string& name, float seconds) {
  auto clip = std::make_shared<engine::SoundClip>();
  clip->name = name;
  clip->samples.assign(static_cast<std::size_t>(seconds * static_cast<float>(clip->sampleRate)), 0.1f);
  return clip;
}

class Sounds : public ::testing::Test {
 protected:
  Sounds() {
    auto audio = std::make_unique<engine::NullAudio>();
    // The engine takes ownership on the next line, so the raw pointer is kept first for the
    // checks.
    this->audio = audio.get();
    w.engine.SetAudio(std::move(audio));
    SceneObject* o = SceneObject::Create("SFXManager");
    o->AddComponent<engine::SoundSource>();
    manager = o->AddComponent<SFXManager>();
    // The two clips named click differ in length, 0.1 s against 0.5 s, so the length played tells
    // which was chosen.
    manager->listOfSounds = {Clip("click", 0.1f), Clip("nos", 1.f), Clip("click", 0.5f)};
  }
  // Needs at least one played sound, since back() of an empty list is undefined.
  double LastLength() const { return audio->played().back().endsAt - audio->played().back().startedAt; }

  testing_support::HeadlessWorld w;
  engine::NullAudio* audio = nullptr;
  SFXManager* manager = nullptr;
};

TEST_F(Sounds, TheFirstClipOfThatNamePlays) {
  EXPECT_EQ(SFXManager::instance.get(), manager);
  SFXManager::instance->PlaySound("click");
  // Stops the test here if nothing played, before the list is indexed.
  ASSERT_EQ(audio->played().size(), 1u);
  EXPECT_EQ(audio->played()[0].clip, "click");
  EXPECT_NEAR(LastLength(), 0.1, 1e-3) << "the earlier of the two clips named click";
}

TEST_F(Sounds, AnUnknownOrMiscasedNameIsLoggedAndPlaysNothing) {
  // "Click" differs from a listed name by its capital alone, "horn" altogether; both must give the
  // same error.
  for (const char* name : {"Click", "horn"}) {
    manager->PlaySound(name);
    EXPECT_EQ(w.log.errors.back(), std::string("Sound clip by the name ") + name + " not found in the list");
  }
  EXPECT_TRUE(audio->played().empty());
}

TEST_F(Sounds, RequestsInQuickSuccessionOverlap) {
  manager->PlaySound("nos");
  // One frame is far shorter than the 1 s clip, so the first is still sounding when the second
  // starts. A restart of the same sound would leave a count of one.
  w.Frames(1);
  manager->PlaySound("nos");
  EXPECT_EQ(audio->playingCount(), 2);
}

// Uses the real menu content instead of the fixture, whose hand-made manager would already hold
// the instance.
TEST(SoundsAcrossScenes, AMenuReloadBringsACopyThatDestroysItself) {
  testing_support::HeadlessWorld w;
  w.engine.SetAudio(std::make_unique<engine::NullAudio>());
  content::RegisterAll(w.engine);
  w.engine.LoadScene("Menu");
  w.Frames(1);
  // Kept as a raw pointer to compare identity after the reload.
  SFXManager* first = SFXManager::instance.get();
  ASSERT_TRUE(first);
  w.engine.LoadScene("Menu");
  w.Frames(2);
  EXPECT_EQ(SFXManager::instance.get(), first);
  EXPECT_EQ(SceneObject::FindAll<SFXManager>().size(), 1u);
  // An unknown name would be logged as an error, so an empty error log shows that the surviving
  // manager still has its click clip.
  SFXManager::instance->PlaySound("click");
  EXPECT_TRUE(w.log.errors.empty());
}

}  // namespace
}  // namespace game
