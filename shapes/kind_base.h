// What every shape kind class shares beyond the base class: the common
// construction and teardown, the edge-record append, the grid lookup of the
// box-grid builders, and the operation bodies that several kinds have in the
// same form (flat, curved, closed and table forms).
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "core/bases/shaped_kind.h"

namespace vantor {

// Sine and cosine of the float angle taken in double and rounded back, as
// every kind takes them.
inline float shape_cos(float angle) { return float(std::cos(double(angle))); }
inline float shape_sin(float angle) { return float(std::sin(double(angle))); }

// The scaled definition value every kind constructor stores in def_scale.
float kind_definition_scale(const KindDefinition* definition);

// The definition's name for the log (the default text when it has none).
const char* kind_definition_name(const KindDefinition* definition);
// The 32-bit word of a kind value as the file stored it, for the kinds
// that keep a count, a flag or a word there instead of a float.
uint32_t kind_value_word(const KindDefinition* definition, int32_t index);
// A dimension a kind divides by: a positive number as it is; anything else
// is refused with a log line naming the definition, the dimension and the
// value, and the kind plays with kDimensionFloor.
float kind_dimension_positive(const char* name, const char* dimension, float value);

// The base part of every kind's teardown, run last by each kind class's
// destructor: the simulated mesh goes back to the simulation (its answer is
// kept) and the start points' storage is freed. Never frees the shape.
void kind_base_destroy(ShapedKind* shape);
// Destroys a shape through its destructor chain and frees it when bit 0 of
// the flags is set (owners pass 1; with 0 the storage stays the caller's).
void kind_base_delete(ShapedKind* shape, uint32_t flags);

// Appends a copy of the record, also when it lies inside the list itself.
void edge_record_push_back(std::vector<ShapeEdgeRecord>& list, const ShapeEdgeRecord* record);

// The box-grid builders' map from grid cells to the points they made.
using U64Map = std::map<uint64_t, ShapePartRecord*>;
// The key of cell (i, j, k): i + nx * (j + ny * k) in wrapping 32-bit
// arithmetic, widened with its sign.
uint64_t mesh_grid_key(int32_t nx, int32_t ny, int32_t i, int32_t j, int32_t k);
// The point registered for the cell, or null.
ShapePartRecord* mesh_grid_find(int32_t nx, int32_t ny, int32_t i, int32_t j, int32_t k, const U64Map* map);

// A box-lattice mesh: a lattice over the six faces of the box of the half
// extents, each lattice point placed on the kind's surface by `place` (which
// writes the record's position and normal from the lattice point,
// w 0), every point shared by two or three faces made once (by the first
// face in the order -z, +z, -y, +y, -x, +x that reaches it), every lattice
// edge of the box surface linked once and every lattice square a cell
// running clockwise seen from outside.
struct BoxLattice {
  const ShapedKind* shape = nullptr;
  int32_t kind = 0;             // the kind word, for the log
  float extent[3] = {};         // Ex, Ey, Ez
  float spacing = 0.0f;         // the wanted distance between points
  float span = 0.0f;            // half extents a lattice axis covers
  float scale = 1.0f;           // on every coordinate
  int32_t* counts[3] = {};      // the kind's points per axis, written first
  void (*place)(const ShapedKind* shape, ShapePartRecord* record, const Vec4& point) = nullptr;
};
// The point of grid cell (i, j, k) (the key from the lattice's stored x and
// y counts): when the map has none, the cursor's record placed from the
// position and entered under the key, and the cursor one past it; else the
// cursor as it was.
ShapePartRecord* mesh_grid_add_point(const BoxLattice& lattice, const Vec4& position, int32_t i, int32_t j, int32_t k,
                                     U64Map* map, ShapePartRecord* cursor);
// Points per axis mesh_block_size * ceil(span * extent / spacing /
// mesh_block_size), stored at once; then, when every count is at least 2 and
// the mesh fits the limits, the three arrays are handed out. A build that is
// refused logs why and writes no output.
void box_lattice_build(const BoxLattice& lattice, ShapePartRecord** records, ShapeLinkRecord** links,
                       ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t* cell_count);

// The flat kinds' base: their surface is z = 0 facing +z, so its queries are
// the same for every one of them.
class FlatShapedKind : public ShapedKind {
 public:
  // The normal, whatever the point.
  Vec4* surface_normal_at(Vec4* out, const Vec4* point, int32_t* hint) override;
  // Position at the height, direction made planar and unit, and the velocity
  // made planar keeping its former length.
  void place_on_surface(Vec4* position, Vec4* direction, Vec4* velocity, const void* unused, int32_t* hint,
                        float height) override;
  // The vector made planar and unit.
  float make_tangent(const Vec4* point, Vec4* vector, int32_t* hint) override;
};

// The closed kinds' base: a surface with no border, so no circle is ever
// kept in and there is no outline.
class ClosedShapedKind : public ShapedKind {
 public:
  // Never touches, writes nothing.
  int32_t keep_disc_inside(Vec4* position, Vec4* wall_normal, int32_t* hint, float radius) override;
  bool flag_query() const override { return false; }
  // Appends nothing.
  void append_edge_records(std::vector<ShapeEdgeRecord>& list) override;
};
// The through-the-normal form (curved kinds): the vector less its component
// along the shape's own normal at the point, then normalised with
// `normalise` (vec4_normalize, or another normaliser a kind names).
float make_tangent(ShapedKind* shape, const Vec4* point, Vec4* vector, int32_t* hint,
                  float (*normalise)(Vec4*) = nullptr);
// The same with the normal given (kinds that find it without the virtual).
float make_tangent(const Vec4* normal, Vec4* vector, float (*normalise)(Vec4*) = nullptr);
// A velocity turned into the plane of the unit normal keeping its length:
// its length first, then its part along the normal removed, normalised
// (vec4_normalize_eps: too short becomes zero) and scaled back.
void turn_into_tangent_plane(const Vec4* normal, Vec4* velocity);
// The point put on the shape's surface (at no height), as its settle puts
// a body there; a fresh hint.
Vec4 settled_on_surface(ShapedKind* shape, Vec4 point);
// The direction made tangent at the unit normal and unit (vec4_normalize),
// and the velocity turned into the tangent plane keeping its length: what
// every curved kind's settle does once its position is on the surface.
void settle_tangents(const Vec4* normal, Vec4* direction, Vec4* velocity);
// A point of the box of the half extents for a solid's random point: three
// signed fractions drawn from game_random give z, then y, then x (w 1).
Vec4 random_box_point(float half_x, float half_y, float half_z);
// Table form: every index of the flat start table gives the one start place
// (B, B, 0, 1); any other index gives (0, 0, 0, other_w).
Vec4* table_default_point(Vec4* out, int32_t index, float other_w = 0.0f);

// The nine-place start tables of A and B (start_offset_a, start_offset_b):
// index 0 and any index outside 1 to 8 (negative ones too) give (0, 0); 1
// (A, 0), 2 (B, 0), 3 (0, A), 4 (0, B), 6 (B, A), 7 (A, B); the solids'
// table has (B, B) at 5 and (A, A) at 8, the discs' table the other way round.
enum StartTable { kSolidStartTable, kDiscStartTable };
// The place's x and y in x and y of the result, z and w 0.
Vec4 start_table_place(int32_t index, StartTable table);
// The flat disc kinds' random point: the first draw gives the distance (its
// square root, so the points spread evenly over the disc of the radius),
// the second the angle over the turn; z 0, w 1.
Vec4* disc_random_point(Vec4* out, float radius, float turn);
// The flat disc kinds' start point (kinds 9 and 12): the disc table's place
// at z = 0 with w = 1, whatever the field's size. The flat form of
// place_on_surface is their surface placement.
Vec4* disc_default_point(Vec4* out, int32_t index);
// Flat border segments (x0, y0 to x1, y1 at z = 0), each with the shape's
// normal at its middle (one hint for them all).
void append_flat_segments(ShapedKind* shape, const float (*ends)[4], size_t count, std::vector<ShapeEdgeRecord>& list);
// The flat disc kinds' border contact: the unit direction in the plane from
// the field's centre out to the point (+x at the centre) and the distance
// (the sum under the root one fused step).
Vec4 disc_outward(const Vec4* point, float* distance);

}  // namespace vantor
