// The point-list effect of the randomised set-ups: a glow laid out as a
// list of sized points under a placement matrix, with named images, a
// colour and an enable byte its owner writes each step. It is drawn as a
// strip of quads through the points, in a buffer it borrows from the strip
// ring, with its first image; the capture zone keeps one as its glow.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/maths/vector_math.h"
#include "render/strips/strip_ring.h"

namespace vantor {

struct EffectPoint {
  Vec4 point;
  float size = 0.0f;
};

struct EffectImage {
  std::string name;
  float width = 0.0f;
  float height = 0.0f;
};

class PointListEffect : public StripObject {
 public:
  PointListEffect();
  virtual ~PointListEffect();
  PointListEffect(const PointListEffect&) = delete;
  PointListEffect& operator=(const PointListEffect&) = delete;

  // Lets go of what the effect holds for drawing (its ring buffer and
  // images); the object stays usable until it is deleted.
  virtual void release();
  // The effect's drawing mode (the capture zone's glow asks for 5).
  virtual void set_mode(int32_t mode);

  // Points added once the list is closed are ignored.
  void add_point(const Vec4& point, float size);
  // Ends the point list and claims a ring buffer for its strip (at most
  // eight points are drawn).
  void close();
  // The first image is the strip's texture.
  void attach_image(const char* name, float width, float height);
  // Writes the strip facing the camera into its buffer and draws it, while
  // the effect is enabled and its buffer is still its own.
  void draw();

  Mat44 placement{};
  float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  uint8_t enabled = 0;

  std::vector<EffectPoint> points;
  std::vector<EffectImage> images;
  bool closed = false;
  bool released = false;
  int32_t mode = 0;
};

// The live effects, in the order they were made. Main thread only.
const std::vector<PointListEffect*>& point_list_effects();
// Draws every live effect (depth tested, added to what lies under it).
void point_list_effects_draw();
uint32_t point_list_effects_draw_handler(uint32_t);

}  // namespace vantor
