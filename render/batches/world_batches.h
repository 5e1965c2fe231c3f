// The world's primitive batches in a frame: the fill selects the game
// camera, opens the world batches (the glow lines' 11 and 12 among them),
// lets every world object, entity and prop write into them and closes them,
// then does the same for the draw-command batches (7 to 10 among them); the
// draw draws the filled ones with their shaders and constants, the glow
// lines last.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor {

// The world pass's parameter record of the loaded data (floats at bytes 4,
// 8, 12 and 24-36).
struct WorldPassParams {
  uint32_t kind = 0;
  float lit_vertex_z = 0.0f;   // the lit block's vertex constant 3, z and w
  float lit_vertex_w = 0.0f;
  float light_w = 0.0f;        // w of the lit block's light vector
  float reserved[2] = {};
  float wide_first[2] = {};    // the first flat block's pixel constant 4, x and y
  float wide_second[2] = {};   // the second flat block's
};
static_assert(offsetof(WorldPassParams, lit_vertex_z) == 4);
static_assert(offsetof(WorldPassParams, light_w) == 12);
static_assert(offsetof(WorldPassParams, wide_first) == 24);
static_assert(offsetof(WorldPassParams, wide_second) == 32);

// The cached copy of the record's floats at 24, 28, 32, 36, 12, 4 and 8,
// standing in while the record does not resolve.
extern float pass_params[7];
// While set, every world batch draw refreshes pass_params from the record;
// set when the record's data loads, cleared by the render-pass driver.
extern uint8_t pass_params_changed;
// Written by the driver's scene pass; the lit block uses x, y and z.
extern float pass_constant_vector[4];

// Both return 1.
int32_t world_batches_fill();
int32_t world_batches_draw();
// The effect quads stage of the frame; the stage number is not used.
int32_t world_effects_stage(int32_t stage);

// The screen batches (the plane lines, their caps, the text bands' fills,
// the plane glow lines and their caps) opened for a stretch of screen
// drawing: only the batches not open already, each at its next buffer.
struct ScreenBatchScope {
  static constexpr int kBatches = 5;
  int32_t first_entry[kBatches] = {};
  uint8_t opened[kBatches] = {};
};
ScreenBatchScope screen_batches_open();
// Closes the scope's batches and draws what they took while it was open,
// in screen units: fills, lines, caps, glow lines, glow caps.
void screen_batches_close_and_draw(const ScreenBatchScope& scope);

// The UI batches: the screen batches opened around the UI batch producer,
// closed, and each drawn when it received vertices. Batch B (5) takes
// only what is reserved while the stage has it open.
int32_t ui_batches_stage(int32_t stage);

// The record behind the shared parameter block's handle, or null.
const WorldPassParams* world_pass_params_resolve();

}  // namespace vantor
