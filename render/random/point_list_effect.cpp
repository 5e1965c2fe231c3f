#include "render/random/point_list_effect.h"

namespace vantor {

// pending: the effect is laid out and coloured but nothing draws it yet;
// the randomised set-ups' drawing gives it its picture.
PointListEffect::PointListEffect() = default;
PointListEffect::~PointListEffect() = default;

void PointListEffect::release() {
  released = true;
  images.clear();
}

void PointListEffect::set_mode(int32_t m) { mode = m; }

void PointListEffect::add_point(const Vec4& point, float size) {
  if (closed) return;
  points.push_back(EffectPoint{point, size});
}

void PointListEffect::close() { closed = true; }

void PointListEffect::attach_image(const char* name, float width, float height) {
  images.push_back(EffectImage{name ? name : "", width, height});
}

}  // namespace vantor
