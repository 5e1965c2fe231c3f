// The steps every mesh builder shares: the point record's defaults, the count
// rule of a sampled axis, the checks that keep a grid from data within the
// mesh limits, and the three arrays a build hands to its caller.
#pragma once

#include <cstdint>

#include "core/bases/shaped_kind.h"

namespace vantor {

// Writes every field's default; returns the record.
ShapePartRecord* shape_part_record_init(ShapePartRecord* record);

// The ceiling of a coarse count, taken in double and rounded to float, as an
// int32 (saturating).
int32_t mesh_coarse_ceil(float coarse);
// Points along an axis of length `length` at spacing `spacing`:
// mesh_block_size * ceil(mesh_block_size_inv * length / spacing), the
// product in 64 bits. Negative when the spacing is not a positive number.
int64_t mesh_axis_count(float length, float spacing);
// A spacing a grid can be laid at: finite and above zero.
bool mesh_spacing_usable(float spacing);

// The arrays of one build, not yet handed out.
struct MeshArrays {
  ShapePartRecord* records = nullptr;
  ShapeLinkRecord* links = nullptr;
  ShapeQuadRecord* cells = nullptr;
  int32_t record_count = 0;
  int32_t link_count = 0;
  int32_t cell_count = 0;
};

// Why a grid is not built; kMeshBuilt when it is.
enum MeshRefusal : int { kMeshBuilt = 0, kMeshBadSpacing, kMeshTooFewPoints, kMeshTooLarge, kMeshNoMemory };

// Checks the counts against the mesh limits (counts and byte sizes) and
// allocates the three arrays: records default-constructed in array order,
// links with their unused words clear, cells with null corners. On any
// refusal nothing stays allocated.
MeshRefusal mesh_arrays_allocate(int64_t records, int64_t links, int64_t cells, MeshArrays* out);
// For tests: the next allocation of that array (0 the records, 1 the links,
// 2 the cells) fails as a full heap would make it fail; -1 clears it.
void mesh_arrays_fail_next_for_testing(int32_t array);
// Writes the counts and arrays to a build's outputs; ownership passes.
void mesh_arrays_hand_out(const MeshArrays& arrays, ShapePartRecord** records, ShapeLinkRecord** links,
                          ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t* cell_count);
// Logs why the kind's mesh was not built.
void mesh_refusal_log(int32_t kind, MeshRefusal refusal);
// Frees arrays a build handed out (records hold no resources).
void mesh_arrays_free(ShapePartRecord* records, ShapeLinkRecord* links, ShapeQuadRecord* cells);

}  // namespace vantor
