// PNG and JPEG images into 32-bit pixel words: the loader's decoders, which
// fill a request (a single image, or a pair packed into one), and the entry
// points that make a texture of an image in memory or in a data file. The
// decoding itself is the graphics library's image decoder.
//
// Pixel words, rows top to bottom, stride width x 4, in host order:
//   single PNG   bytes R, G, B, A
//   single JPEG  bytes R, G, B, 255 (the loader's single image)
//   pair PNG     bytes A2, B2, A1, B1 (alpha and blue of the companion, then
//                of the first image)
//   JPEG         the word 0xFF000000 | B << 16 | G << 8 | R
#pragma once

#include <cstdint>

namespace vantor {

struct ResourceRequest;
struct Texture;

struct DecodedImage {
  uint32_t* pixels = nullptr;  // std::malloc'ed; the caller frees it
  uint32_t byte_size = 0;      // width x height x 4
  uint32_t width = 0;
  uint32_t height = 0;
};

// Reads the request's path through the search roots and decodes it as the
// PNG or the JPEG its signature says it is, whatever option the image was
// asked for with (a JPEG gives R, G, B and an opaque alpha). A file that is
// missing, empty or that neither decoder reads leaves the request undecoded;
// a file that is there but not read is logged with the reason. A request
// holding a decode slot uses the slot's buffers; whatever does not fit them
// gets buffers of its own size.
void png_image_load(ResourceRequest* request);
// The same for a pair: the path's image and its companion (the path without
// its last four characters, then the companion suffix) packed into one
// image; clears the request's conversion flag. A missing companion leaves
// bytes 0 and 1 of each pixel unwritten.
void png_pair_image_load(ResourceRequest* request);
// The decoding halves of the two on bytes already read: the single image
// (PNG or JPEG);
// the pair's first image, which makes the packed pixels (false when it does
// not decode), and its companion, packed into them.
void png_image_decode(ResourceRequest* request, const uint8_t* bytes, uint32_t size);
bool png_pair_first_decode(ResourceRequest* request, const uint8_t* bytes, uint32_t size);
void png_pair_companion_decode(ResourceRequest* request, const uint8_t* bytes, uint32_t size);
// Null when the image cannot be decoded or its texture cannot be made.
Texture* png_memory_texture_create(const void* memory, uint32_t size, float scale);
Texture* png_file_texture_create(const char* path, float scale);
// Only three- or four-component JPEGs; false for anything else.
bool jpeg_decode_pixels(DecodedImage* out, const void* memory, uint32_t size);
Texture* jpeg_memory_texture_create(const void* memory, uint32_t size, float scale);

}  // namespace vantor
