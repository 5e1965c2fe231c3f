// Read-only values of the random-value records.
#pragma once

namespace vantor::random_record_constants {

// The stepped range's scaled redraw multiplies its value by this (the same
// value as the mesh edge's low bound).
constexpr float kTripleFloatScale = 0.5f;

}  // namespace vantor::random_record_constants
