// A prop's visible side, once per drawn frame: its look from its state
// words, its world matrix (widened by a capsule field's waist profile when
// it asks for it), its effect advanced and its triangles into the batches.
#include <cmath>

#include "core/bases/shaped_kind.h"
#include "game/props/constants.h"
#include "game/props/script_prop.h"
#include "platform/maths/grid_wave.h"
#include "render/batches/line_appenders.h"
#include "render/batches/shape_drawing.h"
#include "render/passes/falloff_slots.h"
#include "render/sim/sim_mesh.h"
#include "shapes/kinds/shaped_kind6.h"

namespace vantor {

namespace pc = prop_constants;

namespace {

// The capsule's waist profile at the prop's depth: its radius there over
// the tube's own radius.
float prop_tube_profile(const ShapedKind6* field, float z) {
  // Cosine blend from the waist radius at z = 0 to the tube's own radius at |z| = H. Beyond H the
  // depth is folded back, so the waist repeats: with H = 10, z = 15 gives u = -5 or 5 in size,
  // theta = pi/2 and w = 0.5, halfway between the two radii.
  const float H = field->waist_half_width;
  const float r_base = field->radius, r_blend = field->waist_radius;
  const float u = std::fabs(z) <= H ? z : 2.0f * H - std::fabs(z);
  const float d = std::fabs(u) < H ? std::fabs(u) : H;
  const float theta = (d / H) * pc::kProfileAngleScale;
  const float c = float(std::cos(double(theta)));
  const float w = (c + 1.0f) * pc::kProfileBlendScale;
  const float r = std::fma(1.0f - w, r_base, w * r_blend);
  return r / r_base;
}

}  // namespace

void prop_draw(ScriptProp* p) {
  const Vec4& s = p->shape_transform.scale;
  // A negative scale component also counts as too small. The return comes before the update, so
  // the effect is not advanced on such a frame.
  if (s.x < pc::kMinPropScale || s.y < pc::kMinPropScale || s.z < pc::kMinPropScale) {
    if (p->sim_object) p->sim_object->enabled = p->sim_object->enabled2 = 0;
    return;
  }
  int32_t m = p->mode;
  uint8_t l = p->lit;
  if (p->override_state == 1) {
    m = 1;
    l = 1;
  } else if (p->override_state == 2) {
    m = 2;
  }
  SimMesh* effect = p->sim_object;
  if (effect && effect->element_count > 0 && effect->elements[0].desc)
    effect->elements[0].desc->wander_angle_scale = l ? pc::kLitEffectRate : 1.0f;

  float r = 1.0f, g = 1.0f, b = 1.0f;
  // As unsigned, a negative mode becomes a large value and matches no branch, so visible keeps its
  // last value. Mode 2 and unknown modes also leave current_style alone.
  const uint32_t um = uint32_t(m);
  if (um == 0) p->visible = 1;
  else if (um == 1) p->visible = p->blink_on;
  else if (um == 2) p->visible = 0;
  if (um <= 1) {
    const Vec4& style = p->style_vectors[l ? 4 : 0];
    const Vec4& colour = p->style_vectors[l ? 6 : 2];
    p->current_style = style;
    r = colour.x;
    g = colour.y;
    b = colour.z;
  }
  float a = pc::kLineAlpha;
  // Override 1 has already forced the blinking, lit look above; what this adds is the alpha, taken
  // from the colour's w in place of kLineAlpha.
  if (p->override_state == 1) {
    p->current_style = p->style_vectors[4];
    const Vec4& colour = p->style_vectors[6];
    r = colour.x;
    g = colour.y;
    b = colour.z;
    a = colour.w;
  }

  Mat44 world, frame, shape;
  // The waist factor is applied to a copy, since scaling the prop's own transform would compound
  // on every frame. The kind test must precede the cast to ShapedKind6.
  SrtBlock placed = p->shape_transform;
  if (p->variant) {
    ShapedKind* field = play_field_shape.get();
    if (field && field->get_kind() == 6) {
      const float k = prop_tube_profile(static_cast<const ShapedKind6*>(field), placed.position.z);
      placed.scale.x *= k;
      placed.scale.y *= k;
    }
  }
  srt_matrix(&shape, &placed);
  prop_attach_frame(&frame, p);
  matrix_multiply(&world, &shape, &frame);

  // The update runs even while the blink hides the prop, so the effect keeps its pace. Visibility,
  // matrix and scale are set first so that it works with this frame's values.
  if (effect) {
    effect->enabled = p->visible;
    effect->enabled2 = 1;
    matrix_copy(&effect->world_matrix, &world);
    effect->scale = p->current_style;
    sim_geometry_update(effect, 0, frame_step_get());
  }

  if (!p->visible) return;
  const GridWave* source = active_falloff_record;
  const bool fades = source && source->active != 0 && (source->mode == 0 || source->mode == 1);
  const float unit[4] = {1.0f, 1.0f, 1.0f, 0.0f};
  for (size_t i = 0; i < p->triangles.size(); ++i) {
    const PropTriangle& t = p->triangles[i];
    Vec4 corners[3];
    for (int k = 0; k < 3; ++k) vec4_transform_mat4(&corners[k], &p->vertices[t.index[k]], &world);
    // The fade is sampled at the first corner only and holds for the whole triangle: a factor of
    // 0.5 with the plain alpha 0.85 gives 0.425.
    const float fade = fades ? grid_wave_factor(source, &corners[0]) : 1.0f;
    const float colour[4] = {r, g, b, fade * a};
    const Vec4 plane{t.normal[0], t.normal[1], t.normal[2], t.offset};
    // The request points at locals of this pass, so its pointers must not be used after the pass
    // ends. The plane stays in mesh space, with the world matrix passed beside it.
    TriangleRequest request;
    request.corner0 = &corners[0].x;
    request.corner1 = &corners[1].x;
    request.corner2 = &corners[2].x;
    request.scale = unit;
    request.frame = &world;
    request.tint = colour;
    request.normal = &plane;
    request.size = 1.0f;
    request.param_a = pc::kDescConstA;
    request.param_b = pc::kDescConstB;
    batch_add_triangle(request);
  }
}

}  // namespace vantor
