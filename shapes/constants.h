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
// Kinds 18 and 8's factor on every coordinate of their mesh box; then the
// factor of their fallback sphere's radius (the largest extent plus the
// rounding).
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

// A dimension that a kind divides by and a definition gives as zero (or not
// as a positive number) is played at this floor instead.
inline constexpr float kDimensionFloor = 1.0f / 64.0f;

// Kind 1, the cylinder wall: the angles of its start lines about the axis,
// the turn its rings and end circles cover and the share of it each outline
// edge spans (64 edges an end circle).
inline constexpr float kCylinderStartAngleA = 2.0943952f;
inline constexpr float kCylinderStartAngleB = 4.1887903f;
inline constexpr float kRingAngleRange = 6.2831855f;
inline constexpr float kOutlineStepFraction = 1.0f / 64.0f;
inline constexpr int32_t kCylinderOutlineEdges = 64;

// Kind 14, the rounded disc: the factor on its curved point counts, the
// turn its spokes cover, the half turn of its rim and of its profile, and
// the squared radius of its diagonal start places (2 A^2).
inline constexpr float kCurveDensity = 1.0f;
inline constexpr float kSpokeSweep = 6.2831855f;
inline constexpr float kRimSweep = 3.14159265f;
inline constexpr float kProfileAngle = 3.14159265f;
inline constexpr double kDiagonalRadiusSquared = 2.0 * double(kStartOffsetA) * double(kStartOffsetA);

// Kind 15, the spherical cap: the rim's height as a share of the cap's, the
// turn of its rings, the factor on its mesh counts, the least lengths that
// are normalised or moved, the sense of the rim clamp's turn and the polar
// angles of its start places.
inline constexpr float kRimHeightFactor = -0.5f;
inline constexpr float kCapTurn = 6.2831855f;
inline constexpr float kCapDensity = 1.0f;
inline constexpr float kEdgeNormalEpsilon = 1e-6f;
inline constexpr float kAxisEpsilon = 1e-6f;
inline constexpr float kClampRotationSign = -1.0f;
inline constexpr float kCapStartAngleA = 0.25f;
inline constexpr float kCapStartAngleB = 0.5f;

// Kind 12, the lobed ring: the turn its lobes share and the outline edges
// each lobe gets.
inline constexpr float kLobeTurn = 6.2831855f;
inline constexpr int32_t kLobeOutlineSteps = 6;

// Kind 11, the notched wall: the vertical factor of a contact normal on a
// sloped part of the top rim, and the corner walks' step as a share of the
// corner radius.
inline constexpr float kTopRimSlope = -0.5f;
inline constexpr float kCornerStepFactor = 0.25f;
inline constexpr int32_t kCornerWalkSteps = 4;

// Kind 17, the polygonal disc: the half turn over the side count that gives
// a side's half angle, the side-length and column factors, the turn of the
// corners and its reciprocal, the edge weight's rise per unit of distance
// from a side, the random point's factor on the side fraction, the least
// push that is normalised, and the side counts a definition may give.
inline constexpr float kPolygonSideAngle = 3.14159265f;
inline constexpr float kSideLengthFactor = 2.0f;
inline constexpr float kColumnFactor = 1.0f;
inline constexpr float polygon_angle_range = 6.2831855f;
inline constexpr float polygon_angle_range_inv = 1.0f / polygon_angle_range;
inline constexpr float kPolygonEdgeWeight = 0.5f;
inline constexpr float kSideFractionFactor = 2.0f;
inline constexpr float kPushEpsilon = 1e-6f;
inline constexpr int32_t kPolygonSidesLeast = 1;
inline constexpr int32_t kPolygonSidesMost = 1024;

// Kind 4, the twisted strip: the length its twist spreads over per half
// length, the outline's step as a share of the length and its edges per
// side.
inline constexpr float kStripLengthFactor = 2.0f;
inline constexpr float kStripEdgeStep = 2.0f / 64.0f;
inline constexpr int32_t kStripOutlineSteps = 64;

// Kind 6, the waisted capsule: the tube's length per half length, the
// arc of a cap, the waist blend's weight and angle, the area factor of the
// two caps (a whole sphere), the profile normal's probe step, the start
// heights (its start turns are kind 1's), the turn of a ring and the polar
// angle where a cap meets the tube.
inline constexpr float kTubeLengthFactor = 2.0f;
inline constexpr float kCapArcFactor = 1.5707964f;
inline constexpr float kWaistBlendWeight = 0.5f;
inline constexpr float kWaistBlendAngle = 3.14159265f;
inline constexpr float kCapAreaFactor = 12.566371f;
inline constexpr float kProbeStep = 0.01f;
inline constexpr float kCapsuleStartHeightA = 2.0f;
inline constexpr float kCapsuleStartHeightB = -2.0f;
inline constexpr float capsule_turn_angle = 6.2831855f;
inline constexpr float capsule_cap_angle = 1.5707964f;

// Kind 7, the twisted band: the twist per turn and count (also the
// outline's midpoint factor), the start offsets across the band and angles
// round it (shared with kind 2's start turns), the outline's step as a
// share of the turn, its edges per rim and the turn of the ring.
inline constexpr float kTwistFactor = 0.5f;
inline constexpr float kBandStartOffsetA = 1.0f;
inline constexpr float kBandStartOffsetB = -1.0f;
inline constexpr float kBandStartAngleA = 1.5707964f;
inline constexpr float kBandStartAngleB = 3.14159265f;
inline constexpr float kBandEdgeStep = 1.0f / 64.0f;
inline constexpr int32_t kBandOutlineSteps = 64;
inline constexpr float band_angle_range = 6.2831855f;

// Kind 2, the sphere: the polar range its rows would span without caps,
// the factor on its counts and its longitude range.
inline constexpr float kSpherePolarRange = 3.14159265f;
inline constexpr float kSphereDensity = 1.0f;
inline constexpr float sphere_angle_range = 6.2831855f;

// Kind 3, the torus: the turn round either circle and the two start angles.
inline constexpr float torus_turn_angle = 6.2831855f;
inline constexpr float kTorusStartAngleA = 1.0f;
inline constexpr float kTorusStartAngleB = 2.0f;

// Kind 10, the capsule ends: the azimuth's turn, the rim's polar angle, the
// ring-count factor, the start turns, the outline's step as a share of the
// turn, its edges per rim, and the least midpoint length normalised.
inline constexpr float kDomeTurnAngle = 6.2831855f;
inline constexpr float kDomeRimAngle = 1.5707964f;
inline constexpr float kRingCountFactor = 1.0f;
inline constexpr float kDomeStartAngleA = 0.5f;
inline constexpr float kDomeStartAngleB = 1.0f;
inline constexpr float kDomeEdgeStep = 1.0f / 64.0f;
inline constexpr int32_t kDomeOutlineSteps = 64;
inline constexpr float kMidpointEpsilon = 1e-6f;

// The shape preview: its texture's size and creation words (the format,
// its bytes a pixel and the descriptor's first word), the clear colour,
// the projection's field of view, aspect and far plane, the half angle and
// factor its framing uses, the camera's distance scale and pitch, and the
// viewport.
inline constexpr int32_t kPreviewWidth = 540;
inline constexpr int32_t kPreviewHeight = 420;
inline constexpr uint32_t kPreviewFormat = 9;
inline constexpr uint32_t kPreviewPixelBytes = 8;
inline constexpr uint32_t kPreviewWordA = 4;
inline constexpr float kPreviewClear[4] = {0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr float kPreviewFov = 0.78539816f;
inline constexpr float kPreviewAspect = float(kPreviewWidth) / float(kPreviewHeight);
inline constexpr float kPreviewFar = 1000.0f;
inline constexpr double kPreviewFrameAngle = 0.39269908;
inline constexpr float kPreviewFrameFactor = 1.25f;
inline constexpr float kPreviewDistanceScale = 1.0f;
inline constexpr double kPreviewPitch = 1.0;
inline constexpr float kPreviewViewWidth = float(kPreviewWidth);
inline constexpr float kPreviewViewHeight = float(kPreviewHeight);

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
inline constexpr const char kMsgGridTooSmall[] = "shapes: kind {} mesh not built: {}";
inline constexpr const char kMsgBadSpacing[] = "the spacing is not a positive number";
inline constexpr const char kMsgTooFewPoints[] = "fewer than two points along an axis";
inline constexpr const char kMsgTooLarge[] = "the grid is above the mesh limits";
inline constexpr const char kMsgNoMemory[] = "out of memory";
inline constexpr const char kMsgStartPointsDropped[] =
    "shapes: definition \"{}\": start points not in a loaded array, none used";
inline constexpr const char kMsgDimensionRefused[] =
    "shapes: definition \"{}\": {} {} is not a positive number; playing with {}";
inline constexpr const char kMsgWaistRefused[] =
    "shapes: definition \"{}\": waist half width {} is not a positive number; playing without the waist";
inline constexpr const char kMsgSidesRefused[] = "shapes: definition \"{}\": {} sides; playing with {}";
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
