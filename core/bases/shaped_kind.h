// The base of every play-field shape kind and the records that lower layers
// read of a field: its kind definition, its mesh points, links and cells and
// its outline edges. The kind classes, the factory, the definition lookup and
// the bodies the kinds share live with the shapes.
#pragma once

#include <cstdint>
#include <vector>

#include "core/bases/data_handle.h"
#include "platform/maths/shape_part_record.h"
#include "platform/maths/vector_math.h"

namespace vantor {

struct SimMesh;

// One entry of a definition's start-point lists.
struct KindStartPoint {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

// Floats of a definition's own values area that the kinds read.
inline constexpr int kKindValueCount = 6;

// One play-field definition of the loaded kind definition table, in memory
// as the loader fills it (the file has its own big-endian layout). Each start
// list is a loaded array: the pointer and its count as the loader writes them.
struct KindDefinition {
  uint32_t kind = 0;  // 1 to 18 pick a class, anything else the default one
  const char* name = nullptr;
  // Non-zero: the effect quads over a field of this definition draw without
  // the depth test.
  uint8_t effects_depth_off = 0;
  // The field mesh's depth fade (two pairs, the first of each taken past
  // the camera's pass word).
  float mesh_fade[4] = {};
  // Non-zero: the kind is two-sided: the field mesh draws its faces without
  // culling and the shape preview writes every face from both sides.
  uint8_t double_sided = 0;
  const KindStartPoint* start_points = nullptr;
  int32_t start_point_count = 0;
  const KindStartPoint* alt_start_points = nullptr;
  int32_t alt_start_point_count = 0;
  // Past the whole second array as the loader writes it.
  alignas(alignof(void*)) float scale = 0.0f;
  float param_vector[3] = {};
  float param_scalar = 0.0f;
  DataHandle data_handle;
  // The field's own wave definitions (GridWaveDef handles) for its first
  // and second wave, each a loaded array.
  const DataHandle* first_list = nullptr;
  int32_t first_count = 0;
  const DataHandle* second_list = nullptr;
  int32_t second_count = 0;
  // Three texts of the definition; no shape code reads them.
  const char* texts[3] = {};
  // The kind's own dimensions, in the order the kind reads them.
  float kind_values[kKindValueCount] = {};
};

// A link between two neighbouring mesh points. Builders write point_a, point_b
// and line_phase; the two factors belong to the mesh passes.
struct ShapeLinkRecord {
  ShapePartRecord* point_a = nullptr;
  ShapePartRecord* point_b = nullptr;
  float width_factor = 0.0f;   // the ribbon's width
  float second_factor = 0.0f;
  // Grid line index mod mesh_block_size, or -1; the ribbon's colour index.
  int32_t line_phase = 0;
};

// One grid quadrilateral, its corners in turn around it; a triangle repeats
// a corner.
struct ShapeQuadRecord {
  ShapePartRecord* corner0 = nullptr;
  ShapePartRecord* corner1 = nullptr;
  ShapePartRecord* corner2 = nullptr;
  ShapePartRecord* corner3 = nullptr;
};

// One mesh triangle, its corners in the order the builder gives them. Only
// the scene sphere fills a triangle array.
struct ShapeTriangleRecord {
  ShapePartRecord* corner0 = nullptr;
  ShapePartRecord* corner1 = nullptr;
  ShapePartRecord* corner2 = nullptr;
};

// The play field's shape-definition record (its render block): colour block
// A, colour block B and the node style block, each behind its handle.
struct FieldRenderBlock {
  DataHandle colour_a;
  DataHandle colour_b;
  DataHandle node_style;
};

// One boundary edge: its ends (w = 1) and the surface normal along it (w = 0).
struct ShapeEdgeRecord {
  Vec4 start;
  Vec4 end;
  Vec4 normal;
};

// Mesh lines per grid cell of the nominal spacing; at most 4 (the line pass
// has that many line styles), and no code writes it.
inline constexpr int32_t kMeshBlockSize = 4;
extern int32_t mesh_block_size;
// 1 / mesh_block_size as a float, set before main.
extern float mesh_block_size_inv;
// Sets both, as the static initialiser does (tests try other values).
void mesh_block_size_set(int32_t subdivision);

// A field's four colours, c0 to c3.
struct ShapeColourSet {
  Vec4 colours[4];
};

// The play-field shape object. The ten virtual operations after the
// destructor are the field's whole interface; vectors run over four
// components, positions carry w = 1 and directions w = 0. A hint is the
// caller's word (one per moving body, -1 for none): kinds made of surface
// parts keep the index of the part that answered there, others ignore it.
class ShapedKind : public ShapeVectorSource {
  static uint32_t shape_serial_next();

 public:
  ShapedKind() = default;
  ShapedKind(const ShapedKind&) = delete;
  ShapedKind& operator=(const ShapedKind&) = delete;
  // Every kind's destructor ends with the shapes' kind_base_destroy.
  ~ShapedKind() override = default;

  // The kind word; the base answers kBaseKind.
  virtual int32_t get_kind() const;
  // Unit outward normal at (or nearest to) the point, w = 0. Every kind
  // answers from the point, the hint and what it was built with alone, and
  // leaves a hint it has answered with as it is: the same question twice
  // gives the same bits (callers keep an answer on that ground).
  virtual Vec4* surface_normal_at(Vec4* out, const Vec4* point, int32_t* hint) = 0;
  // Puts the position on the surface (height above it where the kind uses
  // one), makes the direction tangent and unit and turns the velocity into
  // the tangent plane keeping its length.
  // The fourth argument is read by no kind.
  virtual void place_on_surface(Vec4* position, Vec4* direction, Vec4* velocity, const void* unused, int32_t* hint,
                                float height) = 0;
  // Keeps a circle of the radius inside the boundary: 1 when it touched it
  // (position moved back, wall normal written), else 0. On 0 the position
  // is unchanged and the normal may be zeroed.
  virtual int32_t keep_disc_inside(Vec4* position, Vec4* wall_normal, int32_t* hint, float radius) = 0;
  // False for a closed surface: its keep_disc_inside answers 0 for every
  // circle and writes nothing, so a caller may leave the question out.
  virtual bool flag_query() const;
  // A random point of the field from game_random: main thread only.
  virtual Vec4* random_point(Vec4* out) = 0;
  // Appends the field's boundary edges; the caller clears the list.
  virtual void append_edge_records(std::vector<ShapeEdgeRecord>& list) = 0;
  // Builds the field's mesh into arrays the caller owns from then on (links
  // and cells point into the record array). The triangle outputs are the
  // scene sphere's; option asks for a kind's optional parts. A grid too
  // small writes none of the outputs.
  virtual void build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord** triangles,
                          ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t* triangle_count,
                          int32_t* cell_count, bool option) = 0;
  // The kind's own start point for an index outside points.
  virtual Vec4* default_point(Vec4* out, int32_t index) = 0;
  // Removes the vector's component along the normal at the point and
  // normalises the rest; answers the rest's length before normalising.
  virtual float make_tangent(const Vec4* point, Vec4* vector, int32_t* hint) = 0;
  // Does nothing, in every kind.
  virtual void kind_noop() {}

  // The last colour of the colour set (c3), white without one.
  virtual Vec4* shape_last_colour_get(Vec4* out) const;
  // place_on_surface, then surface_normal_at at the settled position with the hint
  // it left, into `normal` (distinct from the other three). The base makes
  // the two calls; a kind may answer both from one search, with the same bits.
  // True where the kind knows the settle asked again at the position and
  // with the hint it left (at any height) would leave position, hint and
  // normal as they are: settle_unmoved then answers it. The base never does.
  virtual bool settle_with_normal(Vec4* position, Vec4* direction, Vec4* velocity, float height, int32_t* hint,
                                  Vec4* normal);
  // That settle asked again, given the normal it wrote: only the direction
  // and velocity change. False where the kind has no such answer (the base)
  // and nothing was written.
  virtual bool settle_unmoved(Vec4* direction, Vec4* velocity, const Vec4* normal);

  // What orientation_from_direction asks: the normal, with the hint word it
  // is handed (a fresh -1 when it has none).
  void shape_vector(Vec4* out, const Vec4* position, void* extra) final;

  // One number per shape made, never 0 and never reused: tells a shape from
  // a later one that took its address.
  const uint32_t shape_serial = shape_serial_next();
  SimMesh* sim_object = nullptr;  // the field's simulated mesh, attached later
  Vec4 bounds;                     // half extents x, y, z (the camera's half size)
  Vec4 param_vector;               // the definition's vector (the camera's view margins)
  std::vector<Vec4> start_points;  // the definition's start points, w = 1
  float def_scale = 0.0f;          // the definition's scale times the kinds' scale factor
  float param_scalar = 0.0f;       // the definition's value (the camera's start roll)
  void* data_block = nullptr;      // the definition's data handle resolved, or null
  const KindDefinition* definition = nullptr;
  const ShapeColourSet* colour_set = nullptr;  // the field's colours, or none
};

// The field colour of an index: -1 the zero vector, 0 c0, 1 and 3 c2, 2 c1;
// white for any other index or a shape without a colour set.
Vec4* shape_colour_get(Vec4* out, const ShapedKind* shape, int32_t index);

// The base class's kind word, for classes without their own.
inline constexpr int32_t kBaseKind = 0;

// The shape of the current play field (null when there is none). Assigning
// it registers the same shape with the platform layer, so the orientation
// helper and every reader of the field ask one object.
class PlayFieldShapeSlot {
 public:
  PlayFieldShapeSlot() = default;
  PlayFieldShapeSlot(const PlayFieldShapeSlot&) = delete;
  PlayFieldShapeSlot& operator=(const PlayFieldShapeSlot&) = delete;
  PlayFieldShapeSlot& operator=(ShapedKind* shape);
  operator ShapedKind*() const { return shape_; }
  ShapedKind* operator->() const { return shape_; }
  ShapedKind* get() const { return shape_; }

 private:
  ShapedKind* shape_ = nullptr;
};
extern PlayFieldShapeSlot play_field_shape;

// points[index] inside the stored points, else the shape's default_point.
Vec4* kind_point_get(Vec4* out, ShapedKind* shape, int32_t index);

}  // namespace vantor
