/*
 * Maps constant handles to shader registers for the vertex and pixel stages and uploads float data
 * to them. Vertex handles take fixed places from a table, while pixel handles take the next free
 * registers in registration order. A handle must be registered before an upload to it has any
 * effect.
 */
#include "render/device/shader_constants.h"

#include <cmath>

#include "kiln/gfx/gfx.h"
#include "platform/system/exit_table.h"
#include "render/constants.h"

namespace vantor {
namespace gfx = kiln::gfx;

int32_t next_pixel_register = render_constants::kFirstPixelRegister;

namespace {
// The registers handed out go with the map: a title run again in the same
// process hands them out from the first one, as its shaders expect.
void pixel_registers_release(ShaderConstantMap*) { next_pixel_register = render_constants::kFirstPixelRegister; }

constinit FirstUseObject<ShaderConstantMap> g_vertex_constant_map{"vertex_constant_map"};
constinit FirstUseObject<ShaderConstantMap, &pixel_registers_release> g_pixel_constant_map{"pixel_constant_map"};
}  // namespace

ShaderConstantMap& vertex_constant_map() { return g_vertex_constant_map.get(); }
ShaderConstantMap& pixel_constant_map() { return g_pixel_constant_map.get(); }

int32_t vertex_register_table(uint32_t handle) {
  // Handles 0-13 take the low registers in the order of their sizes; the two
  // large tables follow (14: 184 registers, 15: 46).
  static const int32_t kTable[16] = {0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17, 18, 22, 23, 207};
  // Handle 14 starts at 23 and handle 15 at 207. Handles from 16 up get -1, which uploads skip.
  return handle < 16 ? kTable[handle] : -1;
}

int32_t& constant_map_get(ShaderConstantMap& map, uint32_t handle) { return map.entry(handle); }

void shader_constant_register(uint32_t stage, uint32_t handle, const char*, uint32_t count) {
  if (stage == 0) vertex_constant_register(handle);
  if (stage == 1) pixel_constant_register(handle, count);
}

void vertex_constant_register(uint32_t handle) {
  constant_map_get(vertex_constant_map(), handle) = vertex_register_table(handle);
}

void pixel_constant_register(uint32_t handle, uint32_t count) {
  int32_t& entry = constant_map_get(pixel_constant_map(), handle);
  // Pixel registers follow call order, so reordering registrations moves the constants that come
  // later. Registering a handle again gives it a new range.
  entry = next_pixel_register;
  if (count == 0) {
    entry = -1;
    return;
  }
  float regs = std::ceil(float(count) * render_constants::kPixelRegisterScale);
  // Converting a float of 2^31 or more to int32_t is undefined, so it is capped first.
  int32_t add = regs >= 2147483648.0f ? 0x7FFFFFFF : int32_t(regs);
  next_pixel_register += add;
}

namespace {
void upload(ShaderConstantMap& map, bool pixel, uint32_t handle, const float* data, uint32_t count) {
  // An unknown handle gains a -1 entry here and the upload is dropped.
  int32_t r = map.entry(handle);
  if (r == -1 || r < 0 || data == nullptr) return;
  // Only whole registers are sent: 6 floats upload one register and leave the last two out, and 3
  // upload nothing.
  uint32_t regs = count / 4;
  if (regs == 0) return;
  if (pixel)
    gfx::d3d_set_pixel_shader_constants(uint32_t(r), data, regs);
  else
    gfx::d3d_set_vertex_shader_constants(uint32_t(r), data, regs);
}
}  // namespace

void vertex_constants_upload(uint32_t h, const float* d, uint32_t n) { upload(vertex_constant_map(), false, h, d, n); }
void pixel_constants_upload(uint32_t h, const float* d, uint32_t n) { upload(pixel_constant_map(), true, h, d, n); }

void shader_constants_upload(uint32_t stage, uint32_t handle, const float* data, uint32_t count) {
  if (stage == 0) vertex_constants_upload(handle, data, count);
  if (stage == 1) pixel_constants_upload(handle, data, count);
}

void shader_constants_reset() {
  vertex_constant_map().clear();
  pixel_constant_map().clear();
  // Restarting the counter lets the same registration order produce the same registers.
  next_pixel_register = render_constants::kFirstPixelRegister;
}

}  // namespace vantor
