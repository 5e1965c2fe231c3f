// What every shape kind class shares beyond the base class: the common
// construction and teardown, the edge-record append, the grid lookup of the
// box-grid builders, and the operation bodies that several kinds have in the
// same form (flat, curved, closed and table forms).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/bases/shaped_kind.h"

namespace vantor {

// The scaled definition value every kind constructor stores in def_scale.
float kind_definition_scale(const KindDefinition* definition);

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

// Flat form (the surface is z = 0 facing +z): the normal, whatever the point.
Vec4* flat_normal_at(Vec4* out);
// Flat form: position at the height, direction made planar and unit, and the
// velocity made planar keeping its former length.
void flat_settle_on_surface(Vec4* position, Vec4* direction, Vec4* velocity, float height);
// Flat form: the vector made planar and unit.
void flat_align_to_surface(Vec4* vector);
// The through-the-normal form (curved kinds): the vector less its component
// along the shape's own normal at the point, then normalised with
// `normalise` (vec4_normalize, or another normaliser a kind names).
void make_tangent(ShapedKind* shape, const Vec4* point, Vec4* vector, int32_t* hint,
                  float (*normalise)(Vec4*) = nullptr);
// Closed form (no border): never touches, writes nothing.
bool closed_contain_circle();
// Closed form: appends nothing.
void closed_append_outline(std::vector<ShapeEdgeRecord>& list);
// Table form: every index of the flat start table gives the one start place
// (B, B, 0, 1); any other index gives (0, 0, 0, other_w).
Vec4* table_default_point(Vec4* out, int32_t index, float other_w = 0.0f);

}  // namespace vantor
