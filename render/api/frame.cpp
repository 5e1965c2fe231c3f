/*
 * Opens and closes each frame: frame_begin puts the device in its starting state, binds the
 * frame's colour and depth surfaces and starts the batches, and frame_end_present presents the
 * result. Two flags follow this. render_in_frame rises when the targets are bound and falls just
 * before the present, while display_info.in_frame stays 1 until the present has returned, and
 * frame_in_progress reads the second.
 */
#include "render/api/frame.h"

#include "kiln/gfx/gfx.h"
#include "render/api/constants.h"
#include "render/api/device_setup.h"
#include "render/api/state_cache.h"
#include "render/batches/primitive_batches.h"
#include "render/camera/projection.h"
#include "render/device/target_cache.h"

namespace vantor {
namespace gfx = kiln::gfx;
namespace ac = render_api_constants;

uint32_t render_frame_count = ac::kFrameCountStart;
uint8_t render_in_frame = 0;
float render_value_a = 0.0f;
float render_value_b = 0.0f;

void render_values_set(float a, float b) {
  render_value_a = a;
  render_value_b = b;
}

namespace {
// The option word last sent to the device, so that later frames skip sending it again until
// frame_state_reset zeroes this copy.
uint32_t g_device_option_shadow = 0;
}  // namespace

void frame_bind_targets() {
  render_set_targets(0, frame_colour_surface(), frame_depth_surface());
  render_in_frame = 1;
  projection_mode = ProjectionMode::None;
}

void frame_device_reset() {
  if (g_device_option_shadow != ac::kDeviceOptionValue) {
    gfx::d3d_set_option_word(ac::kDeviceOptionValue);
    g_device_option_shadow = ac::kDeviceOptionValue;
  }
  gfx::d3d_set_viewport_transform_enable(0);
  gfx::d3d_set_depth_enable(1);
  gfx::d3d_set_cull_mode(0);
  gfx::d3d_set_sampler_mag_filter(0, 1);
  gfx::d3d_set_sampler_min_filter(0, 1);
  frame_bind_targets();
  // Counted at the reset and not at the present, so a direct call of frame_device_reset counts as
  // a frame too.
  render_frame_count += 1;
}
void (*const frame_device_reset_entry)() = &frame_device_reset;

void frame_begin() {
  frame_device_reset_entry();
  display_info.in_frame = 1;
  batch_frame_begin();
  render_set_texture(0, nullptr);
}

void frame_mark_ended() { render_in_frame = 0; }

void frame_present() {
  frame_mark_ended();
  gfx::d3d_present();
}
void (*const frame_present_entry)() = &frame_present;

uint8_t frame_end_present() {
  frame_present_entry();
  display_info.in_frame = 0;
  return 1;
}

uint8_t frame_in_progress() { return display_info.in_frame; }

uint8_t render_frame_status() { return 1; }
uint8_t render_stop_status() { return 1; }
void render_flow_hook_a() {}
void render_flow_hook_b() {}

float screen_aspect_ratio() {
  // Before the set-up there is no display size: a square ratio, never a division by zero.
  if (display_info.height == 0) return 1.0f;
  // Converted before dividing: 1920 by 1080 gives about 1.78, where integer division would give 1.
  return float(display_info.width) / float(display_info.height);
}

void display_scale_get(float* x, float* y) {
  *x = 1.0f;
  *y = 1.0f;
}

void display_scale_vector_get(float* out) {
  display_scale_get(&out[0], &out[1]);
  out[2] = 1.0f;
  out[3] = 0.0f;
}

void frame_state_reset() {
  g_device_option_shadow = 0;
  render_in_frame = 0;
}

}  // namespace vantor
