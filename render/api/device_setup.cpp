/*
 * Brings up the render device in a fixed order: GPU heap, display timing and size, device, the two
 * frame surfaces, then the per-frame ring. A step that fails is logged and ends the set-up with 0.
 * The surfaces and the ready flag live in file-level state read through small accessors, while
 * display_info and step_length are shared directly.
 */
#include "render/api/device_setup.h"

#include "kiln/gfx/gfx.h"
#include "kiln/logging/logging.h"
#include "render/api/constants.h"
#include "render/api/frame_step.h"
#include "render/api/state_cache.h"
#include "render/api/textures.h"
#include "render/device/gpu_heap.h"
#include "render/device/gpu_ring.h"

namespace vantor {
namespace gfx = kiln::gfx;
namespace ac = render_api_constants;

DisplayInfo display_info;
float step_length = ac::kStepLengthStart;

namespace {
ColourSurface* g_frame_colour = nullptr;
DepthSurface* g_frame_depth = nullptr;
bool g_device = false;

// The text goes in as an argument, not as the format, so braces in it are printed as they stand.
// Without a logger the message is dropped.
void log_error(const char* text) {
  if (auto* log = kiln::GetLoggerRaw(kiln::RegisterLogCategory("core"))) log->error("{}", text);
}

// Gives the factor that, multiplied by the reference, yields the wanted size: 1280 against a
// reference of 640 gives 2. With a null or zero reference the factor is the pixel count itself,
// which also avoids dividing by zero.
float factor_for(const SizeSpec& spec, int32_t size) {
  return spec.reference && *spec.reference != 0 ? float(size) / float(*spec.reference) : float(size);
}
}  // namespace

uint32_t device_format_for(int32_t id, uint8_t flag_a, uint8_t flag_b) {
  switch (id) {
    case 1: return gfx::kFormatA8R8G8B8;
    case 2: return gfx::kFormatLinA8R8G8B8;
    case 3: return gfx::kFormatL8;
    case 4: return flag_b ? gfx::kFormatKind4High : gfx::kFormatKind4;
    case 5: return flag_a ? gfx::kFormatKind5High : gfx::kFormatKind5;
    case 6: return gfx::kFormatKind6;
    case 7: case 8: return gfx::kFormatKind7;
    // Without flag_b this id shares the result of id 5, so flag_a still chooses between that
    // format's two variants.
    case 9: return flag_b ? gfx::kFormatKind9High : device_format_for(5, flag_a, 0);
    case 10: return gfx::kFormatD24S8;
    case 12: return gfx::kFormatKind12;
    default: return gfx::kFormatInvalid;
  }
}

// A result of 0 means no size is listed for the id, which includes ids 1 and 10 of the frame
// surfaces.
int32_t format_bytes_per_pixel(int32_t id) {
  switch (id) {
    case 2: return 4;
    case 3: return 1;
    case 4: case 5: return 8;
    default: return 0;
  }
}

void render_device_setup_hook() {}
void surface_create_hook() {}

ColourSurface* frame_colour_surface() { return g_frame_colour; }
DepthSurface* frame_depth_surface() { return g_frame_depth; }
bool render_device_ready() { return g_device; }

int render_device_setup() {
  render_device_setup_hook();
  if (!gpu_heap_init()) {
    log_error("render_device_setup: the GPU heap could not be set up");
    return 0;
  }
  gfx::VideoMode mode;
  gfx::XGetVideoMode(&mode);
  // Both conditions are needed: a PAL console running at 60 Hz must take the 1/60 step. The cast
  // drops the fraction, so 50.5 still counts as 50.
  if (mode.video_standard == ac::kVideoStandardPal && int32_t(mode.refresh_rate) == 50) {
    step_length = 1.0f / ac::kFrameRatePal;
    display_info.refresh_hz = 50;
  } else {
    step_length = 1.0f / ac::kFrameRateOther;
    display_info.refresh_hz = 60;
  }
  display_info.width = ac::kDisplayWidth;
  display_info.height = ac::kDisplayHeight;
  display_info.mode_word = ac::kDisplayModeWord;
  for (SizeSpec* s : {&display_info.scale_spec_a, &display_info.scale_spec_b})
    s->factor = s->reference && *s->reference != 0 ? 1.0f / float(*s->reference) : 1.0f;
  display_info.setup_flag = 0;

  SurfaceDesc colour;
  surface_desc_init(&colour);
  colour.width.factor = factor_for(colour.width, display_info.width);
  colour.height.factor = factor_for(colour.height, display_info.height);
  colour.format = 1;
  colour.use_device_surface = 1;
  DepthSurfaceDesc depth;
  depth_surface_desc_init(&depth);
  // The depth surface copies the colour surface's size specs, so both resolve to the same pixels.
  depth.width = colour.width;
  depth.height = colour.height;
  depth.format = 10;
  depth.use_device_surface = 1;

  gfx::PresentParams params;
  params.width = uint32_t(surface_size_resolve(colour.width));
  params.height = uint32_t(surface_size_resolve(colour.height));
  // Ids 1 and 10 are the ones given to the two surface descriptions above; change them together,
  // or the device and its surfaces disagree on format.
  params.format = device_format_for(1, 0, 0);
  params.buffer_count = ac::kBackBufferCount;
  params.depth_format = device_format_for(10, 0, 0);
  params.interval = ac::kPresentInterval;
  g_device = gfx::d3d_create_device(0, 1, nullptr, 1, params);
  if (!g_device) {
    log_error("render_device_setup: the graphics device could not be created");
    return 0;
  }
  gfx::d3d_get_device_caps(&device_caps_copy());
  g_frame_colour = colour_surface_create(colour);
  g_frame_depth = depth_surface_create(depth);
  if (g_frame_colour == nullptr || g_frame_depth == nullptr) {
    log_error("render_device_setup: the frame surfaces could not be created");
    // One of the two may have been created, so both handles are handed to their destroy functions.
    colour_surface_destroy(&g_frame_colour);
    depth_surface_destroy(&g_frame_depth);
    return 0;
  }
  if (!gpu_frame_ring_init()) {
    log_error("render_device_setup: the GPU frame memory could not be set up");
    return 0;
  }
  return 1;
}

void render_frame_surfaces_release() {
  colour_surface_destroy(&g_frame_colour);
  depth_surface_destroy(&g_frame_depth);
}

// Only forgets the surfaces without destroying them, so render_frame_surfaces_release has to come
// first while they are still alive.
void render_device_setup_reset() {
  g_frame_colour = nullptr;
  g_frame_depth = nullptr;
  g_device = false;
  display_info = DisplayInfo{};
  step_length = ac::kStepLengthStart;
}

}  // namespace vantor
