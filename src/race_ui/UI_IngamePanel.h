#pragma once
// The in-race panel, the HUD's own object. It only names two of the race scene's widgets and has
// no behaviour of its own.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Image.h"

namespace game {

class UI_IngamePanel : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> pausePanel;
  engine::Ref<engine::ui::Image> imageNOS;
};

}  // namespace game
