// The purchase question: a small window over the whole dimmed menu with Buy and Cancel.

#include "content/menu/MenuLayout.h"
#include "content/menu/MenuWidgets.h"
#include "menu/UI_ConfirmDialog.h"
#include "platform/engine/ui/UiRect.h"

namespace content::menu {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;

void BuildConfirmDialog(SceneObject* canvas, MenuLayout& layout) {
  // The holder stays active and takes no taps; its dialog comes and goes.
  SceneObject* holder = SceneObject::Create("PANEL_CONFIRM", canvas);
  holder->AddComponent<ui::UiRect>()->Stretch();
  auto* confirm = holder->AddComponent<game::UI_ConfirmDialog>();
  layout.confirm = confirm;

  SceneObject* dialog = Filling("Dialog", holder);
  dialog->AddComponent<ui::Image>(Color(0, 0, 0, 0.72f));  // the shade takes every other tap
  confirm->dialog = dialog;
  const engine::Vector2 mid{0.5f, 0.5f};
  Picture("Window", dialog, {mid, {0, 0}, {680, 300}}, "UI/Panel", palette::kCard);
  confirm->textQuestion = Label("TextQuestion", dialog, {mid, {0, 62}, {620, 70}}, "", 40.f, Color::White(),
                                ui::TextAlign::MiddleCenter, true);
  layout.confirmBuy =
      WideButton("ButtonBuy", dialog, {mid, {-150, -58}, {250, 90}}, "BUY", palette::kBuy, "UI/Coin");
  layout.confirmCancel =
      WideButton("ButtonCancel", dialog, {mid, {150, -58}, {250, 90}}, "CANCEL", palette::kRound);
  dialog->SetActive(false);
}

}  // namespace content::menu
