// Avatar selection: the badges of a first run, choosing an owned avatar, buying with exactly
// enough and one coin too few, and the marker's glide onto the chosen item.

#include <stdexcept>

#include "menu/MenuWorld.h"
#include "menu/UI_AvatarSelection.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/store/Prefs.h"

namespace {

using engine::Prefs;
using engine::SceneObject;
using engine::Vector3;
using game::UI_AvatarSelection;
using menu_testing::MenuWorld;
using menu_testing::Seed;

// The menu with avatar selection opened from the top bar and its grid built.
struct AvatarsWorld : MenuWorld {
  explicit AvatarsWorld(const Seed& seed = {}) : MenuWorld(seed) {
    Press("PANEL_TOP/ImageAvatar");
    w.Frames(1);
  }
  UI_AvatarSelection& avatars() { return *Component<UI_AvatarSelection>("PANEL_AVATARSELECTION"); }
  SceneObject* Item(int id) { return At("PANEL_AVATARSELECTION/Items/" + std::to_string(id)); }
  bool Badge(int id) { return Active("PANEL_AVATARSELECTION/Items/" + std::to_string(id) + "/Image_Status"); }
  std::string Price(int id) {
    return TextAt("PANEL_AVATARSELECTION/Items/" + std::to_string(id) + "/Image_Status/Text_Price");
  }
  void Tap(int id) { Press("PANEL_AVATARSELECTION/Items/" + std::to_string(id)); }
  SceneObject& marker() { return *avatars().imageSelected; }
  // Runs frames until the marker stops, or fails after three seconds.
  void Settle() {
    for (int i = 0; i < 180 && (avatars().isMoving || !marker().activeSelf()); ++i) w.Frames(1);
    ASSERT_FALSE(avatars().isMoving);
  }
};

TEST(AvatarSelection, AFirstRunShowsTheStartingAvatarBareAndEveryOtherLockedWithItsPrice) {
  AvatarsWorld m;
  ASSERT_EQ(SceneObject::FindAllWithTag("AvatarItem").size(), 20u);
  EXPECT_FALSE(m.Badge(0));
  EXPECT_EQ(m.Price(0), "");
  auto lock = engine::Sprite::Load("UI/Lock");
  for (int id = 1; id < 20; ++id) {
    EXPECT_TRUE(m.Badge(id)) << id;
    EXPECT_EQ(
        m.Component<engine::ui::Image>("PANEL_AVATARSELECTION/Items/" + std::to_string(id) + "/Image_Status")
            ->sprite,
        lock);
  }
  EXPECT_EQ(m.Price(1), "1,000");
  EXPECT_EQ(m.Price(9), "12,500");
  EXPECT_EQ(m.Item(7)->GetComponent<engine::ui::Image>()->sprite, engine::Sprite::Load("Avatars/7"));
}

TEST(AvatarSelection, TappingAnOwnedAvatarWearsItAndTheTopBarFollowsATenthOfASecondLater) {
  AvatarsWorld m({{"QP_AvatarsOwned", std::string("0,3,")}});
  m.Settle();
  m.Tap(3);
  EXPECT_EQ(m.user().currentAvatarId, 3);
  EXPECT_EQ(Prefs::GetInt("QP_Avatar", -1), 3);
  EXPECT_EQ(m.user().coins, 2500);
  auto* topAvatar = m.Component<engine::ui::Image>("PANEL_TOP/ImageAvatar");
  EXPECT_EQ(topAvatar->sprite, engine::Sprite::Load("Avatars/0"));
  m.w.RunFor(0.15f);
  EXPECT_EQ(topAvatar->sprite, engine::Sprite::Load("Avatars/3"));
  EXPECT_TRUE(m.avatars().isMoving);
  m.Settle();
  EXPECT_EQ(m.marker().transform().parent(), &m.Item(3)->transform());
}

TEST(AvatarSelection, APriceEqualToTheCoinsBuysTheAvatarAndLeavesNothing) {
  AvatarsWorld m({{"QP_Coins", 1000}});
  m.Tap(1);
  EXPECT_EQ(m.TextAt("PANEL_CONFIRM/Dialog/TextQuestion"), "Buy this avatar for 1,000?");
  EXPECT_EQ(m.user().coins, 1000);  // asked, not bought
  m.ConfirmBuy();
  EXPECT_EQ(m.user().coins, 0);
  EXPECT_EQ(Prefs::GetInt("QP_Coins", -1), 0);
  EXPECT_EQ(Prefs::GetString("QP_AvatarsOwned"), "0,1,");
  EXPECT_EQ(Prefs::GetInt("QP_Avatar", -1), 1);
  EXPECT_EQ(m.TextAt("PANEL_TOP/TextCoins"), "0");
  m.w.Frames(1);  // the old items are gone at the end of the frame of the purchase
  ASSERT_EQ(SceneObject::FindAllWithTag("AvatarItem").size(), 20u);
  EXPECT_FALSE(m.Badge(1));
  EXPECT_EQ(m.Price(1), "");
  EXPECT_TRUE(m.Badge(2));
}

TEST(AvatarSelection, OneCoinShortChangesNothing) {
  AvatarsWorld m({{"QP_Coins", 999}});
  m.Settle();
  SceneObject* item = m.Item(1);
  m.Tap(1);
  m.w.Frames(10);
  EXPECT_EQ(m.user().coins, 999);
  EXPECT_EQ(m.user().currentAvatarId, 0);
  EXPECT_EQ(m.user().avatarsOwned.size(), 1u);
  EXPECT_EQ(Prefs::GetInt("QP_Coins", -1), 999);
  EXPECT_EQ(Prefs::GetString("QP_AvatarsOwned"), "0,");
  EXPECT_EQ(m.Item(1), item);
  EXPECT_TRUE(m.Badge(1));
  EXPECT_FALSE(m.avatars().isMoving);
  EXPECT_EQ(m.marker().transform().parent(), &m.Item(0)->transform());
}

TEST(AvatarSelection, TheMarkerClosesInEveryFrameAndSnapsOntoTheItemWithoutOvershooting) {
  AvatarsWorld m({{"QP_AvatarsOwned", std::string("0,19,")}});
  m.Settle();
  m.Tap(19);
  m.w.RunFor(0.15f);
  ASSERT_TRUE(m.avatars().isMoving);
  Vector3 target = UI_AvatarSelection::UiPosition(*m.Item(19));
  float last = Vector3::Distance(UI_AvatarSelection::UiPosition(m.marker()), target);
  int frames = 0;
  while (m.avatars().isMoving && frames++ < 200) {
    m.w.Frames(1);
    float now = Vector3::Distance(UI_AvatarSelection::UiPosition(m.marker()), target);
    EXPECT_LT(now, last);
    last = now;
  }
  EXPECT_FALSE(m.avatars().isMoving);
  EXPECT_LT(last, UI_AvatarSelection::kSnapDistance);
  EXPECT_EQ(m.marker().transform().parent(), &m.Item(19)->transform());
  Vector3 onItem = UI_AvatarSelection::UiPosition(m.marker());
  EXPECT_NEAR(onItem.x, target.x, 1e-3f);
  EXPECT_NEAR(onItem.y, target.y, 1e-3f);
}

// A purchase in the frame whose glide ends: the old items are still there, hidden, until the
// end of that frame, and the marker settles on the bought avatar's new item, not on an old one
// that goes at the end of the frame and would take the marker with it.
TEST(AvatarSelection, APurchaseAsTheGlideEndsKeepsTheMarker) {
  AvatarsWorld m({{"QP_AvatarsOwned", std::string("0,19,")}, {"QP_Coins", 1000}});
  m.Settle();
  m.Tap(19);
  m.w.RunFor(0.15f);
  ASSERT_TRUE(m.avatars().isMoving);
  UI_AvatarSelection& a = m.avatars();
  auto nextCloses = [&] {
    Vector3 next = Vector3::Slerp(UI_AvatarSelection::UiPosition(m.marker()), a.vTarget,
                                  UI_AvatarSelection::kGlideFactor);
    return Vector3::Distance(next, a.vTarget) < UI_AvatarSelection::kSnapDistance;
  };
  for (int i = 0; i < 200 && a.isMoving && !nextCloses(); ++i) m.w.Frames(1);
  ASSERT_TRUE(a.isMoving);
  a.BuyAvatar(1);  // the question's Buy, in the frame the glide ends
  m.w.Frames(1);
  ASSERT_TRUE(a.imageSelected) << "the marker went with an old item";
  m.Settle();
  EXPECT_EQ(m.marker().transform().parent(), &m.Item(1)->transform());
}

TEST(AvatarSelection, AnItemNotNamedByAnIdIsAFormatError) {
  AvatarsWorld m;
  SceneObject* stray = SceneObject::Create("twelve");
  EXPECT_THROW(m.avatars().SelectAvatar(stray), std::invalid_argument);
  EXPECT_EQ(m.user().currentAvatarId, 0);
}

TEST(AvatarSelection, SlerpTurnsTheDirectionAndMovesTheLengthByTheFactor) {
  Vector3 a{10, 0, 0}, b{0, 20, 0};
  Vector3 half = Vector3::Slerp(a, b, 0.5f);
  EXPECT_NEAR(half.Magnitude(), 15.f, 1e-4f);
  EXPECT_NEAR(half.x, half.y, 1e-4f);
  EXPECT_EQ(Vector3::Slerp(a, b, 0.f), a);
  EXPECT_NEAR(Vector3::Distance(Vector3::Slerp(a, b, 1.f), b), 0.f, 1e-4f);
  // Nearly parallel positions, as at the end of a glide, still close the angle.
  Vector3 p{600.f, 400.f, 0}, q{600.02f, 399.98f, 0};
  EXPECT_LT(Vector3::Distance(Vector3::Slerp(p, q, 0.15f), q), Vector3::Distance(p, q));
}

}  // namespace
