// The top bar (avatar, title, coins, video) and the bottom bar (sound, rate, more games,
// leaderboard, back, buy, race).

#include "content/menu/MenuLayout.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/TopBarTitle.h"
#include "data/ResourceNames.h"
#include "menu/UIManager.h"
#include "menu/UI_BottomBar.h"
#include "menu/UI_TopBar.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/UiRect.h"

namespace content::menu {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;

namespace {

// Pins a bar to the canvas's top or bottom edge at full width, reaching inwards by the given
// height. Offsets count upwards from the anchored edge, so the top bar runs from -96 to 0 and the
// bottom bar from 0 to 120. The object's name comes from UIManager::NameOf, so it follows the enum
// and not a literal here.
SceneObject* Band(game::UIManager::PANELNAME name, SceneObject* canvas, bool top, float height) {
  SceneObject* bar = SceneObject::Create(std::string(game::UIManager::NameOf(name)), canvas);
  auto* rect = bar->AddComponent<ui::UiRect>();
  if (top)
    rect->Stretch({0, 1}, {1, 1}, {0, -height}, {0, 0});
  else
    rect->Stretch({0, 0}, {1, 0}, {0, 0}, {0, height});
  bar->AddComponent<ui::Image>(palette::kBar);
  // A thin accent line along the edge that faces the garage.
  SceneObject* line = SceneObject::Create("Edge", bar);
  auto* lineRect = line->AddComponent<ui::UiRect>();
  // The line is 3 units thick and lies inside the bar, so the bar's height stays exactly as given.
  if (top)
    lineRect->Stretch({0, 0}, {1, 0}, {0, 0}, {0, 3});
  else
    lineRect->Stretch({0, 1}, {1, 1}, {0, -3}, {0, 0});
  line->AddComponent<ui::Image>(Color(palette::kAccent.r, palette::kAccent.g, palette::kAccent.b, 0.85f))
      ->raycastTarget = false;
  return bar;
}

// The coin count on a dark pill, the coin at its left.
void CoinPill(SceneObject* bar, game::UI_TopBar* topBar) {
  // Measured from the bar's right end, the pill spans -280 to -30, the coin -274 to -226 and the
  // count's box -220 to -50. The count is right-aligned, so more digits grow leftwards to the
  // coin; move the three together.
  Picture("CoinPill", bar, {{1, 0.5f}, {-155, 0}, {250, 62}}, "UI/Button", Color(0, 0, 0, 0.55f))
      ->raycastTarget = false;
  Picture("Coin", bar, {{1, 0.5f}, {-250, 0}, {48, 48}}, "UI/Coin")->raycastTarget = false;
  topBar->textCoins = Label("TextCoins", bar, {{1, 0.5f}, {-135, 0}, {170, 56}}, "0", 36.f, Color::White(),
                            ui::TextAlign::MiddleRight, true);
}

}  // namespace

void BuildTopBar(SceneObject* canvas, MenuLayout& layout) {
  SceneObject* bar = Band(game::UIManager::PANELNAME::PANEL_TOP, canvas, true, kTopBarHeight);
  auto* topBar = bar->AddComponent<game::UI_TopBar>();
  layout.topBar = topBar;

  Picture("AvatarRing", bar, {{0, 0.5f}, {66, 0}, {86, 86}}, "UI/ButtonRound", palette::kAccent)
      ->raycastTarget = false;
  // Picture and button share one object, so the tap area is the picture itself; that is why it
  // measures kLeastTarget both ways. The ring lets taps through and adds nothing to the area.
  ui::Image* avatar = Picture("ImageAvatar", bar, {{0, 0.5f}, {62, 0}, {kLeastTarget, kLeastTarget}},
                              game::AvatarPictureName(0));
  topBar->imageAvatar = avatar;
  layout.avatarButton = avatar->sceneObject().AddComponent<ui::Button>();
  ui::Text* player = Label("TextPlayer", bar, {{0, 0.5f}, {206, 14}, {176, 34}}, "DRIVER", kLeastFont,
                           palette::kDim, ui::TextAlign::MiddleLeft, true);
  ui::Text* hint = Label("TextHint", bar, {{0, 0.5f}, {206, -16}, {176, 30}}, "Tap to change", kLeastFont,
                         Color(1, 1, 1, 0.5f), ui::TextAlign::MiddleLeft);

  ui::Text* title = Label("TextGameTitle", bar, {{0.5f, 0.5f}, {0, 2}, {340, 60}}, "NITRO CIRCUIT", 44.f,
                          palette::kAccent, ui::TextAlign::MiddleCenter, true);

  // This has to run before the title is fitted, because the pill it creates is looked up by name
  // further down.
  CoinPill(bar, topBar);
  ui::Button* video = WideButton("ButtonVideo", bar, {{1, 0.5f}, {-380, 0}, {160, kLeastTarget}}, "+100",
                                 Color(0.55f, 0.28f, 0.95f, 1.f), "UI/Video");
  // UI_TopBar gets the whole object, so hiding it takes the icon and caption along; the layout
  // keeps the Button on that same object for its listener.
  topBar->buttonVideo = &video->sceneObject();
  layout.videoButton = video;

  // The title keeps clear of the avatar, the coins and the video button (shown or not, so the
  // title does not jump when a video becomes ready) on every screen shape.
  auto* fit = bar->AddComponent<TopBarTitle>();
  fit->title = title;
  // The ring here and the pill below are found by name and dereferenced at once, so renaming
  // either where it is made must be matched here.
  fit->leftEnd = {&bar->transform().Find("AvatarRing")->sceneObject(), &avatar->sceneObject()};
  fit->caption = {&player->sceneObject(), &hint->sceneObject()};
  fit->rightEnd = {&bar->transform().Find("CoinPill")->sceneObject(), &video->sceneObject()};
}

// The left group is anchored to the bar's left end and the right group to its right end, so a
// wider screen only opens the gap between them.
void BuildBottomBar(SceneObject* canvas, MenuLayout& layout) {
  SceneObject* bar = Band(game::UIManager::PANELNAME::PANEL_BOTTOM, canvas, false, kBottomBarHeight);
  auto* bottomBar = bar->AddComponent<game::UI_BottomBar>();
  layout.bottomBar = bottomBar;
  bottomBar->spriteSoundOn = engine::Sprite::Load("UI/SoundOn");
  bottomBar->spriteSoundOff = engine::Sprite::Load("UI/SoundOff");

  // Left: the main panel's round buttons; the back button takes the first slot when they hide.
  constexpr float kRound = 92.f, kStep = 112.f, kFirst = 72.f;
  // Slot n is centred at 72 + 112n, which puts the buttons at 72, 184, 296, 408 and 520. Discs 92
  // across leave 20 units between neighbours and 26 before the first.
  bottomBar->buttonSound =
      RoundButton("ButtonSound", bar, {{0, 0.5f}, {kFirst, 0}, {kRound, kRound}}, "UI/SoundOn");
  bottomBar->buttonRate =
      RoundButton("ButtonRate", bar, {{0, 0.5f}, {kFirst + kStep, 0}, {kRound, kRound}}, "UI/Star");
  bottomBar->buttonMoreGames = RoundButton(
      "ButtonMoreGames", bar, {{0, 0.5f}, {kFirst + 2 * kStep, 0}, {kRound, kRound}}, "UI/MoreGames");
  bottomBar->buttonLeaderboard = RoundButton(
      "ButtonLeaderboard", bar, {{0, 0.5f}, {kFirst + 3 * kStep, 0}, {kRound, kRound}}, "UI/Leaderboard");
  bottomBar->buttonSettings =
      RoundButton("ButtonSettings", bar, {{0, 0.5f}, {kFirst + 4 * kStep, 0}, {kRound, kRound}}, "UI/Gear");
  layout.settingsButton = bottomBar->buttonSettings.get();
  ui::Button* back = RoundButton("ButtonBack", bar, {{0, 0.5f}, {kFirst, 0}, {kRound, kRound}},
                                 "UI/ArrowLeft", Color(0.85f, 0.25f, 0.22f, 1.f));
  // It lies exactly on the sound button's slot, so it starts hidden; the two must not be active
  // together.
  back->sceneObject().SetActive(false);
  bottomBar->buttonBack = back;

  // Right: race, and the buy button beside it while a locked car is shown.
  bottomBar->buttonRace =
      WideButton("ButtonRace", bar, {{1, 0.5f}, {-186, 0}, {320, 96}}, "RACE", palette::kGo, "UI/ArrowRight");
  // Put together by hand, since WideButton gives a single centred caption and this face carries
  // two lines. It spans -696 to -376 from the right end, 30 units short of the race button, which
  // starts at -346.
  ui::Image* buyFace =
      Picture("ButtonBuyCar", bar, {{1, 0.5f}, {-536, 0}, {320, 96}}, "UI/Button", palette::kBuy);
  SceneObject* buy = &buyFace->sceneObject();
  Picture("Icon", buy, {{0, 0.5f}, {50, 4}, {54, 54}}, "UI/Coin")->raycastTarget = false;
  Color ink(0.16f, 0.11f, 0.02f, 1.f);
  // Both lines sit 36 units right of centre to clear the coin: on a face 320 wide the coin ends at
  // 77 and the text boxes start at 86.
  Label("Caption", buy, {{0.5f, 0.5f}, {36, 22}, {220, 30}}, "BUY CAR", kLeastFont, ink,
        ui::TextAlign::MiddleCenter, true);
  bottomBar->textCarPrice = Label("TextCarPrice", buy, {{0.5f, 0.5f}, {36, -12}, {220, 44}}, "0", 40.f, ink,
                                  ui::TextAlign::MiddleCenter, true);
  bottomBar->buttonBuyCar = buy->AddComponent<ui::Button>();
  buy->SetActive(false);
}

}  // namespace content::menu
