#pragma once
// The menu scene's navigator: it knows the panels (the children of "Canvas"), keeps the stack of
// the panels the player opened, shows and hides them, and is how the menus reach the top and
// bottom bars. Each load of the menu scene makes a new navigator with a fresh stack.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"

namespace game {

class UI_BottomBar;
class UI_TopBar;

class UIManager : public engine::Component {
 public:
  // A panel is the child of "Canvas" whose name is the enumerator's name, exactly; both come
  // from the one list NC_MENU_PANELS.
#define NC_MENU_PANELS(PANEL)  \
  PANEL(PANEL_MAIN)            \
  PANEL(PANEL_CARSELECTION)    \
  PANEL(PANEL_LEVELSELECTION)  \
  PANEL(PANEL_AVATARSELECTION) \
  PANEL(PANEL_BOTTOM)          \
  PANEL(PANEL_TOP)             \
  PANEL(PANEL_SETTINGS)
#define NC_PANEL_ENUMERATOR(name) name,
  enum class PANELNAME { NC_MENU_PANELS(NC_PANEL_ENUMERATOR) };
#undef NC_PANEL_ENUMERATOR

  static inline engine::Ref<UIManager> instance;

  std::vector<engine::Ref<engine::SceneObject>> panels;
  engine::Ref<engine::SceneObject> Canvas;
  // The opened panels, the current one last. A panel may be on it more than once.
  std::vector<engine::Ref<engine::SceneObject>> panelStack;

  // The first panel named after `panel`, or none.
  engine::SceneObject* GetPanel(PANELNAME panel) const;
  // The bars' components on the live navigator's PANEL_TOP and PANEL_BOTTOM, or none (outside the
  // menu scene, or a bar without its component).
  static UI_TopBar* TopBar();
  static UI_BottomBar* BottomBar();
  // Pushes `panel`, then shows it, so its when-enabled already sees it as the current panel.
  void PushPanel(engine::SceneObject* panel);
  // Opens the panel named after `panel`; unless `isPopup`, the current panel is hidden first.
  // A name no panel has leaves the current panel shown and logs the name.
  void OpenPanel(PANELNAME panel, bool isPopup);
  // Opens a panel object over the current one, which stays shown (for controls in the scene).
  void OpenPanel(engine::SceneObject* panel);
  // The current panel's name as an enumerator; throws when it names none.
  PANELNAME GetCurrentPanel() const;
  // Closes the current panel and shows the one below it; nothing with only the main panel open.
  void BackButtonClicked();
  // Every menu button plays the click.
  void PlayButtonClickSound();

  // The enumerator's name, and the enumerator of a name (none when no enumerator has it).
  static std::string_view NameOf(PANELNAME panel);
  static std::optional<PANELNAME> FromName(std::string_view name);

 protected:
  void OnCreated() override;
  // At scene start (and whenever the navigator's object is shown again): gathers the panels and
  // starts the stack with the main panel.
  void OnEnabled() override;
  void OnDisabled() override;
  // Escape is the phone's back button.
  void OnFrame() override;

 private:
  engine::SceneObject* CurrentPanelObject() const;
};

}  // namespace game
