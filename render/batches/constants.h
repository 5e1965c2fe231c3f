// Read-only values of the primitive batches, their appenders and the world
// batch passes.
#pragma once

#include <cstdint>

namespace vantor::batch_constants {

constexpr int kBatchCount = 21;
constexpr int kSwitchCount = 34;
constexpr int kDrawSwitches = 21;

// The batch whose draw switch each of switches 0-20 is: 16-20 go to 17, 18,
// 20, 19 and 16. The frame reset walks the batches in the same order.
constexpr int kSwitchBatch[kDrawSwitches] = {0, 1, 2,  3,  4,  5,  6,  7,  8,  9, 10,
                                             11, 12, 13, 14, 15, 17, 18, 20, 19, 16};

// Appender switches.
constexpr int kSwitchShape = 21;
constexpr int kSwitchGlowLine = 22;
constexpr int kSwitchGlowLineDual = 23;
constexpr int kSwitchGlowLineDualB = 24;
constexpr int kSwitchScreenLine = 25;
constexpr int kSwitchScreenLineGradient = 26;
constexpr int kSwitchScreenLineGradientB = 27;
constexpr int kSwitchScreenLineCaps = 28;
constexpr int kSwitchScreenGlowLine = 29;
constexpr int kSwitchScreenGlowLineB = 30;
constexpr int kSwitchWideLine = 31;
constexpr int kSwitchLineExtended = 32;
constexpr int kSwitchTriangle = 33;

// Every batch is drawn and every appender writes.
constexpr uint8_t kSwitchDefault = 1;

// Vertex layouts of the three strides (render/vertex_layout): 32-byte
// position+colour, 44-byte position+texcoord+colour, 64-byte four-vector.
constexpr uint32_t kLayout32 = 13;
constexpr uint32_t kLayout44 = 12;
constexpr uint32_t kLayout64 = 8;
constexpr int kFirst64 = 14;  // batches 14-16 hold 64-byte vertices
constexpr int kFirst44 = 17;  // batches 17-20 hold 44-byte vertices

constexpr uint32_t kBufferUsage = 512;

// The batches set up at start-up: index, buffers, vertices per buffer, name.
struct BatchSetupRow {
  int batch;
  int32_t buffers;
  int32_t vertices;
  const char* name;
};
// Batches 2 and 5 are the UI batches: the plane lines and the plane glow
// lines' cores; 3, 4 and 6 hold the plane lines' caps, the text bands'
// black fills and the plane glow lines' caps. They take vertices while the
// UI batch stage or a UI layer's draw has them open, and are drawn after
// it (each draw opens the next buffer of each). The text panel's bands,
// grid lines and letters take about 25,000 vertices of batch 2 with ten
// rows and a title; the bands' black fills about 1,800 of batch 4 and
// their edge caps about 250 of batch 3. Batches 7 to 12 hold the world's
// glow lines: the cores in 7, 9 and 11, their caps in 8, 10 and 12. A batch
// uses one buffer fewer than it has: the last open is refused.
constexpr int kScreenFillBatch = 4;
constexpr int kScreenCapsBatch = 3;
constexpr int kScreenGlowCapsBatch = 6;
constexpr BatchSetupRow kSetupRows[14] = {
    {17, 2, 1024, "wide_lines"},
    {0, 4, 1024, "outlines"},
    {14, 2, 4096, "triangles"},
    {2, 32, 1024, "screen_lines"},
    {5, 8, 1024, "screen_glow_lines"},
    {kScreenFillBatch, 8, 1024, "screen_fills"},
    {kScreenCapsBatch, 8, 1024, "screen_line_caps"},
    {kScreenGlowCapsBatch, 8, 2048, "screen_glow_line_caps"},
    {7, 2, 1024, "glow_lines_dual"},
    {8, 2, 2048, "glow_line_caps_dual"},
    {9, 2, 1024, "glow_lines_dual_b"},
    {10, 2, 2048, "glow_line_caps_dual_b"},
    {11, 4, 1024, "glow_lines"},
    {12, 4, 2048, "glow_line_caps"},
};

// Line quads: the edge coordinate on the first and fourth vertex (1.0 on the
// other two), the colour scale and the outline half width of the wrappers.
constexpr float kEdgeValue = -1.0f;
constexpr float kColourScale = 1.0f;
constexpr float kOutlineHalfWidth = 1.5f;
// The batch of the screen bands.
constexpr int kScreenBandBatch = 2;

// Transform steps give their angles in degrees.
constexpr float kStepAngleUnit = 3.14159265358979323846f / 180.0f;
// Shape-tree arcs: the full turn, and the phase's unit (degrees).
constexpr float kArcFullTurn = 2.0f * 3.14159265358979323846f;
constexpr float kArcPhaseScale = 3.14159265358979323846f / 180.0f;
// Deepest level of a shape tree that is still flattened.
constexpr int32_t kShapeTreeDepthLimit = 8;

// The world-space lines: glow half width (also the caps' length; the glow
// lines' cores are as wide as an outline) and the triangle size factor. The plane lines: the bias under their square
// roots, the perpendicular's second factor (-1: the unit normal), half
// width, extension past the ends, the two-colour scale, and the plane glow
// lines' half width.
constexpr float kGlowHalfWidth = 1.5f;
constexpr float kTriangleSizeFactor = 1.0f;
constexpr double kPlaneLineBias = 1.0e-6;
constexpr double kPlanePerpFactor = -1.0;
constexpr double kPlaneHalfWidth = 1.0;
constexpr double kPlaneExtension = 0.5;
constexpr float kPlaneColourScale = 1.0f;
constexpr double kPlaneGlowHalfWidth = 2.0;
// A beam style's intensity, fade and width (a wide line's half width), as
// wide as an outline.
constexpr float kLineStyleIntensity = 1.0f;
constexpr float kLineStyleFade = 1.0f;
constexpr float kLineStyleWidth = kOutlineHalfWidth;

// A segment's defaults: its width (also the pair kinds' midpoint factor),
// how far its ends reach past the end points, and the side sign of its band.
constexpr float kSegmentWidth = 0.5f;
// A segment's band reaches this many units from its line per unit of width:
// the default width draws as wide as an outline.
constexpr float kSegmentHalfWidthPerWidth = kOutlineHalfWidth / kSegmentWidth;
constexpr float kSegmentExtension = 0.0f;
constexpr float kSegmentSide = 1.0f;

// Scale of every submitted model instance.
constexpr float kInstanceScale = 1.0f;
// The width of a shape drawn through a block: its first last float times this.
constexpr float kShapeWidthScale = 1.0f;

// The world pass's fixed shader values A-J.
constexpr float kWorldPassA = 1.0f;
constexpr float kWorldPassB = 0.0f;
constexpr float kWorldPassC = 1.0f;
constexpr float kWorldPassD = 0.5f;
constexpr float kWorldPassE = 1.0f;
constexpr float kWorldPassF = 1.0f;
constexpr float kWorldPassG = 1.0f;
constexpr float kWorldPassH = 1.0f;
// I and J: where the wide lines' depth fade starts and how long it runs.
constexpr float kWorldPassI = 1000.0f;
constexpr float kWorldPassJ = 500.0f;

// Built-in shader objects of the world batches and the effect quads.
constexpr int kShaderFlatQuads = 32;  // also the glow lines' cores and caps
constexpr int kShaderWideQuads = 33;
// The lit triangles' 64-byte vertices (position and size, normal and gain,
// colour, the origin and exponent): the distance glow's program, lit by the
// rim term towards the eye.
constexpr int kShaderLitTriangles = 20;
// The spark streaks' program: 32-byte position-and-colour quads, faded
// across by the edge coordinate and brightened along them.
constexpr int kShaderEffectQuads = 4;
// The UI batches' 32-byte quads: the vertex colour only. The world quads'
// program fades out with depth, and the screen camera stands further off
// than the fade's far end.
constexpr int kShaderUiBatchA = 3;
constexpr int kShaderUiBatchB = 3;

// Built-in shader objects of the field mesh and the shape instances, chosen
// by role from the shader set's rows: each row's vertex layout is the one
// its buffer holds and it reads the constants its draw uploads.
constexpr int kShaderFieldMeshSurface = 7;    // 56-byte cells; shading 9 and 3, eye and light pixel 5 and 6
constexpr int kShaderFieldMeshLine = 6;       // 56-byte thin link quads
constexpr int kShaderFieldMeshWideLine = 10;  // 64-byte wide quads pushed by vertex 3, world 10, one texture
constexpr int kShaderFieldMeshPoint = 5;      // 64-byte point quads spanned by vertex 4 and 5, one texture
constexpr int kShaderShapeInstance = 24;      // world 10, vertex 13, pixel 9 and 10, two textures

// Built-in shader objects of the post-processing passes, chosen by role from
// the shader set's rows: screen-rectangle programs whose samplers and
// postProcessParameters constants are those each step uploads.
constexpr int pp_copy_shader = 66;          // one sampler, no constants
constexpr int pp_glow_prepass_shader = 73;   // a bright pass: one sampler, parameters 1
constexpr int pp_blur_axis1_shader = 18;     // along u: one sampler, parameters 1-3
constexpr int pp_blur_axis2_shader = 19;     // along v: one sampler, parameters 1-3
constexpr int pp_glow_combine_shader = 22;   // the sum of two samplers, no constants
constexpr int pp_combine_shader = 28;       // one sampler, parameters 1-3
constexpr int pp_combine_blurred_shader = 29;  // two samplers, parameters 1-3

// The spark particles: blocks, the vertex runs (one quad of four 32-byte
// vertices per particle) and the two workers.
constexpr int32_t kParticlesPerBlock = 128;
constexpr int32_t kForcePointsMax = 16;
constexpr int32_t kQuadBytes = 128;
constexpr int32_t kRunBytesPerBlock = kParticlesPerBlock * kQuadBytes;
constexpr uint32_t kParticleVertexFormat = 17;
constexpr uint32_t kParticleBufferUsage = 512;
constexpr const char kParticleThreadName[] = "particle_worker";
constexpr uint32_t kParticleStackSize = 0x10000;
constexpr uint32_t kParticleWorker0Code = 0x50001;
constexpr uint32_t kParticleWorkerCodeBase = 0x50003;
// The particle count asked for, the detail factors of modes 0 and 1, and the
// start values of the other settings.
constexpr int32_t kParticleMaxCount = 4096;
constexpr float kParticleDetailLow = 0.5f;
constexpr float kParticleDetailMedium = 0.75f;
constexpr float kParticleDetailStart = 1.0f;
constexpr uint8_t kParticlePrimeStart = 1;
constexpr uint8_t kParticleThreadsEnabled = 1;
// The step unit is the second.
constexpr float kParticleStepScale = 1.0f;
// The effect scale before the render layer sets one.
constexpr float kEffectScaleStart = 1.0f;

// The particle update's constants: C1 (pause exponent, upper hot clamp,
// bright life factor), C0 (lower hot clamp), the strengths of the vortex and
// weighted points, F_max (force cap, hot slope), the vortex epsilon, the
// weights W1 and W2, k_s (speed smoothing, speed to glow), the hot glow
// start and boost, the fade factor and cap, the dim threshold per step unit
// and the dim life factor.
constexpr double kParticleC1 = 1.0;
constexpr double kParticleC0 = 0.0;
constexpr float kVortexStrength = 200.0f;
constexpr float kWeightedStrength = 400.0f;
constexpr float kForceMax = 2.0f;
constexpr float kVortexEpsilon = 1.0e-4f;
constexpr float kWeightFirst = 1.0f;
constexpr float kWeightSecond = -1.0f;
constexpr float kSpeedSmoothing = 0.1f;
constexpr float kGlowHot = 4.0f;
constexpr float kHotBoost = 1.0f;
constexpr float kLifeFade = 60.0f;
constexpr float kLifeFadeMax = 1.0f;
constexpr float kDimThreshold = 6.0f;
constexpr float kDimLifeFactor = 0.8f;
// The tuning used while the data's record does not resolve: retention per
// second, life (in units of the step times the frame step), streak half
// width and extension, brightness.
constexpr float kDefaultRetention = 0.05f;
constexpr float kDefaultLifeScale = 1.0f / 60.0f;
constexpr float kDefaultStreakWidth = 0.5f;
constexpr float kDefaultStreakExtension = 1.0f;
constexpr float kDefaultBrightness = 1.0f;

// The strip batches: the vertex buffer (65,535 vertices of 64 bytes) and its
// creation words, the bytes of one quad, the strip program's built-in
// object, the alpha factor of a dimmed strip, the colour of a style without
// keys, the name that asks for no texture, and the two batches' rows (base
// names, build and draw pass modes and values, state bytes, texture names)
// with the format of their pass names.
constexpr int32_t kStripBufferBytes = 0x3FFFC0;
constexpr int32_t kStripBufferVertices = 65535;
constexpr uint32_t kStripBufferFormat = 8;
constexpr uint32_t kStripBufferUsage = 512;
constexpr int32_t kStripVertexBytes = 64;
constexpr int32_t kStripQuadBytes = 256;
constexpr int kShaderStrip = 44;
constexpr float kStripDimming = 0.4f;
constexpr float kStripDefaultColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr const char kStripNoTexture[] = "none";
struct StripPassRow {
  const char* base_name;
  int32_t build_mode, build_value, draw_mode, draw_value;
  uint8_t state;
  const char* texture_name;
};
constexpr StripPassRow kStripPassRows[2] = {
    {"strips of the world objects", 1, 1, 3, 19, 1, nullptr},
    {"strips of the large objects", 1, 0, 3, 20, 1, nullptr},
};
constexpr const char kStripPassNameFormat[] = "%s %s";
constexpr const char kStripBuildSuffix[] = "build";
constexpr const char kStripDrawSuffix[] = "draw";

}  // namespace vantor::batch_constants
