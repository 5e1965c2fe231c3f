// Outlines as line segments of constant width: each segment becomes one
// quad of batch 0, a band around the segment in the plane of an axis the
// caller gives. The two wrappers draw a model part's shape set or a render
// parameter block's point pairs through a matrix.
#pragma once

#include <cstdint>

#include "core/bases/model_record.h"
#include "platform/maths/vector_math.h"
#include "render/batches/render_param_block.h"

namespace vantor {

// The band's sides lie half_width from the segment, perpendicular to both
// the segment and axis; only the sign of side_sign matters (0 gives a band
// of no width). Colour is r, g, b, a; alpha is folded into the colour.
void batch_add_shape(const Vec4* start, const Vec4* end, const Vec4* axis, const Vec4* colour, float side_sign,
                     float half_width);
// Part `part` of the model's shape set, tinted, through the matrix.
void batch_add_transformed_shape(const Mat44* matrix, const ModelRecord* model, const Vec4* tint, int32_t part);
// The block's point pairs, scaled per axis, through its transform.
void batch_add_transformed_shape_b(const RenderParamBlock* block);

}  // namespace vantor
