// Small polymorphic objects that own one other object: the base of what the
// game's kind factory makes and of the front end's classes built on it.
#pragma once

#include <cstdint>

namespace vantor {

// Any object the game destroys through its deleting destructor.
class Destructible {
 public:
  Destructible() = default;
  Destructible(const Destructible&) = delete;
  Destructible& operator=(const Destructible&) = delete;
  virtual ~Destructible() = default;
};

class KindObject : public Destructible {
 public:
  KindObject() = default;
  // Deletes the owned object when there is one.
  ~KindObject() override;

  uint8_t flag = 0;
  Destructible* owned = nullptr;
};

// Runs the object's destructor and frees it when bit 0 of the flags is set;
// with the bit clear the caller keeps the storage (placement-constructed).
template <typename T>
void destroy_with_flags(T* object, uint32_t flags) {
  if (!object) return;
  if (flags & 1u) delete object;
  else object->~T();
}

}  // namespace vantor
