/*
 * Turns small mode numbers into device sampler, depth and stencil settings, and remembers the last
 * number given for each. The apply functions write to the device without comparing against the
 * remembered number. The screen rectangle changes sampler 0 directly, so it must invalidate both
 * records of that sampler's filter mode when it ends.
 */
#include "render/device/sampler_modes.h"

#include "kiln/gfx/gfx.h"
#include "render/constants.h"
#include "render/api/render_api.h"

namespace vantor {
namespace gfx = kiln::gfx;

int32_t sampler_filter_modes[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
int32_t depth_mode_word = -1;
int32_t stencil_mode_word = -1;

namespace {
// Address code and filter code per filter mode; -1 = unchanged. Filter 4
// means anisotropic when the device has it.
struct FilterRow {
  int8_t address;
  int8_t filter;
};
// Mode 15, for example, gives address 2 and filter 1, while mode 18 gives address 2 and filter 4.
constexpr FilterRow kFilterRows[19] = {
    {-1, -1}, {0, 0},  {-1, -1}, {0, 1},  {-1, -1}, {-1, -1}, {0, 4},  {6, 0},  {-1, -1}, {6, 1},
    {-1, -1}, {-1, -1}, {6, 4},  {2, 0},  {-1, -1}, {2, 1},  {-1, -1}, {-1, -1}, {2, 4},
};
}  // namespace

void sampler_filter_apply(uint32_t sampler, int32_t mode) {
  if (sampler > 7) return;
  gfx::d3d_set_sampler_lod_bias(0, render_constants::kSamplerLodBias);
  // A mode outside 0-18 behaves like a -1 row: address and filter stay as they are, yet the number
  // is still recorded below.
  FilterRow row = (mode >= 0 && mode < 19) ? kFilterRows[mode] : FilterRow{-1, -1};
  if (row.address >= 0) {
    gfx::d3d_set_sampler_address_u(sampler, uint32_t(row.address));
    gfx::d3d_set_sampler_address_v(sampler, uint32_t(row.address));
  }
  if (row.filter >= 0) {
    uint32_t f = uint32_t(row.filter);
    // Without anisotropic support filter 4 drops to 1, so mode 6 ends up with the same codes as
    // mode 3.
    if (f == 4 && (device_caps_copy().raster_caps & gfx::kRasterCapsAnisotropy) == 0) f = 1;
    gfx::d3d_set_sampler_mag_filter(sampler, f);
    gfx::d3d_set_sampler_min_filter(sampler, f);
  }
  gfx::d3d_set_sampler_border_colour(sampler, 0);
  sampler_filter_modes[sampler] = mode;
}

int32_t sampler_filter_mode(uint32_t sampler) { return sampler < 8 ? sampler_filter_modes[sampler] : -1; }

void depth_mode_apply(int32_t mode) {
  gfx::d3d_set_depth_bias(0.0f);
  gfx::d3d_set_slope_scale_depth_bias(0.0f);
  gfx::d3d_set_z_func(1);
  // Mode 0 enables test and write, 1 neither, 2 the test alone, 3 the write alone. Other numbers
  // leave both switches as they were, though the bias and compare settings above still change.
  static const uint8_t kTest[4] = {1, 0, 1, 0}, kWrite[4] = {1, 0, 0, 1};
  if (mode >= 0 && mode <= 3) {
    gfx::d3d_set_depth_enable(kTest[mode]);
    gfx::d3d_set_z_write_enable(kWrite[mode]);
  }
  depth_mode_word = mode;
}

int32_t depth_mode_current() { return depth_mode_word; }

void stencil_mode_apply(int32_t mode, uint8_t reference, uint8_t mask) {
  stencil_mode_word = mode;
  // Modes 1 and 2 differ just in compare function and pass operation. Other modes switch stencil
  // off and ignore the reference and mask.
  if (mode == 1 || mode == 2) {
    gfx::d3d_set_stencil_enable(1);
    gfx::d3d_set_stencil_func(mode == 1 ? 7 : 1);
    gfx::d3d_set_stencil_pass(mode == 1 ? 3 : 0);
    gfx::d3d_set_stencil_fail(0);
    gfx::d3d_set_stencil_zfail(0);
    gfx::d3d_set_stencil_ref(reference);
    gfx::d3d_set_stencil_mask(mask);
  } else {
    gfx::d3d_set_stencil_enable(0);
  }
}

int32_t stencil_mode_current() { return stencil_mode_word; }

void screen_rect_draw(uint8_t point, int32_t width, int32_t height) {
  render_set_depth_mode(1);
  gfx::d3d_set_viewport_transform_enable(0);
  gfx::d3d_set_option_word(1);
  uint32_t f = point ? 0 : 1;
  gfx::d3d_set_sampler_mag_filter(0, f);
  gfx::d3d_set_sampler_min_filter(0, f);
  gfx::d3d_set_sampler_address_u(0, 6);
  gfx::d3d_set_sampler_address_v(0, 6);
  gfx::d3d_set_sampler_border_colour(0, 0);
  // Three vertices of four floats; a rectangle list derives the fourth corner. If no vertex memory
  // is given, the draw is skipped but the sampler is still put back below.
  if (auto* v = static_cast<float*>(gfx::d3d_begin_vertices(gfx::kPrimitiveRectList, 3, 16))) {
    const float c = render_constants::kScreenRectOrigin, w = float(width), h = float(height);
    const float verts[12] = {c, c, c, c, w, c, 1.0f, c, w, h, 1.0f, 1.0f};
    for (int i = 0; i < 12; ++i) v[i] = verts[i];
    gfx::d3d_end_vertices();
  }
  // Without point sampling the filters are already 1, so there is nothing to restore.
  if (point) {
    gfx::d3d_set_sampler_mag_filter(0, 1);
    gfx::d3d_set_sampler_min_filter(0, 1);
  }
  gfx::d3d_set_sampler_address_u(0, 0);
  gfx::d3d_set_sampler_address_v(0, 0);
  gfx::d3d_set_option_word(1);
  // Sampler 0 no longer matches any filter mode: make the next filter set
  // reach the device.
  sampler_filter_modes[0] = -1;
  render_state_set_filter_bits(&render_state_cache().state, -1);
}

}  // namespace vantor
