// A setting the disk refuses to store (a full disk, another program's lock) is put back on the
// panel and in the game, and the player is told: the panel never shows what the next start will
// not read.

#include "data/PlayerSettings.h"
#include "menu/MenuWorld.h"
#include "platform/engine/ui/Slider.h"
#include "services/Toast.h"
#include "support/BatchWatchingStore.h"

namespace {

using menu_testing::MenuWorld;
using testing_support::BatchWatchingStore;

TEST(SettingsRefused, ARefusedChangeIsUndoneOnThePanelWithTheNotice) {
  auto owned = std::make_unique<BatchWatchingStore>();
  BatchWatchingStore& store = *owned;
  MenuWorld m({}, std::move(owned));
  m.Press("PANEL_BOTTOM/ButtonSettings");
  const std::string p = "PANEL_SETTINGS/";
  ASSERT_TRUE(m.Active(p + "SliderEffects"));
  store.refuseBatches = true;

  auto* effects = m.Component<engine::ui::Slider>(p + "SliderEffects");
  ASSERT_TRUE(effects);
  effects->SetValue(40.f);  // as a drag sets it
  m.w.Frames(1);
  EXPECT_EQ(effects->value(), 100.f) << "the slider is back where the stored value is";
  EXPECT_EQ(m.TextAt(p + "SliderEffectsValue"), "100%");
  EXPECT_EQ(game::PlayerSettings::current()->effectsVolume, 100);
  EXPECT_EQ(game::Toast::Showing(), game::GAME::kNotSavedNotice);

  m.Press(p + "ButtonSteerButtons");
  EXPECT_FALSE(game::PlayerSettings::current()->steeringButtons);
  m.Press(p + "ButtonGraphics");
  EXPECT_EQ(m.TextAt(p + "ButtonGraphics/Caption"), "100%") << "the render scale is not changed either";
  EXPECT_FALSE(store.HasKey("Settings_EffectsVolume") || store.HasKey("Settings_Steering") ||
               store.HasKey("Settings_Graphics"));

  store.refuseBatches = false;  // space again: the same change is kept
  effects->SetValue(40.f);
  m.w.Frames(1);
  EXPECT_EQ(m.TextAt(p + "SliderEffectsValue"), "40%");
  EXPECT_EQ(store.GetInt("Settings_EffectsVolume", 0), 40);
}

}  // namespace
