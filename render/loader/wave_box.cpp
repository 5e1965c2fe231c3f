/*
 * Builds a box of quads, giving each vertex a normalised wave vector at build time, and draws it
 * with shader constants worked out afresh from the camera position and three pulse timers. The
 * build step fills locked vertex buffers, either one for the whole box or one per face. The owner
 * must then set texture_0 on a batch, or drawing passes it over. The pulse arrays are globals
 * shared by all boxes, and they advance inside the draw call, ahead of the constants that read
 * them. Release empties the box, after which it can be built again.
 */
#include "render/loader/wave_box.h"

#include <cmath>

#include "platform/system/exit_table.h"
#include "render/api/buffers.h"
#include "render/api/draws.h"
#include "render/api/frame_step.h"
#include "render/api/state_cache.h"
#include "render/api/textures.h"
#include "render/api/view_constants.h"
#include "render/camera/projection.h"
#include "render/device/shader_object.h"
#include "render/loader/resource_constants.h"
#include "render/play/play_source.h"

namespace vantor {

namespace rc = resource_constants;

// Within one wave_box_draw a channel's request byte becomes its active byte, which in turn sets
// its timer, so both bytes are zero again once the timers are done.
uint8_t wave_box_pulse_request[3] = {};
uint8_t wave_box_pulse_active[3] = {};
float wave_box_pulse_timer[3] = {};

namespace {
void wave_box_pulse_reset() {
  for (int i = 0; i < 3; ++i) {
    wave_box_pulse_request[i] = 0;
    wave_box_pulse_active[i] = 0;
    wave_box_pulse_timer[i] = 0.0f;
  }
}
}  // namespace

void wave_box_pulse_init() {
  wave_box_pulse_reset();
  exit_thunk_register(&wave_box_pulse_reset, "wave_box_pulses");
}

float frame_time_step() { return step_length; }

namespace {

// Samples the wave function and scales x, y and z to unit length, leaving w as it came. A vector
// no longer than the epsilon is returned unscaled, which keeps zero out of the division.
Vec4 wave_at(const Vec4& p, float phase) {
  Vec4 out;
  render_play_source().wave_vectors_compute(&out, &p, phase, 0, 1.0f);
  const float len = std::sqrt(out.x * out.x + out.y * out.y + out.z * out.z);
  if (len > rc::kNormaliseEpsilon) out = Vec4{out.x / len, out.y / len, out.z / len, out.w};
  return out;
}

// A centre and two half-edge vectors; the corners are c plus or minus u, plus or minus v.
struct Face {
  float c[3], u[3], v[3];
};

// Writes the corners in the order -U+V, +U+V, +U-V, -U-V. For the first face with d = 1, corner 0
// is (0, 0, 1) - (1, 0, 0) + (0, 1, 0) = (-1, 1, 1), with texture coordinates (0, 0).
void write_face(WaveBoxVertex* out, const Face& f) {
  const float su[4] = {-1, 1, 1, -1}, sv[4] = {1, 1, -1, -1};
  const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    WaveBoxVertex& v = out[i];
    v.x = f.c[0] + su[i] * f.u[0] + sv[i] * f.v[0];
    v.y = f.c[1] + su[i] * f.u[1] + sv[i] * f.v[1];
    v.z = f.c[2] + su[i] * f.u[2] + sv[i] * f.v[2];
    v.u = uv[i][0];
    v.v = uv[i][1];
    // The vertex's own x serves as the phase, so the inputs depend on position alone and corners
    // where faces meet ask for the same wave.
    const Vec4 w = wave_at(Vec4{v.x, v.y, v.z, 0.0f}, v.x);
    v.wx = w.x, v.wy = w.y, v.wz = w.z;
    v.one = 1.0f;
  }
}

// The locked memory of a new buffer, or null (the batch then keeps none).
WaveBoxVertex* new_buffer(WaveBoxBatch& batch, int32_t bytes, int32_t count) {
  batch.vertex_buffer = vertex_buffer_create(bytes, rc::kWaveBoxFormat, rc::kWaveBoxUsage);
  if (batch.vertex_buffer == nullptr) return nullptr;
  auto* memory = static_cast<WaveBoxVertex*>(vertex_buffer_lock(batch.vertex_buffer, 0, 0));
  // The count is still unset here, so a batch whose lock fails keeps vertex_count 0.
  if (memory == nullptr) {
    vertex_buffer_destroy(&batch.vertex_buffer);
    return nullptr;
  }
  batch.vertex_count = count;
  return memory;
}

// Lowers a timer by rate times the frame step and stops at zero: with a step of 0.1 and a rate of
// 2, 0.5 becomes 0.3 and 0.1 becomes 0.
float decay(float t, float rate) {
  t -= frame_time_step() * rate;
  return t < 0.0f ? 0.0f : t;
}

}  // namespace

void wave_box_init(WaveBox* box) { box->batches.clear(); }

int32_t wave_box_build(WaveBox* box, uint8_t single_batch, float size) {
  if (!box->batches.empty()) return 0;
  const float d = rc::kPulseStartA * size;
  // With s negative, U x V points out of the box on all six faces, giving them one winding; for
  // the +X face, (0, 0, -d) x (0, d, 0) lies along +X.
  const float s = rc::kAxisSign;
  // The face table with U and V already scaled by the half edge.
  const Face faces[6] = {
      {{0, 0, d}, {d, 0, 0}, {0, d, 0}},  {{d, 0, 0}, {0, 0, s * d}, {0, d, 0}},
      {{0, 0, -d}, {s * d, 0, 0}, {0, d, 0}}, {{-d, 0, 0}, {0, 0, d}, {0, d, 0}},
      {{0, d, 0}, {d, 0, 0}, {0, 0, s * d}}, {{0, -d, 0}, {d, 0, 0}, {0, 0, d}},
  };
  WaveBoxVertex* write = nullptr;
  if (single_batch) {
    box->batches.resize(1);
    // All six faces share this buffer: 24 vertices of 36 bytes, 864 bytes.
    write = new_buffer(box->batches[0], 24 * int32_t(sizeof(WaveBoxVertex)), 24);
  } else {
    box->batches.resize(6);
  }
  for (int f = 0; f < 6; ++f) {
    if (!single_batch) {
      WaveBoxVertex* face = new_buffer(box->batches[size_t(f)], 4 * int32_t(sizeof(WaveBoxVertex)), 4);
      // The batch stays in the list without a buffer, so batch f is still face f and the remaining
      // faces are built.
      if (face == nullptr) continue;
      write_face(face, faces[f]);
      vertex_buffer_unlock(box->batches[size_t(f)].vertex_buffer);
      continue;
    }
    if (write == nullptr) break;
    // Face f takes vertices 4f to 4f + 3, so the last one fills 20 to 23.
    write_face(write + 4 * f, faces[f]);
  }
  if (single_batch && write != nullptr) vertex_buffer_unlock(box->batches[0].vertex_buffer);
  return 1;
}

void wave_box_draw(WaveBox* box) {
  for (int k = 0; k < 3; ++k) {
    if (wave_box_pulse_request[k]) {
      wave_box_pulse_active[k] = 1;
      wave_box_pulse_request[k] = 0;
    }
  }
  const float decay_rates[3] = {rc::kPulseDecayA, rc::kPulseDecayB, rc::kPulseStartA};
  const float starts[3] = {rc::kPulseStartA, 1.0f, rc::kPulseStartC};
  // Decay comes before the restart, so a pulse restarted in this call shows its full start value
  // and first falls at the next draw. The step is taken once per call, whether or not a batch gets
  // drawn.
  for (int k = 0; k < 3; ++k) {
    wave_box_pulse_timer[k] = decay(wave_box_pulse_timer[k], decay_rates[k]);
    if (wave_box_pulse_active[k]) {
      wave_box_pulse_timer[k] = starts[k];
      wave_box_pulse_active[k] = 0;
    }
  }
  const float ta = wave_box_pulse_timer[0], tb = wave_box_pulse_timer[1], tc = wave_box_pulse_timer[2];
  const float sum = ta + tb + tc;
  const float weighted =
      rc::kPulseStartC * rc::kPulseWeightA * ta + rc::kPulseWeightB * tb + rc::kPulseStartA * rc::kPulseWeightC * tc;
  shader_object_bind(&built_in_shader_objects()[rc::kWaveBoxShader], 1, 1, 1);
  render_set_blend_mode(0, 0, nullptr);
  const float* c = camera_world_matrix.m[3];
  const Vec4 eye{c[0], c[1], c[2], c[3]};
  const Vec4 d1 = wave_at(eye, 0.0f);
  const float k4[4] = {d1.x, d1.y, d1.z, 0.0f};
  shader_constants_set(0, 4, k4, 4);
  // With the timers idle, sum and weighted are 0, so this holds (1, kPulseStartA, kPulseDecayB, 1)
  // and the last word of k6 is 0.
  const float k5[4] = {1.0f, rc::kPulseStartA + sum, weighted + rc::kPulseDecayB, 1.0f};
  shader_constants_set(0, 5, k5, 4);
  const Vec4 d2 = wave_at(eye, rc::kWavePhaseB);
  // Only x and z of the second wave sample are used; the y place carries the same level as the
  // third word of k5.
  const float k6[4] = {d2.x, weighted + rc::kPulseDecayB, d2.z, rc::kPulseDecayB * sum * rc::kPulseSumScale};
  shader_constants_set(0, 6, k6, 4);
  bool drawn = false;
  for (WaveBoxBatch& b : box->batches) {
    if (b.texture_0 == nullptr || b.vertex_buffer == nullptr) continue;
    render_set_texture(0, b.texture_0);
    render_set_texture(1, b.texture_1);
    draw_quads(b.vertex_buffer, int32_t(sizeof(WaveBoxVertex)), b.vertex_count, 0);
    drawn = true;
  }
  // Leaves neither stage bound to this box's textures, which may be released later.
  if (drawn) {
    render_set_texture(0, nullptr);
    render_set_texture(1, nullptr);
  }
}

int32_t wave_box_release(WaveBox* box) {
  for (WaveBoxBatch& b : box->batches) {
    // Only the textures in owned_textures are released here; texture_0 and texture_1 are merely
    // dropped with the batch.
    for (Texture*& t : b.owned_textures) texture_release(&t);
    b.owned_textures.clear();
    if (b.vertex_buffer != nullptr) vertex_buffer_destroy(&b.vertex_buffer);
  }
  box->batches.clear();
  return 1;
}

void wave_box_destroy(WaveBox* box) {
  wave_box_release(box);
  // Clearing keeps the vector's capacity, so the swap with an empty temporary gives the storage
  // back too.
  std::vector<WaveBoxBatch>().swap(box->batches);
}

}  // namespace vantor
