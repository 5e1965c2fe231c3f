// Textures made from images held in memory (a big-endian header of 44 or 52
// bytes followed by the pixels), the image-format mapping, a lookup in the
// title's table of code pairs, and the small default callbacks of the
// title's callback tables.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor {

struct Texture;

// A texture of the image, or null when the header is not one taken here or
// claims more pixels than the block holds.
Texture* texture_from_image(const uint8_t* image, size_t size, float scale = 1.0f);
// 2 for image format 18, else 0.
uint32_t image_format_to_texture_format(int32_t code);
// The code pairs: key, value; the first zero value ends them.
extern const int32_t (*texture_code_table)[2];
// The value paired with key, or 0.
int32_t texture_code_lookup(int32_t key);
// The start-up table's entry: the table is the title's, and stays so at exit.
void texture_code_table_init();

int32_t default_init();
void default_noop();
int32_t default_zero();
void default_zero_vec4(float* out);

}  // namespace vantor
