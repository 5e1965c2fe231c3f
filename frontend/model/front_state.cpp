/*
 * Animates the front end's plate by rewriting its vertices from a small timed state machine.
 * front_state_set and front_state_update both end in the current state's step, which works out
 * sizes, alpha and colour and passes them to front_plate_build; front_plate_draw later picks a
 * placement for those vertices by state. front_state_init has to run before a plate can appear,
 * since building returns early without a buffer and drawing needs plate_built. Shape constants
 * come from front_tuning, colours and sizes from the front-end data or a default block.
 */
#include "frontend/model/front_state.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "frontend/constants.h"
#include "frontend/model/menu_object.h"
#include "frontend/menu_scene/menu_scene.h"
#include "game/data/data_params.h"
#include "game/data/data_records.h"
#include "frontend/menu_scene/menu_grid_geometry.h"
#include "frontend/menu_scene/menu_scene_enters.h"
#include "game/flow/state_requests.h"
#include "render/api/buffers.h"
#include "render/api/draws.h"
#include "render/api/state_cache.h"
#include "render/api/view_constants.h"
#include "render/device/shader_object.h"
#include "render/camera/keyframe_camera.h"
#include "sound/frontend/sound_track.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {
namespace fc = front_constants;

constinit FrontStateRecord front_state_record;

namespace {

FrontSoundCalls default_calls() {
  return FrontSoundCalls{sound_trigger, sound_instance_create, sound_instance_restart, sound_command7_post,
                         sound_command14_post};
}

// The block the plate reads when the data has none: a blue plate that
// turns white at the pulse's peak.
const FrontendParams kDefaultParams = {
    0.5f, {1.0f, 1.0f, 1.0f}, {0.2f, 0.4f, 0.8f}, 1.0f, 0.1f, 0.3f, 0.5f, 0.0f, 1.0f,
};

const FrontendParams* params() {
  const auto* p = static_cast<const FrontendParams*>(frontend_params_get());
  return p ? p : &kDefaultParams;
}

struct PlateValues {
  float h, w, d, s, a;
  float colour[4];
};

// Linear blend from base to highlight: a base of 0.2 and a highlight of 1.0 at pulse 0.5 give 0.6.
// The fourth value is fixed at 1 and put() does not read it; transparency travels separately as a.
void colour_for(const FrontendParams* p, float pulse, float* out) {
  for (int i = 0; i < 3; ++i)
    out[i] = std::fma(p->base_colour[i], 1.0f - pulse, p->highlight_colour[i] * pulse);
  out[3] = 1.0f;
}

float rim_for(const FrontendParams* p, float pulse) {
  return p->rim_width_low + (p->rim_width_high - p->rim_width_low) * pulse;
}

// k_corner sets both the noise's speed and its height here, and also the fringe width in
// front_plate_build, so tuning it changes both effects. Values at or beyond 0 and 1 are replaced
// by the two flicker limits; those between pass unchanged.
float flicker(float t) {
  const FrontTuning& k = front_tuning();
  const float v = k.k_corner * noise_1d(t * k.k_corner);
  if (v <= 0.0f) return float(k.d_flicker_low);
  if (v >= 1.0f) return float(k.d_flicker_high);
  return v;
}

void build(FrontStateRecord* r, const PlateValues& v) { front_plate_build(r, v.h, v.w, v.d, v.s, v.a, v.colour); }

void selection_values(PlateValues* v) {
  const FrontTuning& k = front_tuning();
  const MenuGridItem* item = menu_object ? grid_selected_item(menu_object) : nullptr;
  // Without a selected item the plate marks a single cell.
  const bool block = item != nullptr && item->kind != 0;
  // c_mid, the single cell's half-size here, is also the pulse's centre and the length of the
  // opening, so changing it moves all three.
  v->h = block ? 1.0f : k.c_mid;
  v->w = 0.0f;
  v->d = k.k_sel_depth;
  v->s = block ? k.k_sel_spread_block : k.k_sel_spread_cell;
  v->a = 1.0f;
  v->colour[0] = v->colour[1] = v->colour[2] = v->colour[3] = 1.0f;
}

void run_step(FrontStateRecord* r) {
  switch (r->state) {
    case 1: front_step_opening(r); break;
    case 2: front_step_idle(r); break;
    case 3: front_step_closing(r); break;
    case 4: front_step_selection(r); break;
    case 5: front_step_selection_twin(r); break;
    case 6: front_step_selection_fade(r); break;
    default: break;
  }
}

// One plate vertex: position, a zero, the colour, alpha.
float* put(float* o, float x, float y, float z, float a, const float* c) {
  o[0] = x;
  o[1] = y;
  o[2] = z;
  o[3] = 0.0f;
  o[4] = c[0];
  o[5] = c[1];
  o[6] = c[2];
  o[7] = a;
  return o + 8;
}

}  // namespace

FrontSoundCalls& front_sound_calls() {
  static FrontSoundCalls calls = default_calls();
  return calls;
}

void front_sound_calls_reset() { front_sound_calls() = default_calls(); }

// ----- the record

void front_state_reset(FrontStateRecord* r) {
  r->state = 0;
  r->state_timer = 0.0f;
  // The buffer and the sound handle below are dropped without being destroyed or stopped, so the
  // record must not own either when this runs.
  r->plate_buffer = nullptr;
  r->plate_built = 0;
  r->loop_sound = kNullSoundHandle;
}

void front_state_release(FrontStateRecord* r) {
  r->state = 0;
  vertex_buffer_destroy(&r->plate_buffer);
  r->plate_buffer = nullptr;
  r->plate_built = 0;
  if (r->loop_sound.slot >= 0) {
    front_sound_calls().command7(r->loop_sound);
    r->loop_sound = kNullSoundHandle;
  }
}

// The instance is created on the first entry to idle and its handle kept until
// front_state_release; later entries restart the same instance through set_params, which is
// sound_instance_restart by default.
void front_state_loop_sound_start(FrontStateRecord* r) {
  if (r->loop_sound.slot < 0) front_sound_calls().instance_create(&r->loop_sound, fc::kSoundFrontLoop);
  front_sound_calls().set_params(r->loop_sound);
}

void front_ui_sound_play() { front_sound_calls().trigger(fc::kSoundFrontOpening); }

void front_state_noop(FrontStateRecord*) {}

// ----- the plate

void front_plate_build(FrontStateRecord* r, float h, float w, float d, float s, float a, const float* colour) {
  if (r->plate_buffer == nullptr) return;
  const FrontTuning& k = front_tuning();
  // The skirt's lower edge is h widened by depth times spread: h = 0.5, d = 0.5 and S = 1 give P =
  // 1.5 and H = 0.75. At d = 0 the lower edge falls on the square's, so the skirt and fringes have
  // no area.
  const float S = float(double(k.k_spread) * double(s));
  const float P = std::fma(d, S, 1.0f);
  const float H = float(double(P) * double(h));
  const float Q = float(double(S) * double(k.k_corner));
  const float q = float(double(k.k_top) * double(Q));
  const float a2 = float(double(k.k_skirt) * double(a));
  const float z = 0.0f;
  const float* c = colour;

  render_flag_byte_set(0);
  // The writes below come to 17 quads of 4 vertices of 8 floats, 2176 bytes, and the buffer has to
  // hold them all. Alpha falls from a on the square to 0 at the rim's outer edge, and from a2 at
  // the skirt's top to 0 at its foot, which gives the soft edges.
  auto* o = static_cast<float*>(vertex_buffer_lock(r->plate_buffer, 0, 0));
  if (o != nullptr) {
    const float hw = h + w, Hq = H + Q, hq = h + q;
    // square
    o = put(o, h, 0, -h, a, c); o = put(o, h, 0, h, a, c); o = put(o, -h, 0, h, a, c); o = put(o, -h, 0, -h, a, c);
    // rim
    o = put(o, -h, 0, -h, a, c); o = put(o, -h, 0, h, a, c); o = put(o, -hw, 0, hw, z, c); o = put(o, -hw, 0, -hw, z, c);
    o = put(o, h, 0, h, a, c); o = put(o, h, 0, -h, a, c); o = put(o, hw, 0, -hw, z, c); o = put(o, hw, 0, hw, z, c);
    o = put(o, -h, 0, h, a, c); o = put(o, h, 0, h, a, c); o = put(o, hw, 0, hw, z, c); o = put(o, -hw, 0, hw, z, c);
    o = put(o, h, 0, -h, a, c); o = put(o, -h, 0, -h, a, c); o = put(o, -hw, 0, -hw, z, c); o = put(o, hw, 0, -hw, z, c);
    // -x skirt and fringes
    o = put(o, -H, -d, -H, z, c); o = put(o, -H, -d, H, z, c); o = put(o, -h, 0, h, a2, c); o = put(o, -h, 0, -h, a2, c);
    o = put(o, -H, -d, -Hq, z, c); o = put(o, -H, -d, -H, z, c); o = put(o, -h, 0, -h, a2, c); o = put(o, -h, 0, -hq, z, c);
    o = put(o, -h, 0, h, a2, c); o = put(o, -H, -d, H, z, c); o = put(o, -H, -d, Hq, z, c); o = put(o, -h, 0, hq, z, c);
    // +x
    o = put(o, h, 0, -h, a2, c); o = put(o, h, 0, h, a2, c); o = put(o, H, -d, H, z, c); o = put(o, H, -d, -H, z, c);
    o = put(o, h, 0, -h, a2, c); o = put(o, H, -d, -H, z, c); o = put(o, H, -d, -Hq, z, c); o = put(o, h, 0, -hq, z, c);
    o = put(o, H, -d, Hq, z, c); o = put(o, H, -d, H, z, c); o = put(o, h, 0, h, a2, c); o = put(o, h, 0, hq, z, c);
    // -z
    o = put(o, -h, 0, -h, a2, c); o = put(o, h, 0, -h, a2, c); o = put(o, H, -d, -H, z, c); o = put(o, -H, -d, -H, z, c);
    o = put(o, -h, 0, -h, a2, c); o = put(o, -H, -d, -H, z, c); o = put(o, -Hq, -d, -H, z, c); o = put(o, -hq, 0, -h, z, c);
    o = put(o, Hq, -d, -H, z, c); o = put(o, H, -d, -H, z, c); o = put(o, h, 0, -h, a2, c); o = put(o, hq, 0, -h, z, c);
    // +z
    o = put(o, -H, -d, H, z, c); o = put(o, H, -d, H, z, c); o = put(o, h, 0, h, a2, c); o = put(o, -h, 0, h, a2, c);
    o = put(o, -Hq, -d, H, z, c); o = put(o, -H, -d, H, z, c); o = put(o, -h, 0, h, a2, c); o = put(o, -hq, 0, h, z, c);
    o = put(o, h, 0, h, a2, c); o = put(o, H, -d, H, z, c); o = put(o, Hq, -d, H, z, c); o = put(o, hq, 0, h, z, c);
  }
  vertex_buffer_unlock(r->plate_buffer);
  render_flag_byte_set(1);
  // A buffer that could not be locked holds no plate.
  if (o != nullptr) r->plate_built = 1;
}

float front_pulse_value() {
  const FrontTuning& k = front_tuning();
  const float plate_param = params()->plate_param;
  const float t = menu_scene ? menu_scene->scroll_angle : 0.0f;
  const float e = float(std::fma(double(plate_param), double(k.k_angle), -double(t)));
  const float n = float(k.n_count);
  const float m = std::fabs(e) / (k.d_unit / n);
  // Converting NaN or a value beyond int32_t is undefined in C++, so those cases are settled
  // first. The bound 2147483647.0f rounds to 2147483648, the first float too large.
  int32_t ki;
  if (std::isnan(m))
    ki = std::numeric_limits<int32_t>::min();
  else if (m >= 2147483647.0f)
    ki = std::numeric_limits<int32_t>::max();
  else
    ki = int32_t(m);
  const float f = m - float(ki);
  const float y = std::fma(std::fabs(f - k.c_mid), k.c_scale, -1.0f);
  return (y * y) * (-y);
}

// ----- the state machine

void front_state_set(FrontStateRecord* r, int32_t n) {
  // Tested before the state is overwritten, because it needs the state being left; going from 2 to
  // 2 also passes here and then restarts the loop.
  if (r->state == 2 && r->loop_sound.slot >= 0) front_sound_calls().command14(r->loop_sound, fc::kLoopSoundText);
  r->state = uint32_t(n);
  r->state_timer = 0.0f;
  if (n == 2) front_state_loop_sound_start(r);
  if (n == 1) front_sound_calls().trigger(fc::kSoundFrontOpening);
  run_step(r);
}

void front_state_update(FrontStateRecord* r, float dt) {
  r->state_timer += dt;
  run_step(r);
}

void front_state_init(FrontStateRecord* r) {
  r->state = 0;
  // An existing buffer and its plate are kept, so a repeated call only returns the state to 0. If
  // creation gives null, building and drawing both do nothing.
  if (r->plate_buffer == nullptr) {
    r->plate_buffer = vertex_buffer_create(fc::kPlateBytes, fc::kPlateBufferFormat, fc::kPlateBufferUsage);
    r->plate_built = 0;
  }
}

void front_step_opening(FrontStateRecord* r) {
  const FrontTuning& k = front_tuning();
  const FrontendParams* p = params();
  const float pulse = front_pulse_value();
  const float t = r->state_timer;
  // Depth grows first and spread follows after k_delay. With k_ramp 4 and k_delay 0.25, a timer of
  // 0.375 gives a = 1 and c = 0.5: full depth, half the spread.
  const float a = std::min(t * k.k_ramp, 1.0f);
  const float c = std::min(std::max(t - k.k_delay, 0.0f) * k.k_ramp, 1.0f);
  const float f = t >= k.t_close ? flicker(t) : 1.0f;
  PlateValues v{p->plate_half_size, f * rim_for(p, pulse), p->plate_depth * a, p->plate_spread * c, f, {}};
  colour_for(p, pulse, v.colour);
  build(r, v);
  // The idle state's step runs inside this call and overwrites the plate just built, so idle
  // values show from this frame.
  if (t >= k.c_mid) front_state_set(r, 2);
}

void front_step_idle(FrontStateRecord* r) {
  const FrontendParams* p = params();
  const float pulse = front_pulse_value();
  PlateValues v{p->plate_half_size, rim_for(p, pulse), p->plate_depth, p->plate_spread, 1.0f, {}};
  colour_for(p, pulse, v.colour);
  build(r, v);
}

void front_step_closing(FrontStateRecord* r) {
  const FrontTuning& k = front_tuning();
  const FrontendParams* p = params();
  const float pulse = front_pulse_value();
  const float t = r->state_timer;
  // The opening's ramps with their roles swapped: the spread shrinks at once and the depth waits
  // for k_delay.
  const float a = std::min(t * k.k_ramp, 1.0f);
  const float c = std::min(std::max(t - k.k_delay, 0.0f) * k.k_ramp, 1.0f);
  const float f = flicker(t);
  PlateValues v{p->plate_half_size, f * rim_for(p, pulse), p->plate_depth * (1.0f - c), p->plate_spread * (1.0f - a),
                f, {}};
  colour_for(p, pulse, v.colour);
  build(r, v);
  if (t >= k.t_close) front_state_set(r, 0);
}

void front_step_selection(FrontStateRecord* r) {
  PlateValues v{};
  selection_values(&v);
  build(r, v);
}

void front_step_selection_twin(FrontStateRecord* r) { front_step_selection(r); }

void front_step_selection_fade(FrontStateRecord* r) {
  PlateValues v{};
  selection_values(&v);
  // With c_scale 2 a timer of 0.25 gives alpha 0.5, and from 0.5 on it stays at 1; the step does
  // not leave state 6 by itself. c_scale also shapes the pulse.
  v.a = std::min(r->state_timer * front_tuning().c_scale, 1.0f);
  build(r, v);
}

// ----- tuning

FrontTuning& front_tuning() {
  static FrontTuning tuning;
  return tuning;
}

void front_tuning_reset() { front_tuning() = FrontTuning{}; }

// ----- the plate's draw

namespace {

// The plate's unit, the reciprocal the start-up takes once.
const float kPlateUnitRecip = 1.0f / fc::kPlateUnit;

// Matrices here keep their translation in row 3, so the shader gets the transpose. The blend, cull
// and depth modes set here are not put back.
void plate_draw_with(FrontStateRecord* r, const Mat44& w) {
  shader_object_bind(&built_in_shader_objects()[fc::kPlateProgram], 1, 1, 1);
  render_set_blend_mode(0, 2, nullptr);
  render_set_cull_mode(2);
  render_set_depth_mode(2);
  Mat44 t;
  matrix4_transpose(&t, &w);
  shader_constants_set(0, 10, &t.m[0][0], 16);
  draw_quads(r->plate_buffer, fc::kPlateVertexStride, fc::kPlateVertexCount, 0);
}

}  // namespace

void front_plate_draw(FrontStateRecord* r) {
  switch (r->state) {
    case 1:
    case 2:
    case 3: front_plate_draw_tilted(r); break;
    case 4:
    case 6: front_plate_draw_at_cell(r); break;
    case 5: front_plate_draw_at_selection(r); break;
    default: break;
  }
}

void front_plate_draw_tilted(FrontStateRecord* r) {
  if (r->plate_built == 0) return;
  const FrontendParams* p = params();
  const float n = float(fc::kPlateCount);
  const float L = std::fma(fc::kPlateLength * n, kPlateUnitRecip, -fc::kPlateLift);
  Mat44 t;
  mat44_identity(&t);
  t.m[3][1] = L;
  Mat44 rot;
  const Vec4 axis{fc::kPlateAxis, 0.0f, 0.0f, 0.0f};
  rotation_from_axis_angle(&rot, &axis, p->plate_param * fc::kPlateAngle);
  Mat44 w;
  // Lift first, then turn: the lifted plate swings about the x axis through the origin. In the
  // other order it would turn in place and then rise straight up.
  matrix_multiply(&w, &t, &rot);
  plate_draw_with(r, w);
}

void front_plate_draw_at_cell(FrontStateRecord* r) {
  if (r->plate_built == 0 || menu_object == nullptr || menu_scene == nullptr) return;
  Mat44 w;
  grid_item_transform(&w, menu_scene, menu_object->selected_column, menu_object->selected_row);
  plate_draw_with(r, w);
}

void front_plate_draw_at_selection(FrontStateRecord* r) {
  // Without a session there is no level to show the item at.
  const PlayResults* session = session_object_get();
  if (r->plate_built == 0 || session == nullptr || menu_object == nullptr || menu_scene == nullptr) return;
  Mat44 w;
  grid_selected_item_transform(&w, menu_scene, session_result_level(session));
  plate_draw_with(r, w);
}

}  // namespace vantor
