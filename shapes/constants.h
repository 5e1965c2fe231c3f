// Read-only values of the play-field shapes: the shape constants the kinds
// share, the mesh record defaults, the limits a build from data may reach,
// and the texts of the shapes' log lines. The mesh subdivision itself sits
// with the mesh records in core/bases/shaped_kind.h.
#pragma once

#include <cstdint>

namespace vantor {

namespace shape_constants {

// The negative unit: the lower side's normal z and the factor by which kinds
// mirror their lower side (and the default rectangle's upper-side push).
inline constexpr float kDefaultNormalZ = -1.0f;
// A mesh point's colour (r, g, b, 1) and floor colour (g, 0, blend, b).
inline constexpr float kColourDefaultR = 0.25f;
inline constexpr float kColourDefaultG = 0.5f;
inline constexpr float kColourDefaultB = 1.0f;
inline constexpr float kBlendFactor = 0.5f;
// Scales a definition's scale value (and the kinds' angle fields).
inline constexpr float kKindScaleFactor = 1.0f;
// A 32-bit draw times this, less 1, covers -1 to 1 (2^-31).
inline constexpr float kRandomScale = 4.656612873077392578125e-10f;
// The halving constant: the midpoint of two corners.
inline constexpr float kHalving = 0.5f;
// Half extents a field's grid spans (2: from one side to the other).
inline constexpr float kSpanFactor = 2.0f;
// The edge weight rises from 0 at the border by this per unit of the inward
// fraction, up to 1.
inline constexpr float kEdgeWeightSlope = 4.0f;
// Kind 13's mesh weight rises by this per unit of the inward fraction (of
// the border or the cut-outs, whichever is nearer), up to 1.
inline constexpr float kWeightGain = 4.0f;
// The corner divisor: a push along both axes is scaled by 1 / sqrt of it.
inline constexpr double kCornerDivisor = 2.0;
// The two coordinates of the start-place tables (A and B); kind 13's table
// answers (B, B) for every index it holds.
inline constexpr float kStartOffsetA = 4.0f;
inline constexpr float kStartOffsetB = 8.0f;
// Indices the start tables answer.
inline constexpr int32_t kFlatStartFirst = 1;
inline constexpr int32_t kFlatStartLast = 8;
// Kind 8's factor on every lattice coordinate of its mesh box.
inline constexpr float kLatticeScale = 1.0f;
// Kind 18's factor on every coordinate of its mesh box, and the factor of
// its fallback sphere's radius (the largest extent plus the rounding).
inline constexpr float kFaceFactor = 1.0f;
inline constexpr float kBoundFactor = 2.0f;
// The disc's turn (one full turn), the share of it each outline edge spans
// and the factor on its mesh's angular point count.
inline constexpr float kDiscTurn = 6.2831855f;
inline constexpr float kEdgeStepFactor = 1.0f / 64.0f;
inline constexpr float kAngularDensity = 1.0f;
inline constexpr int32_t kDiscOutlineEdges = 64;
// The ring meshes' weight rises by this per unit of the inward fraction of
// the radius, up to 1.
inline constexpr float kWeightScale = 4.0f;
// The disc's links along its innermost ring a second time belong to no grid
// line.
inline constexpr int32_t kInnerRingLineClass = -1;
// A rounded box whose edge radius does not fit its half extents gets a
// radius of this share of its smallest half extent (the nearer bound of the
// two), and a half extent that is not a positive number this value.
inline constexpr float kEdgeRadiusLeast = 1.0f / 64.0f;
inline constexpr float kEdgeRadiusMost = 63.0f / 64.0f;
inline constexpr float kFallbackHalfExtent = 1.0f;
// The name a definition compares as when its file gives none.
inline constexpr const char kDefaultNameText[] = "unnamed";

// A mesh built from data never has more points than this, and no array of a
// build more bytes, so crafted extents or spacings cannot claim the heap.
inline constexpr int64_t kMeshRecordLimit = int64_t(1) << 18;
inline constexpr int64_t kMeshArrayByteLimit = int64_t(64) << 20;
// Start points kept of one definition list.
inline constexpr int32_t kStartPointLimit = 64;

// Kind classes the factory knows (kind words 1 to this).
inline constexpr uint32_t kKindWords = 18;
// The entry of the static objects that names the kind definition table.
inline constexpr int kKindTableStatic = 23;

// The scene sphere: the radicand of the golden ratio (the icosahedron's
// corners), the two start angles of its fixed points (radians), the factor
// that makes a 32-bit draw a fraction in [0, 1) and the turn its azimuth
// spans. Subdivisions beyond what the mesh limits hold are refused.
inline constexpr double kGoldenRadicand = 5.0;
inline constexpr float kSphereStartAngleA = 0.3f;
inline constexpr float kSphereStartAngleB = -0.5f;
inline constexpr float kDrawToFraction = 2.3283064365386963e-10f;
inline constexpr float kSphereTurn = 6.2831855f;
// The sphere's links belong to no grid line.
inline constexpr int32_t kSphereLineClass = -1;

// Log lines.
inline constexpr const char kMsgTableBound[] = "shapes: kind definition table bound, {} definitions";
inline constexpr const char kMsgKindNotBuilt[] = "shapes: kind {} has no class yet; building the default rectangle";
inline constexpr const char kMsgGridTooSmall[] = "shapes: kind {} mesh not built: {}";
inline constexpr const char kMsgBadSpacing[] = "the spacing is not a positive number";
inline constexpr const char kMsgTooFewPoints[] = "fewer than two points along an axis";
inline constexpr const char kMsgTooLarge[] = "the grid is above the mesh limits";
inline constexpr const char kMsgNoMemory[] = "out of memory";
inline constexpr const char kMsgStartPointsDropped[] =
    "shapes: definition \"{}\": start points not in a loaded array, none used";
inline constexpr const char kMsgStartPointsCapped[] = "shapes: definition \"{}\": {} start points, {} used";
inline constexpr const char kMsgEdgeRadiusRefused[] =
    "shapes: definition \"{}\": edge radius {} does not fit half extents ({}, {}, {}); playing with ({}, {}, {}) "
    "and radius {}";

}  // namespace shape_constants

// The shape constants in use. They start at the values above; tests set
// others (the kinds' formulas hold for any values).
struct ShapeTuning {
  float default_normal_z = shape_constants::kDefaultNormalZ;
  float colour_default_r = shape_constants::kColourDefaultR;
  float colour_default_g = shape_constants::kColourDefaultG;
  float colour_default_b = shape_constants::kColourDefaultB;
  float blend_factor = shape_constants::kBlendFactor;
  float kind_scale_factor = shape_constants::kKindScaleFactor;
  float random_scale = shape_constants::kRandomScale;
  float halving = shape_constants::kHalving;
  float span_factor = shape_constants::kSpanFactor;
  float edge_weight_slope = shape_constants::kEdgeWeightSlope;
  float weight_gain = shape_constants::kWeightGain;
  double corner_divisor = shape_constants::kCornerDivisor;
  float start_offset_a = shape_constants::kStartOffsetA;
  float start_offset_b = shape_constants::kStartOffsetB;
  float lattice_scale = shape_constants::kLatticeScale;
  float face_factor = shape_constants::kFaceFactor;
  float bound_factor = shape_constants::kBoundFactor;
  float disc_turn = shape_constants::kDiscTurn;
  float edge_step_factor = shape_constants::kEdgeStepFactor;
  float angular_density = shape_constants::kAngularDensity;
  float weight_scale = shape_constants::kWeightScale;
  float draw_to_fraction = shape_constants::kDrawToFraction;
};
ShapeTuning& shape_tuning();

}  // namespace vantor
