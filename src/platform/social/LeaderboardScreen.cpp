/*
 * Builds the best-times card from scene objects and rebuilds part of it whenever its content
 * changes. Opening stores the rows and page 0, then creates a root holding a canvas, a back-key
 * component, a shade and the card, or reuses the card that is already up. The header is made once
 * per root, while everything below it lives in a "Body" object that Fill replaces on each open or
 * page turn. The rows, the page and the root sit in per-run engine state, and the card and body
 * are looked up by name.
 */
#include "platform/social/LeaderboardScreen.h"

#include <algorithm>
#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiRect.h"

namespace social {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
namespace ui = engine::ui;

// `page` counts from zero. `rows` is a copy, so paging keeps working after the caller's list is
// gone.
struct ScreenState {
  engine::Ref<SceneObject> root;
  std::vector<LeaderboardRow> rows;
  int page = 0;
};

ScreenState& state() {
  return engine::Engine::Current().RunState<ScreenState>();
}

// The back key closes the screen, and is taken so nothing under it also goes back.
class BackKey : public engine::Component {
 protected:
  void OnFrame() override {
    if (engine::Input::TakeKeyUp("Escape")) LeaderboardScreen::Close();
  }
};

// The rect starts as UiRect's default, 100 by 100 in the parent's middle, so the caller has to
// place or stretch it.
SceneObject* Box(const char* name, SceneObject* parent, Color color) {
  SceneObject* o = SceneObject::Create(name, parent);
  o->AddComponent<ui::UiRect>();
  o->AddComponent<ui::Image>(color);
  return o;
}

// Returns the Text rather than its object, so callers can set `bold` and reach the rect through
// sceneObject().
ui::Text* Label(const std::string& name, SceneObject* parent, std::string text, float size, Color color,
                ui::TextAlign align = ui::TextAlign::MiddleCenter) {
  SceneObject* o = SceneObject::Create(name, parent);
  o->AddComponent<ui::UiRect>();
  return o->AddComponent<ui::Text>(std::move(text), size, color, align);
}

SceneObject* RoundButton(const char* name, SceneObject* parent, const char* glyph, Color color,
                         void (*press)()) {
  SceneObject* b = Box(name, parent, color);
  b->AddComponent<ui::Button>()->AddListener(press);
  Label("Text", b, glyph, 52.f, Color::White())->sceneObject().GetComponent<ui::UiRect>()->Stretch();
  return b;
}

// Columns of a line: level, track, best time, best lap (x from the card's left, width).
constexpr float kColumnX[4] = {40, 210, 500, 700};
// Each column starts where the one before it ends: 40+170=210, 210+290=500, 500+200=700. The last
// ends at 870, inside the 900-wide card.
constexpr float kColumnW[4] = {170, 290, 200, 170};

// `y` is the middle of the line measured from the parent's top edge, so it is negative going down.
// Column titles and rows both come through here, which keeps them aligned.
void Line(SceneObject* card, const std::string& name, float y, const LeaderboardRow& row, float size,
          Color color, bool bold) {
  SceneObject* line = SceneObject::Create(name, card);
  line->AddComponent<ui::UiRect>()->Place({0, 1}, {0, y}, {900, 50}, {0, 0.5f});
  const std::string* cells[4] = {&row.level, &row.track, &row.bestTime, &row.bestLap};
  const char* names[4] = {"TextLevel", "TextTrack", "TextTime", "TextLap"};
  for (int k = 0; k < 4; ++k) {
    ui::Text* t = Label(names[k], line, *cells[k], size, color, ui::TextAlign::MiddleLeft);
    t->bold = bold;
    t->sceneObject().GetComponent<ui::UiRect>()->Place({0, 0.5f}, {kColumnX[k], 0}, {kColumnW[k], 50},
                                                       {0, 0.5f});
  }
}

void Header(SceneObject* card) {
  SceneObject* header = Box("Header", card, Color::Rgb(36, 150, 90));
  // Both anchors lie on the card's top edge, so the height comes from the insets alone: a
  // full-width band of 96 units.
  header->GetComponent<ui::UiRect>()->Stretch({0, 1}, {1, 1}, {0, -96}, {0, 0});
  auto* title =
      Label("TextTitle", header, "Your best times", 46.f, Color::White(), ui::TextAlign::MiddleLeft);
  title->bold = true;
  // The 120 units kept free on the right clear the 96-wide close button and leave a gap of 24.
  title->sceneObject().GetComponent<ui::UiRect>()->Stretch({0, 0}, {1, 1}, {36, 0}, {-120, 0});
  // A large target in the card's corner: the one way back to the game besides the back key.
  SceneObject* close = Box("ButtonClose", header, Color::Rgb(20, 110, 64));
  close->GetComponent<ui::UiRect>()->Place({1, 0.5f}, {-48, 0}, {96, 96});
  close->AddComponent<ui::Button>()->AddListener([] { LeaderboardScreen::Close(); });
  Label("TextClose", close, "\xE2\x9C\x95", 56.f, Color::White())
      ->sceneObject()
      .GetComponent<ui::UiRect>()
      ->Stretch();
}

// Rounds up: 6 rows give (6+5)/6 = 1 page and 7 give 2. No rows still count as one page.
int PageCount() {
  int n = static_cast<int>(state().rows.size());
  return std::max(1, (n + LeaderboardScreen::kRowsPerPage - 1) / LeaderboardScreen::kRowsPerPage);
}

// The card's body for the current page.
void Fill(SceneObject* card) {
  if (engine::Transform* old = card->transform().Find("Body")) {
    // Hidden at once (it goes at the frame's end), and renamed so a path finds the new body.
    old->sceneObject().SetActive(false);
    old->sceneObject().SetName("OldBody");
    // A paging button's own press leads here while that button sits inside the old body, so the
    // removal has to be the deferred kind.
    SceneObject::Destroy(&old->sceneObject());
  }
  SceneObject* body = SceneObject::Create("Body", card);
  // Fills the whole card, so the offsets given to Line count from the card's own edges.
  body->AddComponent<ui::UiRect>()->Stretch();
  const auto& rows = state().rows;
  if (rows.empty()) {
    Label("TextState", body, "No races yet", 40.f, Color::White())
        ->sceneObject()
        .GetComponent<ui::UiRect>()
        ->Place({0.5f, 0.5f}, {0, 10}, {680, 56});
    Label("TextNote", body, "Win a race and your time goes here.", 30.f, Color(1, 1, 1, 0.7f))
        ->sceneObject()
        .GetComponent<ui::UiRect>()
        ->Place({0.5f, 0.5f}, {0, -60}, {680, 44});
    return;
  }
  Line(body, "Columns", -130, {"LEVEL", "TRACK", "BEST TIME", "BEST LAP"}, 25.f, Color(1, 1, 1, 0.6f), true);
  // With 8 rows, page 1 shows indexes 6 and 7. Row names restart at "Row0" on every page.
  int first = state().page * LeaderboardScreen::kRowsPerPage;
  int last = std::min(static_cast<int>(rows.size()), first + LeaderboardScreen::kRowsPerPage);
  // The sixth row is centred at -430 and ends 455 below the top; the paging buttons begin at 464
  // in the 540-high card. A seventh row would run into them.
  for (int i = first; i < last; ++i)
    Line(body, "Row" + std::to_string(i - first), -180 - 50.f * (i - first),
         rows[static_cast<std::size_t>(i)], 30.f, Color::White(), false);
  if (PageCount() < 2) return;
  RoundButton("ButtonPrevious", body, "\xE2\x80\xB9", Color::Rgb(52, 58, 70),
              &LeaderboardScreen::PreviousPage)
      ->GetComponent<ui::UiRect>()
      ->Place({0.5f, 0}, {-150, 44}, {72, 64});
  RoundButton("ButtonNext", body, "\xE2\x80\xBA", Color::Rgb(52, 58, 70), &LeaderboardScreen::NextPage)
      ->GetComponent<ui::UiRect>()
      ->Place({0.5f, 0}, {150, 44}, {72, 64});
  Label("TextPage", body, std::to_string(state().page + 1) + " / " + std::to_string(PageCount()), 28.f,
        Color(1, 1, 1, 0.7f))
      ->sceneObject()
      .GetComponent<ui::UiRect>()
      ->Place({0.5f, 0}, {0, 44}, {200, 50});
}

// Goes through root(), so it gives null once the screen is closed, even before the old objects are
// gone.
SceneObject* Card() {
  SceneObject* r = LeaderboardScreen::root();
  engine::Transform* card = r ? r->transform().Find("Card") : nullptr;
  return card ? &card->sceneObject() : nullptr;
}

}  // namespace

void LeaderboardScreen::Open(const std::vector<LeaderboardRow>& rows) {
  state().rows = rows;
  state().page = 0;
  if (SceneObject* card = Card()) return Fill(card);
  SceneObject* root = SceneObject::Create("LeaderboardScreen");
  root->KeepAcrossLoads();
  root->AddComponent<ui::Canvas>()->sortOrder = kSortOrder;
  root->AddComponent<ui::UiRect>()->Stretch();
  root->AddComponent<BackKey>();
  // The shade takes every tap that misses the card, so nothing under the screen is pressed.
  Box("Shade", root, Color(0, 0, 0, 0.65f))->GetComponent<ui::UiRect>()->Stretch();
  // Made after the shade because later siblings lie on top; the other way round the shade would
  // cover the card's buttons.
  SceneObject* card = Box("Card", root, Color::Rgb(32, 36, 44));
  card->GetComponent<ui::UiRect>()->Place({0.5f, 0.5f}, {0, 0}, {900, 540});
  Header(card);
  state().root = root;
  Fill(card);
}

// Does nothing harmful when already closed. Rows and page stay stored until the next Open resets
// them.
void LeaderboardScreen::Close() {
  if (SceneObject* r = root()) SceneObject::Destroy(r);
  state().root.Reset();
}

bool LeaderboardScreen::isOpen() {
  return root() != nullptr;
}

// A root already marked for destruction counts as closed, so an Open in that same frame builds a
// new screen.
SceneObject* LeaderboardScreen::root() {
  SceneObject* r = state().root.get();
  return r && !r->isMarkedForDestroy() ? r : nullptr;
}

// With 7 rows the last page is 1, where 1+1 >= 2 stops it. The card check keeps the page from
// moving while the screen is closed.
void LeaderboardScreen::NextPage() {
  if (state().page + 1 >= PageCount() || !Card()) return;
  ++state().page;
  Fill(Card());
}

void LeaderboardScreen::PreviousPage() {
  if (state().page == 0 || !Card()) return;
  --state().page;
  Fill(Card());
}

int LeaderboardScreen::page() {
  return state().page;
}

}  // namespace social
