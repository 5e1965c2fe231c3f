/*
 * Reads files for the render device layer and replaces shaders whose source on disk is newer than
 * the time the caller has recorded. The time query and the whole-file read each open their own
 * kernel handle and close it before returning. Both reload entry points share one routine, which
 * reads the source, turns it into a program for a catalogue row and swaps it in only once the
 * device has accepted it. The PNG reader stands apart, loads through the file layer and touches no
 * device state.
 */
#include "render/device/file_helpers.h"

#include <new>
#include <vector>

#include "kiln/gfx/image_decode.h"
#include "kiln/kernel/kernel_files.h"
#include "kiln/kernel/kernel_objects.h"
#include "platform/system/file_layer.h"
#include "render/api/render_api.h"
#include "render/constants.h"
#include "render/device/shader_object.h"
#include "render/shaders/built_in_shaders.h"

namespace vantor {
namespace gfx = kiln::gfx;
namespace kk = kiln::kernel;
namespace rc = render_constants;

namespace {

// Read access, shared reads, open-existing, a normal file.
kk::X_HANDLE open_for_read(const char* path) {
  kk::X_HANDLE handle = kk::kInvalidFileHandle;
  if (path == nullptr ||
      kk::NtCreateFile(&handle, kk::kFileGenericRead, path, rc::kFileShareRead, kk::kFileOpenExisting,
                       rc::kFileAttributeNormal) != kk::X_STATUS_SUCCESS)
    return kk::kInvalidFileHandle;
  return handle;
}

bool shader_reload(const char* path, int32_t row, ShaderStage stage, gfx::Shader** shader, uint64_t* time,
                   std::string* error) {
  // The time is taken before the contents are read, so a write that lands during the read leaves a
  // later time than the one stored and is picked up by the next call. A missing file gives 0,
  // which is never above the stored time, so the function returns with the bound shader and *error
  // untouched.
  const uint64_t t = file_last_write_time(path);
  if (!(*time < t)) return false;
  const bool vertex = stage == ShaderStage::Vertex;
  if (vertex)
    render_unbind_vertex_shader(*shader);
  else
    render_unbind_pixel_shader(*shader);
  // No draw still in flight may use the shader that is let go.
  gfx::d3d_block_until_idle();
  uint32_t size = 0;
  std::unique_ptr<uint8_t[]> bytes;
  std::string text, reason;
  std::vector<uint8_t> blob;
  gfx::Shader* made = nullptr;
  // made stays null unless all the steps succeed, so it alone decides below whether the old shader
  // is replaced.
  if (!file_read_whole(path, &size, &bytes)) {
    reason = "the file cannot be read whole";
  } else if (shader_source_complete({reinterpret_cast<const char*>(bytes.get()), size}, stage, &text, &reason) &&
             shader_blob_from_text(row, stage, text, &blob, &reason)) {
    made = vertex ? gfx::d3d_create_vertex_shader(blob) : gfx::d3d_create_pixel_shader(blob);
    if (made == nullptr) reason = "the device refused the program";
  }
  if (made == nullptr) {
    if (error) *error = reason;
    return false;
  }
  if (*shader != nullptr) gfx::d3d_resource_release(*shader);
  *shader = made;
  *time = t;
  // Whatever program object held it is no longer what the device holds.
  current_shader_object = nullptr;
  current_shader_program = nullptr;
  return true;
}

}  // namespace

uint64_t file_last_write_time(const char* path) {
  const kk::X_HANDLE handle = open_for_read(path);
  if (handle == kk::kInvalidFileHandle) return 0;
  uint64_t written = 0;
  if (kk::NtQueryFileTimes(handle, nullptr, nullptr, &written) != kk::X_STATUS_SUCCESS) written = 0;
  kk::NtClose(handle);
  return written;
}

bool file_read_whole(const char* path, uint32_t* size, std::unique_ptr<uint8_t[]>* buffer) {
  *size = 0;
  buffer->reset();
  const kk::X_HANDLE handle = open_for_read(path);
  if (handle == kk::kInvalidFileHandle) return false;
  uint64_t length = 0;
  // From here ok carries the outcome instead of early returns, so each path reaches the one
  // NtClose below.
  bool ok = kk::NtQueryFileSize(handle, &length) == kk::X_STATUS_SUCCESS;
  *size = uint32_t(length);
  // Nothing is allocated for a file that cannot be meant for this.
  ok = ok && length > 0 && length <= rc::kFileReadLimit;
  if (ok) {
    buffer->reset(new (std::nothrow) uint8_t[size_t(length)]);
    uint32_t done = 0;
    // A success status is not enough: a read that delivers fewer than length bytes also counts as
    // a failure.
    ok = *buffer != nullptr && kk::NtReadFile(handle, buffer->get(), uint32_t(length), &done) == kk::X_STATUS_SUCCESS &&
         done == length;
  }
  kk::NtClose(handle);
  return ok;
}

bool vertex_shader_reload(const char* path, int32_t row, gfx::Shader** shader, uint64_t* time, std::string* error) {
  return shader_reload(path, row, ShaderStage::Vertex, shader, time, error);
}

bool pixel_shader_reload(const char* path, int32_t row, gfx::Shader** shader, uint64_t* time, std::string* error) {
  return shader_reload(path, row, ShaderStage::Pixel, shader, time, error);
}

bool png_file_read_rgba(const char* path, uint32_t* width, uint32_t* height, uint32_t* bytes_per_pixel,
                        std::unique_ptr<uint8_t[]>* pixels) {
  std::vector<uint8_t> bytes;
  if (path == nullptr || !file_load_whole(path, &bytes)) return false;
  std::unique_ptr<uint8_t[]> decoded;
  // The pixels land in storage this function owns, at four bytes each: a 256 x 128 image takes
  // 131072 bytes. Widening w first keeps the product out of 32-bit arithmetic.
  auto place = [&decoded](uint32_t w, uint32_t h) -> uint8_t* {
    decoded.reset(new (std::nothrow) uint8_t[size_t(w) * h * 4]);
    return decoded.get();
  };
  gfx::ImageDecodeOptions options;
  options.only = gfx::ImageKind::kPng;
  uint32_t w = 0, h = 0;
  std::string error;
  // A body that does not decode gives nothing: its pixels are freed here.
  if (!gfx::image_decode_into(bytes, place, options, &w, &h, &error)) return false;
  *width = w;
  *height = h;
  *bytes_per_pixel = 4;
  *pixels = std::move(decoded);
  return true;
}

}  // namespace vantor
