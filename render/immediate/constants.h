// Read-only values of the immediate drawing facility: the builder's two
// capacities, the grid font's sheet and measures, and the developer view.
#pragma once

#include <cstdint>

namespace vantor::immediate_constants {

// The builder's vertex memory and its second memory, which is also the
// length of the quad index buffer: 16,384 quads of six 16-bit indices.
constexpr uint32_t kVertexCapacity = 256u * 1024u;
constexpr uint32_t kIndexCapacity = 196608;
constexpr uint32_t kQuadIndexQuads = 16384;
// Room kept at the end of the vertex memory when a flush is asked for: a
// vertex is at most 52 bytes, so the rest of a triangle or quad still fits.
constexpr int32_t kFlushHeadroom = 192;

// The quad index buffer's creation.
constexpr uint32_t kIndexUsage = 8;
constexpr uint32_t kIndexFormat = 1;
constexpr uint32_t kIndexPool = 1;

// Primitive types of begin.
constexpr int32_t kLineList = 2;
constexpr int32_t kTriangleList = 4;
constexpr int32_t kQuads = -1;

// The axes and the ground grid.
constexpr uint32_t kAxisX = 0xFFFF0000;
constexpr uint32_t kAxisY = 0xFF00FF00;
constexpr uint32_t kAxisZ = 0xFF0000FF;
constexpr uint32_t kGridFine = 0x40404040;
constexpr uint32_t kGridCoarse = 0x80404040;
constexpr int32_t kGridCoarseStep = 16;

// Vertex declaration element types.
constexpr uint32_t kPositionTypes[4] = {0x002C83A4, 0x002C23A5, 0x002A23B9, 0x001A23A6};
constexpr uint32_t kPositionTypeNone = 0xFFFFFFFF;
constexpr uint32_t kPackedNormalType = 0x001A2286;
constexpr uint32_t kNormalType = 0x002A23B9;
constexpr uint32_t kPackedColourType = 0x00182886;
constexpr uint32_t kColourType = 0x001A23A6;
constexpr uint32_t kTexcoordType = 0x002C23A5;

// Grid font: the sheet, its 16 x 16 cells, the baseline inside a cell as a
// share of its height, the advance of a space and the gap between glyphs,
// and the centring factor of the text alignment.
constexpr const char* kGridFontFile = "media/fonts/grid_font.png";
constexpr uint32_t kGridCells = 16;
constexpr float kBaselineFactor = 0.8125f;
constexpr float kSpaceFactor = 0.75f;
constexpr float kGlyphGap = 2.0f;
constexpr float kCentreFactor = 0.5f;
// The sheet's texture format (the linear 32-bit format) and its sampler
// mode (clamped addressing, point filtering).
constexpr int32_t kGridFontFormat = 2;
constexpr int32_t kGridFontFilterMode = 13;
// Alignment codes of the text operations.
constexpr int32_t kAlignCentre = 16;
constexpr int32_t kAlignEnd = 4;
constexpr int32_t kAlignDown = 1;

// The developer view: its flags, what it draws over the frame in play (the
// ground grid every kGridSpacing units with coarse lines every 16, the axes
// kAxisLength long, one text line on a dark box) and the pad 0 combination
// that switches the free camera (LB + RB + BACK held together).
constexpr const char* kDeveloperViewFlag = "developer_view";
constexpr const char* kShaderFolderFlag = "developer_shader_folder";
constexpr int32_t kGridHalfBlocks = 1;
constexpr float kGridSpacing = 4.0f;
constexpr float kGridHeight = 0.0f;
constexpr float kGridTurn = 1.5707963f;  // a quarter turn about x
constexpr float kAxisLength = 24.0f;
constexpr float kTextMargin = 16.0f;
constexpr float kTextAcross = 0.45f;  // the line's start, a share of the frame's width
constexpr float kTextPadding = 4.0f;
constexpr float kTextScale = 1.0f;
constexpr uint32_t kTextColour = 0xFFFFFFFF;
constexpr uint32_t kTextBoxColour = 0xC0203050;
constexpr int32_t kOverlayBlendMode = 3;  // source alpha over the frame
constexpr int32_t kOverlayDepthMode = 1;  // no depth test or write
constexpr const char* kTextFormat = "FREE CAMERA {}  FRAME {}";
constexpr int kToggleControls[3] = {10, 11, 17};
constexpr float kTogglePressed = 0.5f;

}  // namespace vantor::immediate_constants
