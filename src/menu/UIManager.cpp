/*
 * Keeps the menu's panels on a stack whose last entry is the panel the player works with.
 * OnEnabled gathers the children of "Canvas" and pushes the main panel; OpenPanel and
 * BackButtonClicked then push and pop, switching the panel objects on and off to match. Panels are
 * found by comparing object names with enumerator names, so renaming a panel object in the scene
 * cuts it off. The bar's back button and the Escape key both end in BackButtonClicked.
 */
#include "menu/UIManager.h"

#include <array>
#include <stdexcept>
#include <string>

#include "menu/UI_BottomBar.h"
#include "menu/UI_ConfirmDialog.h"
#include "menu/UI_TopBar.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/Button.h"
#include "platform/social/LeaderboardScreen.h"
#include "services/SFXManager.h"
#include "services/Toast.h"

namespace game {

using engine::Log;
using engine::SceneObject;

namespace {

#define NC_PANEL_NAME(name) std::string_view(#name),
// Built from the same list as the enum, so a panel's value is its index here; NameOf and FromName
// cast between the two on that ground.
constexpr std::array kPanelNames = {NC_MENU_PANELS(NC_PANEL_NAME)};
#undef NC_PANEL_NAME

}  // namespace

std::string_view UIManager::NameOf(PANELNAME panel) {
  return kPanelNames.at(static_cast<std::size_t>(panel));
}

std::optional<UIManager::PANELNAME> UIManager::FromName(std::string_view name) {
  for (std::size_t i = 0; i < kPanelNames.size(); ++i)
    if (kPanelNames[i] == name) return static_cast<PANELNAME>(i);
  return std::nullopt;
}

void UIManager::OnCreated() {
  if (SceneObject::FindAll<UIManager>().size() > 1) {
    SceneObject::Destroy(&sceneObject());
    return;
  }
  // A navigator of an earlier menu scene reads as none here, so this one takes over.
  if (!instance) instance = this;
}

void UIManager::OnEnabled() {
  Canvas = SceneObject::Find("Canvas");
  // This runs again whenever the object is shown again, so both lists are emptied first; otherwise
  // each panel would be listed twice and old stack entries would stay below the main panel.
  panels.clear();
  panelStack.clear();
  if (SceneObject* canvas = SceneObject::Find("Canvas"))
    for (engine::Transform* child : canvas->transform().children())
      panels.emplace_back(&child->sceneObject());
  PushPanel(GetPanel(PANELNAME::PANEL_MAIN));
}

// The menu goes (a race loads): its panels' messages go with it.
void UIManager::OnDisabled() {
  Toast::PanelLeft();
}

void UIManager::OnFrame() {
  // An open question or the leaderboard screen answers the back key itself.
  if (UI_ConfirmDialog::IsOpen() || social::LeaderboardScreen::isOpen()) return;
  // The first entry is the main panel, which Escape never closes.
  if (!engine::Input::GetKeyUp("Escape") || panelStack.size() < 2) return;
  PlayButtonClickSound();
  // Over a full panel the back key does what the bottom bar's back button does, so the bar's
  // buttons follow; over a popup (avatar selection, settings) it closes the popup.
  UI_BottomBar* bar = BottomBar();
  SceneObject* current = CurrentPanelObject();
  bool popup = current && (current->name() == NameOf(PANELNAME::PANEL_AVATARSELECTION) ||
                           current->name() == NameOf(PANELNAME::PANEL_SETTINGS));
  if (bar && !popup && bar->buttonBack && bar->buttonBack->sceneObject().activeSelf())
    bar->Button_Back_Clicked();
  else
    BackButtonClicked();
}

SceneObject* UIManager::GetPanel(PANELNAME panel) const {
  std::string_view name = NameOf(panel);
  for (const auto& p : panels)
    if (p && p->name() == name) return p.get();
  return nullptr;
}

namespace {

template <class Bar>
Bar* BarOn(UIManager::PANELNAME panel) {
  // Each step passes a missing navigator, panel or component on as null, so callers need only one
  // test.
  const UIManager* ui = UIManager::instance.get();
  SceneObject* object = ui ? ui->GetPanel(panel) : nullptr;
  return object ? object->GetComponent<Bar>() : nullptr;
}

}  // namespace

UI_TopBar* UIManager::TopBar() {
  return BarOn<UI_TopBar>(PANELNAME::PANEL_TOP);
}

UI_BottomBar* UIManager::BottomBar() {
  return BarOn<UI_BottomBar>(PANELNAME::PANEL_BOTTOM);
}

SceneObject* UIManager::CurrentPanelObject() const {
  return panelStack.empty() ? nullptr : panelStack.back().get();
}

void UIManager::PushPanel(SceneObject* panel) {
  panelStack.emplace_back(panel);
  if (panel) panel->SetActive(true);
}

void UIManager::OpenPanel(PANELNAME panel, bool isPopup) {
  SceneObject* target = GetPanel(panel);
  if (!target) {
    Log::Info("No panel named " + std::string(NameOf(panel)) + " under Canvas");
    return;
  }
  if (!isPopup) {
    // Hidden before the push, while the stack's top is still the old panel. From {main}, opening
    // car selection gives {main, cars} with main hidden; settings opened as a popup then gives
    // {main, cars, settings} with cars still shown.
    if (SceneObject* current = CurrentPanelObject()) current->SetActive(false);
    Toast::PanelLeft();
  }
  PushPanel(target);
}

void UIManager::OpenPanel(SceneObject* panel) {
  PushPanel(panel);
}

UIManager::PANELNAME UIManager::GetCurrentPanel() const {
  // An empty stack and a top that names no panel throw different exception types.
  if (panelStack.empty()) throw std::logic_error("the panel stack is empty");
  SceneObject* top = panelStack.back().get();
  std::string name = top ? top->name() : std::string("(destroyed panel)");
  if (auto panel = FromName(name)) return *panel;
  throw std::invalid_argument("\"" + name + "\" is not a panel name");
}

void UIManager::BackButtonClicked() {
  if (panelStack.size() <= 1) return;
  Toast::PanelLeft();
  // The order matters: the top is hidden while it can still be reached through the stack, and
  // popped before the one below is shown, so that panel finds itself current when enabled. A panel
  // stacked twice in a row is hidden and then shown again.
  if (SceneObject* top = CurrentPanelObject()) top->SetActive(false);
  panelStack.pop_back();
  if (SceneObject* below = CurrentPanelObject()) below->SetActive(true);
}

void UIManager::PlayButtonClickSound() {
  if (SFXManager::instance) SFXManager::instance->PlaySound("click");
}

}  // namespace game
