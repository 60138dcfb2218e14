#pragma once
// The pictures the menus and the race HUD put on their widgets, drawn in code: icons (lock,
// coin, sound on and off, nitro, arrows, pause, camera, reset, home, star, leaderboard, share,
// video, more games, close), and white shapes that a widget tints (buttons, panel, bar, lamp).

#include <string>
#include <vector>

#include "platform/engine/core/Image.h"

namespace content {

struct SpriteDef {
  const char* path;  // the resource path, e.g. "UI/Lock"
  const char* use;   // what it is for, for the docs
  int width, height;
  void (*draw)(engine::Image&);
};

// Every UI sprite, in a fixed order.
const std::vector<SpriteDef>& Sprites();
engine::Image SpriteImage(const SpriteDef& def);

}  // namespace content
