#pragma once
// The twenty profile pictures "Avatars/0" to "Avatars/19": round badges, each with its own
// emblem and colours, drawn in code. Transparent outside the badge.

#include "platform/engine/core/Image.h"

namespace content {

inline constexpr int kAvatarCount = 20;
inline constexpr int kAvatarSize = 128;

engine::Image AvatarImage(int id, int size = kAvatarSize);

}  // namespace content
