// The point-list effect of the randomised set-ups: a glow laid out as a
// list of sized points under a placement matrix, with named images, a
// colour and an enable byte its owner writes each step. The capture zone
// keeps one as its glow.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/maths/vector_math.h"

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

class PointListEffect {
 public:
  PointListEffect();
  virtual ~PointListEffect();
  PointListEffect(const PointListEffect&) = delete;
  PointListEffect& operator=(const PointListEffect&) = delete;

  // Lets go of what the effect holds for drawing; the object stays usable
  // until it is deleted.
  virtual void release();
  // The effect's drawing mode (the capture zone's glow asks for 5).
  virtual void set_mode(int32_t mode);

  // Points added once the list is closed are ignored.
  void add_point(const Vec4& point, float size);
  void close();
  void attach_image(const char* name, float width, float height);

  Mat44 placement{};
  float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  uint8_t enabled = 0;

  std::vector<EffectPoint> points;
  std::vector<EffectImage> images;
  bool closed = false;
  bool released = false;
  int32_t mode = 0;
};

}  // namespace vantor
