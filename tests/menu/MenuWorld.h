#pragma once
// The menu scene started headless on a store holding chosen keys, with handles on its panels,
// bars and widgets by the names the scene gives them.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "content/Content.h"
#include "data/GAME.h"
#include "menu/UIManager.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/store/KeyValueStore.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "services/AdManager.h"
#include "support/HeadlessWorld.h"
#include "support/StoreSeed.h"

namespace menu_testing {

using testing_support::Seed;

class MenuWorld {
 public:
  explicit MenuWorld(const Seed& seed = {}, std::unique_ptr<engine::KeyValueStore> store = nullptr) {
    game::AdManager::RewardAd = false;
    if (store) w.engine.SetStore(std::move(store));
    testing_support::SeedStore(w.engine.store(), seed);
    content::RegisterAll(w.engine);
    w.engine.LoadScene(content::kMenuScene);
    // The load, then the first runs (garage, bars, level selection's refresh).
    w.Frames(2);
  }

  game::UIManager& ui() { return *game::UIManager::instance; }
  game::GAME::UserGameData& user() { return game::GAME::instance->user; }

  // An object by its path under "Canvas" ("PANEL_BOTTOM/ButtonRace"), inactive ones included.
  engine::SceneObject* At(const std::string& path) {
    engine::SceneObject* canvas = engine::SceneObject::Find("Canvas");
    if (!canvas) return nullptr;
    engine::Transform* t = canvas->transform().Find(path);
    return t ? &t->sceneObject() : nullptr;
  }
  bool Active(const std::string& path) {
    engine::SceneObject* o = At(path);
    return o && o->activeInHierarchy();
  }
  std::string TextAt(const std::string& path) {
    engine::SceneObject* o = At(path);
    auto* text = o ? o->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->text : "(no text at " + path + ")";
  }
  // Buy on the purchase question.
  void ConfirmBuy() { Press("PANEL_CONFIRM/Dialog/ButtonBuy"); }
  // Presses a button as a tap would: it must be shown.
  void Press(const std::string& path) {
    engine::SceneObject* o = At(path);
    ASSERT_TRUE(o) << path;
    ASSERT_TRUE(o->activeInHierarchy()) << path << " is hidden";
    auto* button = o->GetComponent<engine::ui::Button>();
    ASSERT_TRUE(button) << path;
    button->Press();
    w.Frames(1);
  }
  std::vector<std::string> Stack() {
    std::vector<std::string> names;
    for (auto& p : ui().panelStack) names.push_back(p ? p->name() : "(none)");
    return names;
  }
  template <class T>
  T* Component(const std::string& path) {
    engine::SceneObject* o = At(path);
    return o ? o->GetComponent<T>() : nullptr;
  }

  testing_support::HeadlessWorld w;
};

}  // namespace menu_testing
