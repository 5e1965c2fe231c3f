// Read-only values of the render API layer.
#pragma once

#include <cstdint>

namespace vantor::render_api_constants {

// Caching starts on; the toolkit's draw routine turns it on and off again.
constexpr uint8_t kRenderCachingInitial = 1;

// The sound of an object's spawn effect.
constexpr int32_t kSpawnEffectSound = 148;

// Float sampler state written to sampler 0 by every filter set (LOD bias).
constexpr float kSamplerFloatState = 0.0f;

// Default size factor of a SizeSpec without a reference (pixels).
constexpr float kDefaultSizeFactor = 1.0f;
constexpr uint32_t kTextureSerialStart = 1;
constexpr int32_t kObjectTagStart = 0;

// Frame time constants: frames per second of a PAL 50 Hz mode and of the rest.
constexpr float kFrameRatePal = 50.0f;
constexpr float kFrameRateOther = 60.0f;
// The frame step before the device set-up first stores one.
constexpr float kStepLengthStart = 1.0f / 60.0f;
constexpr uint32_t kVideoStandardPal = 3;
constexpr int32_t kDisplayWidth = 1280;
constexpr int32_t kDisplayHeight = 720;
constexpr int32_t kDisplayModeWord = 2;
constexpr uint32_t kBackBufferCount = 2;
constexpr uint32_t kPresentInterval = 1;

// Frame begin: the device option written once, and the frame counter start.
constexpr uint32_t kDeviceOptionValue = 1;
constexpr uint32_t kFrameCountStart = 0;

// Colour of the target clear (ARGB): opaque black.
constexpr uint32_t kClearColour = 0xFF000000u;

// Usage bits of buffers and textures.
constexpr uint32_t kUsageDynamic = 0x200;
constexpr uint32_t kUsageDefaultRef = 512;
constexpr uint32_t kBufferHeaderStatic = 4;
constexpr uint32_t kBufferHeaderDynamic = 0;
constexpr uint32_t kAllocKindVertex = 5;
constexpr uint32_t kAllocKindIndex = 6;

}  // namespace vantor::render_api_constants

namespace vantor::render_api_constants {

// The scene shape's build: a mesh detail below the threshold gives detail
// level 1, else 2; a 32-bit draw d becomes the signed jitter d * scale - 1
// and the fraction d * scale; the tilt about y outside play (radians); the
// length a vector must pass to be normalised.
constexpr float kShapeDetailThreshold = 0.5f;
constexpr float kSignedDrawScale = 4.656612873077392578125e-10f;  // 2^-31
constexpr float kUnitDrawScale = 2.3283064365386962890625e-10f;   // 2^-32
constexpr float kShapeTiltAngle = 0.2f;
constexpr float kNormaliseEpsilon = 1.0e-6f;
constexpr int32_t kSceneShapeDetailLow = 1;
constexpr int32_t kSceneShapeDetailHigh = 2;

// The front-end scene's settings: the scaled level is level * scale + offset.
constexpr float kSceneLevelScale = 1.0f;
constexpr float kSceneLevelOffset = 0.0f;

// The scene's draw-handler records: the field mesh's name, order key, pass
// and set mask (both play states), and the name a record starts with.
inline constexpr const char kScenePlaceholderName[] = "scene handler";
inline constexpr const char kFieldMeshHandlerName[] = "scene field mesh";
constexpr int32_t kFieldMeshHandlerKey = 1;
constexpr int32_t kFieldMeshHandlerPass = 2;
constexpr uint8_t kFieldMeshHandlerMask = 3;
// The job mesh's record (both play states) and the listed simulated
// meshes' record (while play is active).
inline constexpr const char kSimJobHandlerName[] = "scene job meshes";
constexpr int32_t kSimJobHandlerKey = 3;
constexpr int32_t kSimJobHandlerPass = 2;
constexpr uint8_t kSimJobHandlerMask = 3;
inline constexpr const char kSimMeshesHandlerName[] = "scene simulated meshes";
constexpr int32_t kSimMeshesHandlerKey = 12;
constexpr int32_t kSimMeshesHandlerPass = 3;
constexpr uint8_t kSimMeshesHandlerMask = 1;

// The simulated meshes' detail setting at start.
constexpr float kSimDetailLevel = 1.0f;

// The scene's animated meshes. The steps of both stepped ranges; a set
// holds at most this many meshes, whatever its definition asks.
constexpr float kMeshTripleThird = 16.0f;
constexpr uint32_t kSceneMeshLimit = 64;
inline constexpr const char kSceneMeshEntryType[] = "SceneMeshEntry";
inline constexpr const char kSimMeshParamsType[] = "SimMeshParams";
inline constexpr const char kMsgSceneMeshLimit[] = "scene meshes: the definition asks for {} meshes; {} are made";
inline constexpr const char kMsgSceneMeshEntries[] =
    "scene meshes: the definition's {} entries are not all in its data; {} are read";
// The default set, for a scene without a mesh definition: one mesh of 12 to
// 24 nodes (up to 4 links each, 0 to 8 attachments) in a box of half size
// c around vector A, drawn in the colours B (nodes) and C (links); each
// float range a base and a factor (high end base x factor), each stepped
// range its low and high end.
constexpr float kDefaultSetExtent = 30.0f;  // c
inline constexpr int32_t kDefaultSetInt3[2] = {12, 24};
inline constexpr int32_t kDefaultSetInt1[2] = {1, 4};
inline constexpr int32_t kDefaultSetInt2[2] = {0, 8};
inline constexpr float kDefaultSetVectorA[4] = {0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr float kDefaultSetVectorB[4] = {0.9f, 0.55f, 0.2f, 1.0f};
inline constexpr float kDefaultSetVectorC[4] = {0.8f, 0.45f, 0.15f, 1.0f};
inline constexpr float kDefaultSetFloat2[2] = {0.3f, 1.0f};   // spin rate
inline constexpr float kDefaultSetFloat3[2] = {0.15f, 1.0f};  // orbit rate
inline constexpr float kDefaultSetFloat4[2] = {0.9f, 0.2f};   // node brightness
inline constexpr float kDefaultSetFloat5[2] = {0.8f, 0.25f};  // node size
inline constexpr float kDefaultSetFloat6[2] = {0.35f, 0.2f};  // link brightness
inline constexpr float kDefaultSetFloat7[2] = {0.6f, 0.0f};   // link end width
inline constexpr float kDefaultSetFloat8[2] = {0.8f, 0.0f};   // link middle width
inline constexpr float kDefaultSetFloat9[2] = {0.6f, 0.5f};   // pulse rate
inline constexpr float kDefaultSetFloat10[2] = {0.5f, 0.5f};  // pulse amplitude
inline constexpr float kDefaultSetTriple1[2] = {0.5f, 2.0f};  // wander rate
inline constexpr float kDefaultSetTriple2[2] = {-0.25f, 0.25f};  // wander offset

}  // namespace vantor::render_api_constants

namespace vantor::render_api_constants {

// The scene view's last float at construction.
constexpr float kSceneResetLevel = 1.0f;

// The one extent constant of the render objects and the effects: a render
// object's base extents are it times its definition's, and an effect
// kind's node box is it times the definition's scale.
constexpr float kExtentConstant = 1.0f;

// Render objects: at most this many alive (and quads in a batch's buffer),
// four 48-byte vertices a quad in vertex format 1, drawn with built-in
// program object 49 (its facing matrix at vertex handle 10), texture
// filter 15, depth test without writes and additive blending.
constexpr uint32_t kRenderObjectsMax = 256;
constexpr uint32_t kRenderObjectQuadBytes = 192;
constexpr uint32_t kRenderObjectVertexFormat = 1;
constexpr int kRenderObjectShader = 49;
constexpr int32_t kRenderObjectFacingHandle = 10;
constexpr int32_t kRenderObjectFilterMode = 15;
constexpr int32_t kRenderObjectDepthMode = 2;
constexpr int32_t kRenderObjectBlendMode = 2;
// The scene's blended shape pass: blend mode 2, depth test without write.
constexpr int32_t kSceneShapesBlendMode = 2;
constexpr int32_t kSceneShapesDepthMode = 2;

// Effect kinds' names (lower-cased, each names its definition in the data
// store); any other kind number gives the default text.
inline constexpr const char* kEffectKindNames[81] = {
    "Effect00", "Effect01", "Effect02", "Effect03", "Effect04", "Effect05", "Effect06", "Effect07", "Effect08",
    "Effect09", "Effect10", "Effect11", "Effect12", "Effect13", "Effect14", "Effect15", "Effect16", "Effect17",
    "Effect18", "Effect19", "Effect20", "Effect21", "Effect22", "Effect23", "Effect24", "Effect25", "Effect26",
    "Effect27", "Effect28", "Effect29", "Effect30", "Effect31", "Effect32", "Effect33", "Effect34", "Effect35",
    "Effect36", "Effect37", "Effect38", "Effect39", "Effect40", "Effect41", "Effect42", "Effect43", "Effect44",
    "Effect45", "Effect46", "Effect47", "Effect48", "Effect49", "Effect50", "Effect51", "Effect52", "Effect53",
    "Effect54", "Effect55", "Effect56", "Effect57", "Effect58", "Effect59", "Effect60", "Effect61", "Effect62",
    "Effect63", "Effect64", "Effect65", "Effect66", "Effect67", "Effect68", "Effect69", "Effect70", "Effect71",
    "Effect72", "Effect73", "Effect74", "Effect75", "Effect76", "Effect77", "Effect78", "Effect79", "Effect80"};
inline constexpr const char kEffectKindDefaultName[] = "EffectNone";
// A kind's mesh definition is this prefix and the definition's name.
inline constexpr const char kEffectMeshPrefix[] = "objects/";
// Kinds without shape nodes, and the kinds whose node counts and link
// limits take the factors below.
inline constexpr int32_t kEffectShapelessKinds[8] = {1, 46, 47, 48, 49, 50, 51, 59};
inline constexpr int32_t kEffectScaledKinds[4] = {12, 17, 21, 68};
constexpr float kEffectScaledCountFactor = 1.5f;
constexpr float kEffectScaledLimitFactor = 0.5f;
// Node density over the scene level: level x scale + base.
constexpr float kEffectDensityScale = 0.5f;
constexpr float kEffectDensityBase = 0.5f;
// A half's link distance is its box times this, times the block's factor;
// a distance that comes out 0 or less is the fallback.
constexpr float kEffectLinkDistanceScale = 0.5f;
constexpr double kEffectLinkDistanceFallback = 4.0;
// What a half holds at most, whatever the data asks.
constexpr int32_t kEffectNodesMax = 512;

// The effect pass: quads a frame in each buffer, four 48-byte vertices in
// vertex format 10 (usage 512).
constexpr uint32_t kEffectNodeQuadsMax = 2048;
constexpr uint32_t kEffectLinkQuadsMax = 2048;
constexpr uint32_t kEffectQuadBytes = 192;
// The quads one UI effect instance writes at most in each of its buffers.
constexpr uint32_t kEffectInstanceQuadsMax = 256;
constexpr uint32_t kEffectVertexFormat = 10;
// The clamped fade ratio at and below 0, and at and above 1.
constexpr double kFadeRatioFloor = 0.0;
constexpr double kFadeRatioCeiling = 1.0;
// The drawing of the two buffers: built-in program objects 76 (points) and
// 77 (links), the camera's first two rows at vertex handles 4 and 5,
// texture filter 15, depth test without writes and additive blending.
constexpr int kEffectPointShader = 76;
constexpr int kEffectLinkShader = 77;
constexpr int32_t kEffectAxisHandleA = 4;
constexpr int32_t kEffectAxisHandleB = 5;
constexpr int32_t kEffectFilterMode = 15;
constexpr int32_t kEffectDepthMode = 2;
constexpr int32_t kEffectBlendMode = 2;

// The scene's draw-handler records of the effect buffers (while play is
// active or not) and of the render objects (while play is active). The
// scene view's attachments are the frame sequence's scene shapes.
inline constexpr const char kEffectBuffersHandlerName[] = "scene effect buffers";
constexpr int32_t kEffectBuffersHandlerKey = 13;
constexpr int32_t kEffectBuffersHandlerPass = 3;
constexpr uint8_t kEffectBuffersHandlerMask = 3;
inline constexpr const char kRenderObjectsHandlerName[] = "scene render objects";
constexpr int32_t kRenderObjectsHandlerKey = 8;
constexpr int32_t kRenderObjectsHandlerPass = 3;
constexpr uint8_t kRenderObjectsHandlerMask = 1;
// The path ribbons' draw-handler record (in play and outside it).
inline constexpr const char kRibbonsHandlerName[] = "scene ribbons";
constexpr int32_t kRibbonsHandlerKey = 15;
constexpr int32_t kRibbonsHandlerPass = 3;
constexpr uint8_t kRibbonsHandlerMask = 3;
// The ribbons' draw: depth test without writes, additive blending, no culling.
constexpr int32_t kRibbonsDepthMode = 2;
constexpr int32_t kRibbonsBlendMode = 2;
constexpr int32_t kRibbonsCullMode = 0;
// The point-list effects' draw-handler record (the capture zones' glows),
// after the ribbons.
inline constexpr const char kPointListEffectsHandlerName[] = "scene point-list effects";
constexpr int32_t kPointListEffectsHandlerKey = 16;
constexpr int32_t kPointListEffectsHandlerPass = 3;
constexpr uint8_t kPointListEffectsHandlerMask = 1;

// Convex shapes: the empty projection (above and below anything projected),
// and the factor that turns a view pyramid's angle (the full vertical view
// angle in radians) into the half angle whose tangent is taken.
constexpr float kIntervalEmptyMin = 3.402823466e+38f;
constexpr float kIntervalEmptyMax = -3.402823466e+38f;
constexpr float kFrustumAngleFactor = 0.5f;

}  // namespace vantor::render_api_constants

namespace vantor::render_api_constants {

// The scene's overlay quad: six 36-byte vertices (position, texture
// coordinates, colour) in one buffer, half extents of width and height
// times the factor, and its texture by name. It is drawn facing the camera
// with the menu's textured program (object 54), additive, without depth.
constexpr int32_t kOverlayBufferBytes = 216;
constexpr uint32_t kOverlayBufferFormat = 4;
constexpr uint32_t kOverlayBufferUsage = 256;
constexpr int32_t kOverlayVertexStride = 36;
constexpr float kOverlayHalfSizeFactor = 0.5f;
inline constexpr const char kOverlayTextureName[] = "scene/overlay.png";
constexpr int kOverlayShaderObject = 54;
constexpr int32_t kOverlayWorldConstant = 10;
constexpr int32_t kOverlayFilterMode = 15;
constexpr int32_t kOverlayDepthMode = 1;
constexpr int32_t kOverlayBlendMode = 2;
// The shade of the quad while no game is in play.
constexpr float kSceneQuadShade = 1.0f;

// The fade envelope's shaping fraction is kept inside these bounds.
constexpr double kEnvelopeLow = 0.0;
constexpr double kEnvelopeHigh = 1.0;

// The front end's fade quad: four 16-byte vertices (x, y, depth, ceiling)
// in front of the camera, drawn in flat colour (object 56: colour at vertex
// handle 9, transform at 10) with alpha blending and no depth.
constexpr float kFadeQuadLow = -1000.0f;
constexpr float kFadeQuadHigh = 1000.0f;
constexpr float kFadeQuadDepth = 10.0f;
constexpr float kFadeAlphaCeiling = 1.0f;
constexpr int32_t kFadeQuadBytes = 64;
constexpr uint32_t kFadeQuadUsage = 0;
constexpr uint32_t kFadeQuadPool = 256;
constexpr int kFadeShaderObject = 56;
constexpr int32_t kFadeColourConstant = 9;
constexpr int32_t kFadeTransformConstant = 10;
constexpr int32_t kFadeBlendMode = 3;

}  // namespace vantor::render_api_constants

namespace vantor::render_api_constants {

// The scene's props: their angles are multiplied by this before the
// rotations are built (the data gives degrees); their resources are drawn
// with the resource-item program (object 24), additive, depth tested, no
// culling and filter mode 3 on both textures.
constexpr float kPropAngleFactor = 0.017453292f;
constexpr int kPropShaderObject = 24;
constexpr int32_t kPropBlendMode = 2;
constexpr int32_t kPropDepthMode = 1;
constexpr int32_t kPropCullMode = 0;
constexpr uint32_t kPropFilterMode = 3;

}  // namespace vantor::render_api_constants

namespace vantor::render_api_constants {

// The scene's line items: the step factor's constant, the two textures
// they take with their sizes, and how long an item of each kind lives.
constexpr float kLineItemStepConstant = 1.0f;
inline constexpr const char kLineItemTextureA[] = "scene/line_a.png";
inline constexpr const char kLineItemTextureB[] = "scene/line_b.png";
constexpr int32_t kLineItemSizeA[2] = {640, 120};
constexpr int32_t kLineItemSizeB[2] = {512, 256};
constexpr int32_t kLineItemPoints = 8;
constexpr float kSceneItemLife = 1.0f;

}  // namespace vantor::render_api_constants

namespace vantor::render_api_constants {

// The scene's draw-handler records of the overlay quad and of the two prop
// lists.
inline constexpr const char kOverlayHandlerName[] = "scene overlay";
constexpr int32_t kOverlayHandlerKey = 8;
constexpr int32_t kOverlayHandlerPass = 2;
constexpr uint8_t kOverlayHandlerMask = 3;
inline constexpr const char kProps0HandlerName[] = "scene props 0";
inline constexpr const char kProps1HandlerName[] = "scene props 1";
constexpr int32_t kPropsHandlerKey = 10;
constexpr int32_t kPropsHandlerPass = 2;
constexpr uint8_t kProps0HandlerMask = 1;
constexpr uint8_t kProps1HandlerMask = 2;

// The scene update: the boost's fall per second (also parameter float 26)
// and the target burst's node count and size.
constexpr float kSceneDecayRate = 0.5f;
constexpr int32_t kSceneBurstCount = 250;
constexpr float kSceneBurstSize = 1.0f;
// The hub marker's scale, lifetime and trailing values.
inline constexpr float kHubMarkerScale[2] = {4.0f, 4.0f};
constexpr float kHubMarkerLifetime = 1.0f;
// Its pulse: the pulse value, ramp rate, wobble rate and wobble amplitude;
// the ramp's start and end each a product of two values.
inline constexpr float kHubMarkerPulse[4] = {1.0f, 2.0f, 4.0f, 0.25f};
inline constexpr float kHubMarkerRampStart[2] = {0.5f, 1.0f};
inline constexpr float kHubMarkerRampEnd[2] = {2.0f, 1.5f};

// The set-up's defaults of the view's parameter floats 9 to 28 (P1 to P8;
// P1 is also the overlay's half-size factor, P7 the decay rate).
constexpr float kSceneParamP1 = 0.5f;
constexpr float kSceneParamP2 = 1.0f;
constexpr float kSceneParamP3 = 0.25f;
constexpr float kSceneParamP4 = 0.75f;
constexpr float kSceneParamP5 = 2.0f;
constexpr float kSceneParamP6 = 0.1f;
constexpr float kSceneParamP7 = kSceneDecayRate;
constexpr float kSceneParamP8 = 4.0f;

// The scene mode before the first switch: no mode, so the first builds.
constexpr int32_t kSceneModeNone = -1;

}  // namespace vantor::render_api_constants
