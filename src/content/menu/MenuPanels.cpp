// The panels between the bars: the main panel, car selection and level selection.

#include "content/menu/MenuLayout.h"
#include "content/menu/MenuWidgets.h"
#include "data/ResourceNames.h"
#include "menu/GI_Garage.h"
#include "menu/UIManager.h"
#include "menu/UI_CarSelection.h"
#include "menu/UI_LevelSelection.h"
#include "menu/UI_MainPanel.h"
#include "platform/engine/ui/UiRect.h"

namespace content::menu {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;

namespace {

// A panel fills the space between the bars; all but the main panel start hidden.
SceneObject* Panel(game::UIManager::PANELNAME name, SceneObject* canvas) {
  // The bars take 120 units at the bottom and 96 at the top, leaving 504 of the canvas's 720. A
  // changed bar height resizes the panels by itself, but the fixed positions inside them do not
  // follow.
  SceneObject* panel = SceneObject::Create(std::string(game::UIManager::NameOf(name)), canvas);
  panel->AddComponent<ui::UiRect>()->Stretch({0, 0}, {1, 1}, {0, kBottomBarHeight}, {0, -kTopBarHeight});
  // Every panel made here starts inactive, the main one too, and the builders below do not switch
  // it on. Whoever shows a panel has to activate it.
  panel->SetActive(false);
  return panel;
}

// One rating: its name over its bar.
ui::Image* Rating(SceneObject* card, const char* name, const char* caption, float y) {
  // y is the caption's middle, measured down from the card's top edge, and the bar's middle lies
  // 30 lower. With y = -34 the caption covers -19 to -49 and the bar -55 to -73. The "Label"
  // suffix leaves the plain name to the bar.
  Label(std::string(name) + "Label", card, {{0, 1}, {30, y}, {300, 30}, {0, 0.5f}}, caption, kLeastFont,
        palette::kDim, ui::TextAlign::MiddleLeft, true);
  // What comes back is the bar's coloured fill, not the track that carries the name, so the caller
  // can set the rating on it directly.
  return Bar(name, card, {{0, 1}, {30, y - 30}, {300, 18}, {0, 0.5f}}, palette::kCyan);
}

}  // namespace

void BuildMainPanel(SceneObject* canvas, game::GI_Garage* garage, MenuLayout& layout) {
  SceneObject* panel = Panel(game::UIManager::PANELNAME::PANEL_MAIN, canvas);
  layout.mainPanel = panel->AddComponent<game::UI_MainPanel>();
  // The pointer is only stored here, whereas BuildCarSelection also reads through it.
  layout.mainPanel->GIGarage = garage;
  Picture("HeadlineCard", panel, {{0, 1}, {24, -68}, {560, 116}, {0, 0.5f}}, "UI/Panel", Color(0, 0, 0, 0.5f))
      ->raycastTarget = false;
  Label("TextHeadline", panel, {{0, 1}, {48, -44}, {560, 60}, {0, 0.5f}}, "YOUR GARAGE", 46.f, Color::White(),
        ui::TextAlign::MiddleLeft, true);
  Label("TextTagline", panel, {{0, 1}, {50, -92}, {560, 34}, {0, 0.5f}},
        "Win races, earn coins, buy faster cars.", kLeastFont, palette::kDim, ui::TextAlign::MiddleLeft);
}

// The garage must be built before this runs: its carsParent is read straight away, so a null
// garage or a holder not yet created would leave the panel without its cars.
void BuildCarSelection(SceneObject* canvas, game::GI_Garage* garage, MenuLayout& layout) {
  SceneObject* panel = Panel(game::UIManager::PANELNAME::PANEL_CARSELECTION, canvas);
  auto* cars = panel->AddComponent<game::UI_CarSelection>();
  layout.carSelection = cars;
  cars->GIGarage = garage;
  cars->carsParent = garage->carsParent;

  Picture("NamePlate", panel, {{0.5f, 1}, {0, -46}, {560, 80}}, "UI/Button", Color(0, 0, 0, 0.5f))
      ->raycastTarget = false;
  // The text box shares the plate's centre but is 760 wide against 560, so a long name may run up
  // to 100 units past the plate on either side.
  cars->textNameOfCar = Label("TextNameOfCar", panel, {{0.5f, 1}, {0, -46}, {760, 72}}, "", 60.f,
                              Color::White(), ui::TextAlign::MiddleCenter, true);
  // The badge hangs just under the name plate, from -87 to -137 where the plate ends at -86. Its
  // icon and caption are children, so switching this one object shows or hides the lot.
  ui::Image* locked = Picture("ImageLocked", panel, {{0.5f, 1}, {0, -112}, {190, 50}}, "UI/Button",
                              Color(0.80f, 0.16f, 0.16f, 0.95f));
  locked->raycastTarget = false;
  Picture("Icon", &locked->sceneObject(), {{0, 0.5f}, {34, 3}, {34, 34}}, "UI/Lock")->raycastTarget = false;
  Label("Caption", &locked->sceneObject(), {{0.5f, 0.5f}, {18, 3}, {130, 40}}, "LOCKED", 26.f, Color::White(),
        ui::TextAlign::MiddleCenter, true);
  locked->sceneObject().SetActive(false);
  cars->imageLocked = locked;

  // The card is placed by its left edge at 170, which leaves 30 units beside the previous button,
  // whose disc ends at 140.
  ui::Image* card =
      Picture("StatsCard", panel, {{0, 0.5f}, {170, -40}, {360, 270}, {0, 0.5f}}, "UI/Panel", palette::kCard);
  card->raycastTarget = false;
  SceneObject* c = &card->sceneObject();
  // The ratings step down by 62 units. The last bar ends at -259 on a card 270 high, so a fifth
  // rating needs a taller card.
  cars->imageTopSpeed = Rating(c, "ImageTopSpeed", "TOP SPEED", -34);
  cars->imageNitro = Rating(c, "ImageNitro", "NITRO", -96);
  cars->imageHandling = Rating(c, "ImageHandling", "HANDLING", -158);
  cars->imageBrakes = Rating(c, "ImageBrakes", "BRAKES", -220);

  layout.carPrevious =
      RoundButton("ButtonPrevious", panel, {{0, 0.5f}, {84, -20}, {112, 112}}, "UI/ArrowLeft");
  layout.carNext = RoundButton("ButtonNext", panel, {{1, 0.5f}, {-84, -20}, {112, 112}}, "UI/ArrowRight");
}

// The card is 840 wide and centred, while the arrows hang from the panel's sides and reach 140
// inwards. They stay clear of the card while the canvas is at least 2 x (420 + 140) = 1120 units
// wide.
void BuildLevelSelection(SceneObject* canvas, MenuLayout& layout) {
  SceneObject* panel = Panel(game::UIManager::PANELNAME::PANEL_LEVELSELECTION, canvas);
  auto* levels = panel->AddComponent<game::UI_LevelSelection>();
  layout.levelSelection = levels;

  const engine::Vector2 mid{0.5f, 0.5f};
  Picture("Card", panel, {mid, {0, -6}, {840, 460}}, "UI/Panel", palette::kCard)->raycastTarget = false;
  levels->textTitle = Label("TextTitle", panel, {mid, {0, 176}, {800, 64}}, "", 50.f, Color::White(),
                            ui::TextAlign::MiddleCenter, true);
  // The frame is 20 units larger than the track picture each way and shares its centre, so a
  // border of 10 shows all round. Move or resize the two together.
  Picture("TrackFrame", panel, {mid, {-196, -34}, {404, 276}}, "UI/Panel", Color(1, 1, 1, 0.18f))
      ->raycastTarget = false;
  levels->imageTrack =
      Picture("ImageTrack", panel, {mid, {-196, -34}, {384, 256}}, game::TrackThumbnailName(0));
  levels->imageTrack->raycastTarget = false;

  // Same place and size as the track picture, so the dark cover hides none of the frame's border.
  ui::Image* locked =
      Picture("ImageLocked", panel, {mid, {-196, -34}, {384, 256}}, "", Color(0, 0, 0, 0.62f));
  locked->raycastTarget = false;
  Picture("Icon", &locked->sceneObject(), {mid, {0, 24}, {96, 96}}, "UI/Lock")->raycastTarget = false;
  Label("Caption", &locked->sceneObject(), {mid, {0, -52}, {360, 40}}, "LOCKED", 32.f, Color::White(),
        ui::TextAlign::MiddleCenter, true);
  Label("Hint", &locked->sceneObject(), {mid, {0, -90}, {360, 32}}, "Win the level before it", kLeastFont,
        palette::kDim);
  // The lock, caption and hint are children of this object and go with it. Unlike the car panel's
  // badge it is left active, so the level looks locked until the object is switched off.
  levels->imageLocked = &locked->sceneObject();

  // The right-hand column: reward, difficulty, laps and opponents.
  Label("RewardLabel", panel, {mid, {210, 108}, {340, 32}}, "REWARD", kLeastFont, palette::kDim,
        ui::TextAlign::MiddleLeft, true);
  // The coin starts at 41 and the reward text ends at 380, which keeps this row within the
  // column's 40 to 380, the span of the rows below.
  Picture("Coin", panel, {mid, {64, 68}, {46, 46}}, "UI/Coin")->raycastTarget = false;
  levels->textReward = Label("TextReward", panel, {mid, {240, 68}, {280, 52}}, "", 42.f, palette::kAccent,
                             ui::TextAlign::MiddleLeft, true);
  levels->textBestTime = Label("TextBestTime", panel, {mid, {210, 30}, {340, 30}}, "", kLeastFont,
                               palette::kCyan, ui::TextAlign::MiddleLeft, true);
  Label("DifficultyLabel", panel, {mid, {210, -4}, {340, 30}}, "DIFFICULTY", kLeastFont, palette::kDim,
        ui::TextAlign::MiddleLeft, true);
  levels->imageDifficultyBar =
      Bar("ImageDifficultyBar", panel, {mid, {210, -36}, {340, 22}}, Color(0.95f, 0.35f, 0.20f, 1.f));
  levels->textTotalLaps = Label("TextTotalLaps", panel, {mid, {210, -88}, {340, 40}}, "", 30.f,
                                Color::White(), ui::TextAlign::MiddleLeft, true);
  levels->textOpponents = Label("TextOpponents", panel, {mid, {210, -134}, {340, 40}}, "", 30.f,
                                Color::White(), ui::TextAlign::MiddleLeft, true);

  // Under the right-hand column: the time trial on this level's track, shown with the race button.
  layout.levelTimeTrial = WideButton("ButtonTimeTrial", panel, {mid, {210, -188}, {340, 80}}, "TIME TRIAL",
                                     Color(0.13f, 0.45f, 0.78f, 1.f));
  // The component gets the object to show or hide, while the layout keeps the Button for binding;
  // both refer to the same widget.
  levels->buttonTimeTrial = &layout.levelTimeTrial->sceneObject();

  layout.levelPrevious =
      RoundButton("ButtonPrevious", panel, {{0, 0.5f}, {84, -6}, {112, 112}}, "UI/ArrowLeft");
  layout.levelNext = RoundButton("ButtonNext", panel, {{1, 0.5f}, {-84, -6}, {112, 112}}, "UI/ArrowRight");
}

}  // namespace content::menu
