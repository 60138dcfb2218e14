#pragma once

namespace content {

// The menu scene: the surviving services, then the menu's canvas and garage.
void BuildMenuScene();

}  // namespace content
