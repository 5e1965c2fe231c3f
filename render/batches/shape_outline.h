// Outlines as line segments of constant width: each segment becomes one
// quad, a band around the segment in the plane of an axis the caller gives.
// The producers over it draw a model part's outline segments, an object's
// point pairs through its matrix and the strokes of a stroke-symbol table.
#pragma once

#include <cstdint>

#include "core/bases/model_record.h"
#include "platform/maths/vector_math.h"
#include "render/batches/render_param_block.h"

namespace vantor {

struct PrimitiveBatch;

// The band's sides lie half_width from the segment, perpendicular to both
// the segment and axis; only the sign of side_sign matters (0 gives a band
// of no width). Colour is r, g, b, a; alpha is folded into the colour.
// batch_add_shape writes batch 0 while its switch is on; batch_add_band
// writes the given batch.
void batch_add_shape(const Vec4* start, const Vec4* end, const Vec4* axis, const Vec4* colour, float side_sign,
                     float half_width);
void batch_add_band(PrimitiveBatch* batch, const Vec4* start, const Vec4* end, const Vec4* axis, const Vec4* colour,
                    float side_sign, float half_width);

// Part `part` of the model's outline shape set, each segment's colour times
// the tint, through the matrix. A part the set does not have draws nothing.
void line_part_submit(const Mat44* matrix, const ModelRecord* model, const Vec4* tint, int32_t part);
// The part's bounds for a debug print the game does not make: nothing.
void part_bounds_dump(const ModelRecord* model, int32_t part);

// Point-pair records, two points of three floats a record, of which the
// third is not read: each record, scaled by (scale[0], scale[1]) in its
// plane and placed by the matrix, is a world-space glow line across the
// matrix's third row. ((point_count - 1) / 2) + 1 records are read: an odd
// count still takes its last record whole. Nothing below one point.
void segment_pairs_submit(const Mat44* matrix, const float scale[2], const Vec4* colour, const float (*pairs)[3],
                          int32_t point_count);

// An outline's point pairs, each point scaled by (scale[0], scale[1],
// scale[2]) and placed by the matrix, as outline bands across its third row
// (batch 0); a lone last point of an odd count is ignored.
void outline_pairs_submit(const Mat44* matrix, const float scale[3], const Vec4* colour, const float (*points)[3],
                          int32_t point_count);
// A block's outline: its points through outline_pairs_submit with the
// block's transform, scale and colour; nothing without points.
void batch_add_transformed_shape_b(const RenderParamBlock* block);

// A table of symbols drawn from coloured strokes in a design space whose y
// axis points up.
struct SymbolStroke {
  float a[2];
  float unused_a[2];
  float b[2];
  float unused_b[2];
  float colour[4];
};
struct StrokeSymbol {
  const SymbolStroke* strokes = nullptr;
  uint32_t stroke_count = 0;
  uint32_t unused = 0;
};
struct StrokeSymbolTable {
  const StrokeSymbol* symbols = nullptr;
  uint32_t symbol_count = 0;
  uint32_t unused = 0;
  float stroke_width = 1.0f;
};
struct StrokeSymbolHolder {
  const StrokeSymbolTable* table = nullptr;
};
// Symbol `symbol` of the holder's table at origin (ox, oy) on the flat,
// y-down plane, its design space scaled by (sx, sy), each stroke's colour
// times the tint. Nothing for a missing table and for an index outside the
// table's symbols.
void symbol_strokes_submit(const StrokeSymbolHolder* holder, const Vec4* tint, int32_t symbol, float ox, float oy,
                           float sx, float sy);
// The same with the origin taken from two floats.
void symbol_strokes_submit_at(const float position[2], const StrokeSymbolHolder* holder, const Vec4* tint,
                              int32_t symbol, float sx, float sy);

}  // namespace vantor
