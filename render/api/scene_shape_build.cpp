/*
 * Fills the shared field_mesh from a temporary shape and works out its point normals. The shape
 * comes from the installed maker; its points and links are copied, the pointers in links,
 * triangles and quads are moved over to the copies, and only then is the shape deleted. Each point
 * is then shifted at random, and the normals are computed from the shifted positions. The last
 * step writes the vertex buffers, so it depends on the positions and normals both being final.
 */
#include "render/api/scene_shape_build.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "core/bases/shaped_kind.h"
#include "platform/maths/random.h"
#include "platform/maths/vec4_ops.h"
#include "render/api/constants.h"
#include "render/play/play_source.h"
#include "render/resources/constants.h"
#include "render/resources/field_mesh.h"
#include "render/resources/scene_params.h"

namespace vantor {

namespace rac = render_api_constants;
namespace rsc = resource_constants;

float scene_mesh_detail = 0.0f;

namespace {

SceneShapeMaker g_maker = nullptr;

// One point's working record: the faces' normals at its corners.
struct VertexNormalList {
  // Points into field_mesh.points, so a record is valid only as long as that array stays in place.
  ShapePartRecord* vertex = nullptr;
  std::vector<uint32_t> words;
  std::vector<Vec4> face_normals;
};

void normalise_xyz(Vec4* v) {
  const float length = std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z);
  // A vector no longer than the epsilon is left unscaled, which avoids a division by zero: a zero
  // vector stays zero.
  if (length > rac::kNormaliseEpsilon) {
    v->x = v->x / length;
    v->y = v->y / length;
    v->z = v->z / length;
  }
}

// (u x v) over x, y and z, w 0, normalised under the epsilon rule.
Vec4 face_normal(const Vec4& u, const Vec4& v) {
  // Parallel edges give a zero vector here, so a collapsed face adds nothing to its corners'
  // normals.
  Vec4 n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x, 0.0f};
  normalise_xyz(&n);
  return n;
}

// The index of a point of the mesh, or -1 for a pointer outside it.
int64_t point_index(const ShapePartRecord* p) {
  if (!p || !field_mesh.points) return -1;
  const int64_t i = p - field_mesh.points;
  return i >= 0 && i < field_mesh.point_count ? i : -1;
}

// Keeps the offset and changes the array: from + 7 becomes to + 7. A null pointer, or one outside
// the first count entries, becomes null.
ShapePartRecord* remap(ShapePartRecord* p, const ShapePartRecord* from, ShapePartRecord* to, int32_t count) {
  if (!p || !from) return nullptr;
  const int64_t i = p - from;
  return i >= 0 && i < count ? to + i : nullptr;
}

// Takes the shape's points and links into arrays of the field mesh, and
// points the links and cells at the copies.
bool take_mesh(ShapePartRecord* points, ShapeLinkRecord* links, ShapeQuadRecord* quads_before) {
  const int32_t pc = field_mesh.point_count, lc = std::max(field_mesh.link_count, 0);
  // The count is held at 0 or more, because a negative one would become an enormous size.
  auto* own_points = new (std::nothrow) ShapePartRecord[size_t(std::max(pc, 0))];
  auto* own_links = new (std::nothrow) ShapeLinkRecord[size_t(lc)];
  // Either allocation may have failed alone. Deleting a null pointer does nothing, so both can be
  // passed on, and field_mesh has not been changed yet.
  if (!own_points || !own_links) {
    delete[] own_points;
    delete[] own_links;
    return false;
  }
  for (int32_t i = 0; i < pc; ++i) own_points[i] = points[i];
  for (int32_t i = 0; i < lc; ++i) {
    own_links[i] = links[i];
    own_links[i].point_a = remap(links[i].point_a, points, own_points, pc);
    own_links[i].point_b = remap(links[i].point_b, points, own_points, pc);
  }
  // The triangle records are edited in place. Their corners still point at the shape's own points,
  // which the caller gives up as soon as this function returns.
  for (int32_t i = 0; field_mesh.triangles && i < field_mesh.triangle_count; ++i) {
    ShapeTriangleRecord& t = field_mesh.triangles[i];
    t.corner0 = remap(t.corner0, points, own_points, pc);
    t.corner1 = remap(t.corner1, points, own_points, pc);
    t.corner2 = remap(t.corner2, points, own_points, pc);
  }
  // Cells only the shape wrote (a sphere writes none).
  if (field_mesh.quads && field_mesh.quads != quads_before)
    for (int32_t i = 0; i < field_mesh.quad_count; ++i) {
      ShapeQuadRecord& c = field_mesh.quads[i];
      c.corner0 = remap(c.corner0, points, own_points, pc);
      c.corner1 = remap(c.corner1, points, own_points, pc);
      c.corner2 = remap(c.corner2, points, own_points, pc);
      c.corner3 = remap(c.corner3, points, own_points, pc);
    }
  field_mesh.points = own_points;
  field_mesh.links = own_links;
  return true;
}

}  // namespace

void scene_shape_maker_set(SceneShapeMaker make) { g_maker = make; }

void scene_shape_mesh_build(FieldMeshOwner* owner) {
  const FieldMeshStyle* style = field_mesh_style_get();
  if (!style || !g_maker) return;
  // A detail below the threshold takes the low level; one equal to it already takes the high
  // level.
  const int32_t level =
      scene_mesh_detail < rac::kShapeDetailThreshold ? rac::kSceneShapeDetailLow : rac::kSceneShapeDetailHigh;
  ShapedKind* shape = g_maker(level, style->size);
  if (!shape) return;
  FieldMesh& m = field_mesh;
  // Kept so that take_mesh can tell a quad array written by build_mesh from one that was there
  // before, whose corners do not refer to this shape's points.
  ShapeQuadRecord* quads_before = m.quads;
  ShapePartRecord* points = nullptr;
  ShapeLinkRecord* links = nullptr;
  m.points = nullptr;
  m.links = nullptr;
  m.point_count = m.link_count = 0;
  shape->build_mesh(&points, &links, &m.triangles, &m.quads, &m.point_count, &m.link_count, &m.triangle_count,
                    &m.quad_count, false);
  const bool taken = points ? take_mesh(points, links, quads_before) : false;
  // Must follow take_mesh, which reads the point and link storage that the shape keeps.
  delete shape;
  if (!taken) {
    m.point_count = m.link_count = 0;
    m.points = nullptr;
    m.links = nullptr;
  }

  if (m.link_count > 0) field_mesh_line_buffer_create(owner);
  if (m.triangle_count > 0)
    vertex_buffer_holder_recreate(&field_mesh_triangle_buffer, m.triangle_count * rsc::kCellBytes, rsc::kCellFormat,
                                  rsc::kMeshBufferKind);
  if (m.quad_count > 0)
    vertex_buffer_holder_recreate(&field_mesh_quad_buffer, m.quad_count * rsc::kCellBytes, rsc::kCellFormat,
                                  rsc::kMeshBufferKind);

  std::vector<VertexNormalList> records;
  records.reserve(size_t(std::max(m.point_count, 0)));
  const float jitter = style->jitter_a * style->jitter_b;
  RandomMt19937* random = &game_random();
  Mat44 tilt;
  const Vec4 up{0.0f, 1.0f, 0.0f, 0.0f};
  rotation_from_axis_angle(&tilt, &up, rac::kShapeTiltAngle);
  const bool in_play = render_play_source().play_phase_is_running(0) != 0;
  for (int32_t i = 0; i < m.point_count; ++i) {
    ShapePartRecord& p = m.points[i];
    float s[3];
    // Each point uses four draws from the game's shared generator: three here and one for k below.
    // Adding, dropping or reordering draws changes what later users of the generator receive. A
    // raw draw of 0 gives -1.
    for (float& v : s) v = float(mt19937_next(random)) * rac::kSignedDrawScale - 1.0f;
    if (m.triangle_count >= 1) {
      // With triangles present, the starting normal is the direction from the origin to the
      // unshifted point: (0, 3, 4) has length 5 and gives (0, 0.6, 0.8). Without triangles the
      // normal from the shape is used.
      p.normal = p.position;
      normalise_xyz(&p.normal);
    }
    p.position.x += jitter * s[0];
    p.position.y += jitter * s[1];
    p.position.z += jitter * s[2];
    p.position.w = 0.0f;
    // Outside running play the point is also turned about the y axis by the fixed tilt angle.
    if (!in_play) {
      Vec4 turned;
      vec4_transform_mat4(&turned, &p.position, &tilt);
      p.position = turned;
    }
    // The distance the point is pushed along its starting normal. With a size of 10, a depth of
    // 0.2 and a scaled draw of 0.5, k is 1.
    const float k = style->size * (style->depth * (rac::kUnitDrawScale * float(mt19937_next(random))));
    p.position.x += k * p.normal.x;
    p.position.y += k * p.normal.y;
    p.position.z += k * p.normal.z;
    p.position.w += k * p.normal.w;
    // One record is added per point in array order, so records[i] belongs to m.points[i].
    // corner_normal depends on that match.
    records.push_back(VertexNormalList{&p, {}, {}});
  }
  for (int32_t i = 0; i < m.point_count; ++i) m.points[i].tag = uint32_t(i);

  // Stores the unit vector of (b - k) x (a - k) with point k. For k at the origin, a = (1, 0, 0)
  // and b = (0, 1, 0) it is (0, 0, -1), so swapping a and b flips the normal. If one of the three
  // points lies outside the mesh, the corner is skipped.
  auto corner_normal = [&](ShapePartRecord* k, ShapePartRecord* a, ShapePartRecord* b) {
    const int64_t i = point_index(k);
    if (i < 0 || point_index(a) < 0 || point_index(b) < 0) return;
    records[size_t(i)].face_normals.push_back(
        face_normal(v4_sub(b->position, k->position), v4_sub(a->position, k->position)));
  };
  // Needs its own pass after the point loop, since a corner's normal reads the final positions of
  // its neighbours.
  for (int32_t i = 0; m.triangles && i < m.triangle_count; ++i) {
    ShapeTriangleRecord& t = m.triangles[i];
    corner_normal(t.corner0, t.corner1, t.corner2);
    corner_normal(t.corner1, t.corner2, t.corner0);
    corner_normal(t.corner2, t.corner0, t.corner1);
  }
  for (int32_t i = 0; m.quads && i < m.quad_count; ++i) {
    ShapeQuadRecord& c = m.quads[i];
    ShapePartRecord* q[4] = {c.corner0, c.corner1, c.corner2, c.corner3};
    // n = (next - k) x (prev - k).
    for (int k = 0; k < 4; ++k) corner_normal(q[k], q[(k + 3) % 4], q[(k + 1) % 4]);
  }
  for (VertexNormalList& r : records) {
    Vec4 sum{};
    // The normals all have unit length or are zero, so a large face counts no more than a small
    // one. Faces facing (1, 0, 0) and (0, 1, 0) give about (0.71, 0.71, 0). A point without faces
    // ends up with a zero normal, which replaces the one used for the push.
    for (const Vec4& n : r.face_normals) {
      sum.x += n.x;
      sum.y += n.y;
      sum.z += n.z;
    }
    normalise_xyz(&sum);
    r.vertex->normal = Vec4{sum.x, sum.y, sum.z, 0.0f};
  }
  // The new buffers are written at once, whatever the refill setting says.
  field_mesh_fill(owner, true);
}

}  // namespace vantor
