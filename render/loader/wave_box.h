// A six-faced box about the origin whose vertices carry a wave vector of
// the game's wave function, built once into vertex buffers and drawn with
// one shader whose constants follow the camera and three decaying pulses.
#pragma once

#include <cstdint>
#include <vector>

namespace vantor {

struct Texture;
struct VertexBuffer;

struct WaveBoxVertex {
  float x, y, z;
  float u, v;
  float wx, wy, wz;
  float one;
};
static_assert(sizeof(WaveBoxVertex) == 36);

struct WaveBoxBatch {
  VertexBuffer* vertex_buffer = nullptr;
  Texture* texture_0 = nullptr;  // set by the owner
  Texture* texture_1 = nullptr;
  std::vector<Texture*> owned_textures;
  int32_t vertex_count = 0;
};

struct WaveBox {
  std::vector<WaveBoxBatch> batches;
};

// The pulse channels a, b and c: a request byte restarts its timer at the
// next draw; the timers fall by their rates times the frame step.
extern uint8_t wave_box_pulse_request[3];
extern uint8_t wave_box_pulse_active[3];
extern float wave_box_pulse_timer[3];
// The start-up table's entry: the three timers idle, with the exit thunk
// that idles them again.
void wave_box_pulse_init();

void wave_box_init(WaveBox* box);
// 1 when it built; 0 when the box already has batches. A buffer that could
// not be made or locked leaves its batch without one, written nothing.
int32_t wave_box_build(WaveBox* box, uint8_t single_batch, float size);
void wave_box_draw(WaveBox* box);
int32_t wave_box_release(WaveBox* box);
void wave_box_destroy(WaveBox* box);
// The length of the frame's step.
float frame_time_step();

}  // namespace vantor
