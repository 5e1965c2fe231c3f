// Read-only values of the named render resources, the sprite drawables and
// the shape drawing: the spellings of the shape definitions format, the
// parameter names a shape draw reads, the limits a definitions file may
// reach, the field mesh's vertex layouts, colours and motion, and the log
// lines.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor::resource_constants {

// The loaded types of a scene definition's overlay and prop lists.
inline constexpr const char kSceneOverlayType[] = "SceneOverlayParams";
inline constexpr const char kPropItemType[] = "PropItem";
inline constexpr const char kPropItemDefType[] = "PropItemDef";

// Multiplies the vector handed to drawable_set_scale.
inline constexpr float kSpriteScaleFactor = 1.0f;
// A drawable whose up axis points along the camera's viewing axis by at
// least this much is culled.
inline constexpr float kSpriteFacingThreshold = 0.0f;

// The shape definitions format. A file holds one library element; every
// list is the first child element of the label and its following siblings
// of the same label:
//
//   <shapeLibrary>
//     <mesh name="..." vertexCount="3" triangleCount="1">
//       <parameters> <parameter name="scaleX" value="1"/> ... </parameters>
//       <vertex a1="" a2="" a3="" a4="" c1="" c2="" c3="" c4="">
//         <groupB b1="" b2="" b3="" b4=""/>   (the last one counts)
//         <uv u="" v=""/>                     (the first two count)
//       </vertex>
//       <triangle i1="0" i2="1" i3="2"/>
//       <curves keyCount="5" keyRate="10">
//         <curve name="offsetX"> <key value="0"/> ... </curve>
//       </curves>
//     </mesh>
//   </shapeLibrary>
inline constexpr const char kLibraryElement[] = "shapeLibrary";
inline constexpr const char kMeshElement[] = "mesh";
inline constexpr const char kMeshName[] = "name";
inline constexpr const char kVertexCount[] = "vertexCount";
inline constexpr const char kTriangleCount[] = "triangleCount";
inline constexpr const char kParametersElement[] = "parameters";
inline constexpr const char kParameterElement[] = "parameter";
inline constexpr const char kParameterName[] = "name";
inline constexpr const char kParameterValue[] = "value";
inline constexpr const char kVertexElement[] = "vertex";
inline constexpr const char* const kGroupA[4] = {"a1", "a2", "a3", "a4"};
inline constexpr const char* const kGroupC[4] = {"c1", "c2", "c3", "c4"};
inline constexpr const char kGroupBElement[] = "groupB";
inline constexpr const char* const kGroupB[4] = {"b1", "b2", "b3", "b4"};
inline constexpr const char kCoordinateElement[] = "uv";
inline constexpr const char kCoordinateU[] = "u";
inline constexpr const char kCoordinateV[] = "v";
inline constexpr const char kTriangleElement[] = "triangle";
inline constexpr const char* const kTriangleIndex[3] = {"i1", "i2", "i3"};
inline constexpr const char kCurvesElement[] = "curves";
inline constexpr const char kKeyCount[] = "keyCount";
inline constexpr const char kKeyRate[] = "keyRate";
inline constexpr const char kCurveElement[] = "curve";
inline constexpr const char kCurveName[] = "name";
inline constexpr const char kKeyElement[] = "key";
inline constexpr const char kKeyValue[] = "value";

// The defaults of an absent vertex group value: x, y and z 0, w 1.
inline constexpr float kGroupDefault[4] = {0.0f, 0.0f, 0.0f, 1.0f};

// A mesh needs at least this many vertices and indices.
inline constexpr int32_t kMinVertices = 3;
inline constexpr int32_t kMinIndices = 3;
// A curves element is read from this key count up; 2 keys leave the curve
// flag clear.
inline constexpr int32_t kMinKeys = 2;
inline constexpr int32_t kPlainKeyCount = 2;
// What a file may ask for: 16-bit indices reach this many vertices, and the
// triangle and key counts are kept within what a shape needs, so no count
// in a file can wrap a byte size or claim the heap.
inline constexpr int32_t kMaxVertices = 65536;
inline constexpr int32_t kMaxTriangles = 1 << 20;
inline constexpr int32_t kMaxKeys = 1 << 16;
// Zero bytes put after an XML text before TinyXML reads it: more than
// the longest UTF-8 step (4) plus the look-ahead of its byte-order-mark test.
inline constexpr size_t kParseTerminatorPadding = 8;
// TinyXML parses nested elements by recursion: a document nested deeper than
// this is refused before it is parsed, so no document can exhaust a stack.
inline constexpr size_t kXmlDepthLimit = 256;

// Shape buffers: 64-byte vertices (format 8) and 16-bit indices.
inline constexpr int32_t kVertexBytes = 64;
inline constexpr int32_t kIndexBytes = 2;
inline constexpr uint32_t kVertexFormat = 8;
inline constexpr uint32_t kBufferUsage = 256;
inline constexpr int32_t kShapeVertexStride = 64;

// Load states of a definition set.
inline constexpr uint32_t kStateNotLoaded = 0;
inline constexpr uint32_t kStateQueued = 1;
inline constexpr uint32_t kStateLoading = 2;
inline constexpr uint32_t kStateLoaded = 4;
inline constexpr uint32_t kStateFailed = 5;

// The parameters a shape draw reads of every mesh, in the order it reads
// them: the vertex pair (vertex constant 13), the pixel triple (pixel
// constant 9), the colour factors, the offset, the rotations (radians) and
// the scale of the mesh's local transform.
inline constexpr int kShapeParamCount = 18;
inline constexpr const char* const kShapeParamNames[kShapeParamCount] = {
    "vertexA", "vertexB", "pixelA",    "pixelB",    "pixelC",    "colourR", "colourG", "colourB", "colourA",
    "offsetX", "offsetY", "offsetZ",   "rotationX", "rotationY", "rotationZ", "scaleX", "scaleY", "scaleZ"};
// The colour factors of a mesh without a parameter block.
inline constexpr float kColourFactorDefault = 1.0f;
// The shape tint before anything sets it.
inline constexpr float kShapeTintStart[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// Shader constants of a shape draw.
inline constexpr int32_t kWorldConstant = 10;        // vertex, 16 floats
inline constexpr int32_t kVertexPairConstant = 13;   // vertex
inline constexpr int32_t kPixelTripleConstant = 9;   // pixel
inline constexpr int32_t kColourConstant = 10;       // pixel

// The scene mode before the scene switch first sets one.
inline constexpr int32_t kSceneModeStart = 0;

// The field mesh. The low value of the edge pair and of the point quads'
// corners (the high value is 1.0), and the factor of the cell colour. The
// effect objects' quad corners, the ribbons' cross-section factor and the
// stepped range's scaled redraw read the same low value.
inline constexpr float kMeshEdgeLow = -1.0f;
inline constexpr float kMeshCellColourScale = 1.0f;
// Front-end spin about x (radians per second) and the angle at which it
// folds back; the tilt about y while a game is in play.
inline constexpr float kMeshSpinRate = 0.25f;
inline constexpr float kMeshSpinLimit = 6.2831855f;
inline constexpr float kMeshPlayTilt = 0.35f;
inline constexpr float kMeshSpinStart = 0.0f;
// The wide lines' vertex shade and pixel scale, and the point quads' pixel
// values.
inline constexpr float kMeshWideLineShade = 1.0f;
inline constexpr float kMeshWideLinePixel = 1.0f;
inline constexpr float kMeshPointPixelA = 1.0f;
inline constexpr float kMeshPointPixelB = 0.0f;
// The two setting bytes: wide lines with point quads, and a rewrite of the
// buffers at every call (they are dynamic: their memory is the frame's).
inline constexpr uint8_t kMeshWideLinesStart = 1;
inline constexpr uint8_t kMeshRefillEachFrameStart = 1;

// Field mesh buffers: bytes per link or point and per cell, their vertex
// formats and the kind word of their references.
inline constexpr int32_t kThinVertexBytes = 56;
inline constexpr int32_t kWideVertexBytes = 64;
inline constexpr int32_t kSurfaceVertexBytes = 56;
inline constexpr int32_t kThinQuadBytes = 4 * kThinVertexBytes;
inline constexpr int32_t kWideQuadBytes = 4 * kWideVertexBytes;
inline constexpr int32_t kCellBytes = 224;
inline constexpr uint32_t kWideLineFormat = 8;
inline constexpr uint32_t kThinLineFormat = 14;
inline constexpr uint32_t kCellFormat = 15;
inline constexpr uint32_t kMeshBufferKind = 512;
// The fill's shares for the render workers: items per chunk, links whose
// frames are worked out together, and the fewest quads and triangles worth
// handing over (a smaller mesh fills on the calling thread alone).
inline constexpr int32_t kFillItemsPerChunk = 256;
inline constexpr int32_t kFillFrameBlock = 64;
inline constexpr int32_t kFillSpreadMinimum = 2048;

// Field mesh draw constants.
inline constexpr int32_t kMeshRotationConstant = 10;  // vertex, 16 floats
inline constexpr int32_t kMeshShadingConstant = 9;    // vertex
inline constexpr int32_t kMeshPairConstant = 3;       // vertex
inline constexpr int32_t kMeshViewRowA = 4;           // vertex
inline constexpr int32_t kMeshViewRowB = 5;           // vertex
inline constexpr int32_t kMeshPixelConstant = 4;      // pixel
inline constexpr int32_t kMeshEyeConstant = 5;        // pixel
inline constexpr int32_t kMeshPixelShading = 6;       // pixel
inline constexpr int32_t kMeshLineFilter = 15;

// Log lines.
inline constexpr const char kMsgFileMissing[] = "shapes: definitions file \"{}\" not found";
// The file is read whole: one past this is no definitions file of the game's.
inline constexpr uint64_t kDefinitionsFileLimit = 64u << 20;
inline constexpr const char kMsgFileTooLarge[] =
    "shapes: definitions file \"{}\" is {} bytes, more than the {} one may have";
inline constexpr const char kMsgNoLibrary[] = "shapes: definitions file \"{}\" has no library element";
inline constexpr const char kMsgTooDeep[] =
    "shapes: definitions file \"{}\" refused: its elements nest deeper than {} levels";
inline constexpr const char kMsgNoMesh[] = "shapes: definitions file \"{}\" keeps no mesh";
inline constexpr const char kMsgMeshRefused[] = "shapes: \"{}\": mesh {} refused: {}";
inline constexpr const char kMsgTooManyVertices[] = "too many vertices";
inline constexpr const char kMsgTooManyTriangles[] = "too many triangles";
inline constexpr const char kMsgIndexRange[] = "an index past the vertex count";
inline constexpr const char kMsgNoMemory[] = "out of memory";
inline constexpr const char kMsgKeysCapped[] = "shapes: \"{}\": key count {} above the limit, curves ignored";
inline constexpr const char kMsgNoQueue[] = "shapes: no work queue; \"{}\" loads at once";

}  // namespace vantor::resource_constants
