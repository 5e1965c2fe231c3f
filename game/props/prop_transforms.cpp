// The prop's placement matrices: its two scale-rotation-position blocks and
// the frame of the entity it is attached to.
#include <cmath>

#include "core/bases/shaped_kind.h"
#include "entities/world/world_object.h"
#include "game/props/script_prop.h"

namespace vantor {

namespace {

// Rx(a) x Ry(b) x Rz(c) in the row-vector convention, each two-term
// element one fused multiply-add.
void rotation_rows(Mat44* m, const Vec4& r) {
  const float sa = float(std::sin(double(r.x))), ca = float(std::cos(double(r.x)));
  const float sb = float(std::sin(double(r.y))), cb = float(std::cos(double(r.y)));
  const float sc = float(std::sin(double(r.z))), cc = float(std::cos(double(r.z)));
  const float sbsa = sb * sa, sbca = sb * ca;
  float(&o)[4][4] = m->m;
  o[0][0] = cb * cc;
  o[0][1] = cb * sc;
  o[0][2] = -sb;
  o[0][3] = 0.0f;
  o[1][0] = std::fma(sbsa, cc, -(sc * ca));
  o[1][1] = std::fma(sbsa, sc, ca * cc);
  o[1][2] = cb * sa;
  o[1][3] = 0.0f;
  o[2][0] = std::fma(sbca, cc, sc * sa);
  o[2][1] = std::fma(sbca, sc, -(sa * cc));
  o[2][2] = cb * ca;
  o[2][3] = 0.0f;
}

}  // namespace

Mat44* srt_matrix_rigid(Mat44* out, const SrtBlock* block) {
  mat44_identity(out);
  rotation_rows(out, block->rotation);
  out->m[3][0] = block->position.x;
  out->m[3][1] = block->position.y;
  out->m[3][2] = block->position.z;
  out->m[3][3] = 1.0f;
  return out;
}

Mat44* srt_matrix(Mat44* out, const SrtBlock* block) {
  srt_matrix_rigid(out, block);
  const float s[3] = {block->scale.x, block->scale.y, block->scale.z};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) out->m[r][c] *= s[r];
  return out;
}

Mat44* prop_attach_frame(Mat44* out, const ScriptProp* prop) {
  // Without a field (between plays, or before the field is built) there is
  // no surface to align with: the world placement stands, as the drawing
  // does for a variant prop.
  ShapedKind* field = play_field_shape.get();
  if (!prop->parent || !field) return srt_matrix_rigid(out, &prop->attach_offset);
  const WorldObject* e = prop->parent;
  Vec4 n;
  int32_t hint = -1;
  field->surface_normal_at(&n, &e->position, &hint);
  const Vec4& d = e->direction;
  Mat44 g;
  g.m[0][0] = d.x;
  g.m[0][1] = d.y;
  g.m[0][2] = d.z;
  g.m[0][3] = d.w;
  Vec4 side{std::fma(n.y, d.z, -(n.z * d.y)), std::fma(n.z, d.x, -(n.x * d.z)), std::fma(n.x, d.y, -(n.y * d.x)),
            0.0f};
  vec4_normalize(&side);
  g.m[1][0] = side.x;
  g.m[1][1] = side.y;
  g.m[1][2] = side.z;
  g.m[1][3] = side.w;
  g.m[2][0] = n.x;
  g.m[2][1] = n.y;
  g.m[2][2] = n.z;
  g.m[2][3] = n.w;
  g.m[3][0] = g.m[3][1] = g.m[3][2] = 0.0f;
  g.m[3][3] = 1.0f;
  Mat44 local;
  srt_matrix_rigid(&local, &prop->attach_offset);
  matrix_multiply(out, &local, &g);
  out->m[3][0] = e->position.x;
  out->m[3][1] = e->position.y;
  out->m[3][2] = e->position.z;
  out->m[3][3] = e->position.w;
  return out;
}

}  // namespace vantor
