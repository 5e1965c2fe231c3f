// A person's gamer picture: a plain image and a framed one showing the same
// texture, one of them visible. It shows the placeholder until the picture
// cache reports the person's picture, then swaps to it at the next poll.
#pragma once

#include <cstdint>

#include "core/people/user_ref.h"
#include "platform/maths/vector_math.h"
#include "ui/toolkit/ui_element.h"

namespace vantor {

struct Texture;
class UiFrame;
class UiImage;

inline constexpr int32_t kPicturePlaceholderNameSize = 260;

class GamerPictureElement : public UiElement {
 public:
  // Size modes 0 and 1 scale the placeholder's size; others give 0 x 0.
  GamerPictureElement(int32_t size_mode, const char* placeholder);
  ~GamerPictureElement() override;
  // Polls the cache every update until the picture is there.
  void update(float dt) override;
  // Keeps the size the constructor gave: rows lay the picture out by it.
  void update_bounds() override {}

  virtual void refresh();
  virtual void poll();
  virtual void set_framed(uint8_t on);
  virtual void set_frame_colour(const Vec4& colour);
  virtual uint8_t has_user_get() const { return has_user; }

  UiImage* image = nullptr;
  Texture* picture = nullptr;  // one use held
  UiFrame* frame = nullptr;
  uint8_t ready = 0;
  uint8_t has_user = 0;
  uint8_t framed = 0;
  UserRef user;
  char placeholder_name[kPicturePlaceholderNameSize] = {};
  float width = 0.0f;
  float height = 0.0f;
};

// Makes the two children and applies the person (an element that has one
// keeps it).
void gamer_picture_element_build(GamerPictureElement* element, const UserRef& user);
// Applies the person: the cache's texture for its identity on both children.
void gamer_picture_element_set_user(GamerPictureElement* element, const UserRef& user);
inline void gamer_picture_element_refresh(GamerPictureElement* e) { e->refresh(); }
inline void gamer_picture_element_poll(GamerPictureElement* e) { e->poll(); }
inline void gamer_picture_element_set_framed(GamerPictureElement* e, uint8_t on) { e->set_framed(on); }
inline void gamer_picture_element_set_frame_colour(GamerPictureElement* e, const Vec4& c) { e->set_frame_colour(c); }
inline uint8_t gamer_picture_element_has_user(const GamerPictureElement* e) { return e->has_user_get(); }

}  // namespace vantor
