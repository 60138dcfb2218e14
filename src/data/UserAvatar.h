#pragma once
// One profile picture of the catalog; the picture is the resource "Avatars/<id>".

#include <cstdint>

namespace game {

class UserAvatar {
 public:
  UserAvatar(std::int32_t id, std::int32_t avatarPrice) : id(id), avatarPrice(avatarPrice) {}

  std::int32_t id;
  std::int32_t avatarPrice;
};

}  // namespace game
