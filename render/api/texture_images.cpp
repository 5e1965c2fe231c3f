/*
 * Builds textures from images in memory and looks up values in a table of code pairs. An image is
 * checked in full before anything is created: header length, format, sides, levels and faces, then
 * the byte count these imply against the block's size. Only then is a description filled and given
 * to texture_create. The small default callbacks at the end do nothing or return fixed values.
 */
#include "render/api/texture_images.h"

#include "platform/bytes/byte_io.h"
#include "platform/system/exit_table.h"
#include "render/api/textures.h"
#include "render/constants.h"

namespace vantor {

namespace rc = render_constants;

const int32_t (*texture_code_table)[2] = rc::kTextureCodeTable;

namespace {
void texture_code_table_reset() { texture_code_table = rc::kTextureCodeTable; }
}  // namespace

void texture_code_table_init() {
  texture_code_table_reset();
  exit_thunk_register(&texture_code_table_reset, "texture_code_table");
}

uint32_t image_format_to_texture_format(int32_t code) {
  return uint32_t(code) == rc::kImageFormatCode ? rc::kImageTextureFormat : 0;
}

Texture* texture_from_image(const uint8_t* image, size_t size, float scale) {
  if (image == nullptr || size < rc::kImageHeaderShort) return nullptr;
  // The words read before the long-header check all lie within the short header, whose size was
  // tested above.
  auto word = [&](int i) { return load_be32(image + 4 * i); };
  const uint32_t header = word(0);
  const uint32_t flags = word(4);
  uint32_t faces = (flags & 0x1000u) ? 6 : 1;
  if (header == rc::kImageHeaderLong) {
    // Word 12 ends at byte 52, so a long header needs its own size check before that word is read.
    // A nonzero value there replaces the face count taken from the flags.
    if (size < rc::kImageHeaderLong) return nullptr;
    if (word(12) != 0) faces = word(12);
  } else if (header != rc::kImageHeaderShort) {
    return nullptr;
  }
  if (flags & 0x200u) return nullptr;
  if (image_format_to_texture_format(int32_t(flags & 0xFFu)) == 0) return nullptr;
  const uint32_t height = word(1), width = word(2), bits = word(6);
  // A word of 0xFFFFFFFF wraps to 0 levels, which the check below refuses.
  const uint32_t levels = (flags & 0x100u) ? word(3) + 1 : 1;
  const uint32_t bytes_per_pixel = bits / 8;
  // The texture copies four bytes per pixel and row from each level: the
  // header must claim sizes the block holds.
  if (width == 0 || height == 0 || width > rc::kImageMaxSide || height > rc::kImageMaxSide) return nullptr;
  if (bytes_per_pixel != 4 || levels == 0 || levels > rc::kImageMaxLevels) return nullptr;
  if (faces == 0 || faces > 6) return nullptr;
  // A 4 by 2 image with three levels needs 32 + 8 + 4 = 44 bytes per face, so 264 for six. The
  // 64-bit sum keeps large sides from wrapping.
  uint64_t need = 0;
  for (uint32_t l = 0, w = width, h = height; l < levels; ++l, w = w > 1 ? w / 2 : 1, h = h > 1 ? h / 2 : 1)
    need += uint64_t(w) * h * bytes_per_pixel;
  need *= faces;
  if (need > size - header) return nullptr;
  TextureDesc d;
  texture_desc_init(&d);
  d.width = {nullptr, float(width)};
  d.height = {nullptr, float(height)};
  d.format = rc::kImageTextureFormat;
  d.levels = levels;
  d.word_c = faces;
  d.source_pixel_bytes = bytes_per_pixel;
  d.word_d = rc::kImageFlagWord;
  // Points into the caller's block, which must stay alive until texture_create returns.
  d.initial_data = image + header;
  d.scale = scale;
  Texture* texture = texture_create(d);
  // The texture holds its own copy of the pixels.
  if (texture != nullptr) texture->desc.initial_data = nullptr;
  return texture;
}

int32_t texture_code_lookup(int32_t key) {
  if (texture_code_table[0][1] == 0) return 0;
  // A zero value ends the table, so a result of 0 can only mean that the key was not found. The
  // first match wins.
  for (int i = 0; texture_code_table[i][1] != 0; ++i)
    if (texture_code_table[i][0] == key) return texture_code_table[i][1];
  return 0;
}

int32_t default_init() { return 1; }
void default_noop() {}
int32_t default_zero() { return 0; }
void default_zero_vec4(float* out) {
  for (int i = 0; i < 4; ++i) out[i] = 0.0f;
}

}  // namespace vantor
