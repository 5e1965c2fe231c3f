// Device set-up for the video mode: the display record, the frame-time
// scale, the device with its 1280 x 720 back buffer, the frame's colour and
// depth surfaces, and the table from the title's format numbers to device
// formats.
#pragma once

#include <cstdint>

#include "render/device/surfaces.h"

namespace vantor {

struct DisplayInfo {
  uint8_t in_frame = 0;
  uint8_t setup_flag = 0;
  int32_t refresh_hz = 60;
  int32_t mode_word = 0;
  int32_t height = 0;
  int32_t width = 0;
  SizeSpec scale_spec_a;
  SizeSpec scale_spec_b;
};
extern DisplayInfo display_info;

// Returns 1 when the device and both frame surfaces exist; otherwise logs
// the failure and returns 0.
int render_device_setup();
ColourSurface* frame_colour_surface();
DepthSurface* frame_depth_surface();
bool render_device_ready();

// The device format code of a title format number, 0xFFFFFFFF for none.
uint32_t device_format_for(int32_t format_id, uint8_t flag_a, uint8_t flag_b);
int32_t format_bytes_per_pixel(int32_t format_id);

void render_device_setup_hook();
void surface_create_hook();

// Forgets the device and the frame surfaces (a fresh device).
void render_device_setup_reset();
// Releases the two frame surfaces (on the back end that made them).
void render_frame_surfaces_release();

}  // namespace vantor
