// What waits for a person's gamer picture: told once the picture of the
// identity is there, with a texture it may take uses of.
#pragma once

#include "platform/system/user_slot.h"

namespace vantor {

struct Texture;

class PictureListener {
 public:
  virtual ~PictureListener() = default;
  virtual void picture_ready(Texture* texture, const UserIdBlob& identity) = 0;
};

}  // namespace vantor
