/*
 * Recognises PNG and JPEG data by its first bytes and decodes it into tightly packed RGBA rows,
 * four bytes per pixel, top row first. A file is read whole into memory, then handed to the
 * in-memory decode, which supplies a placement callback that sizes a vector. Either decoder reads
 * the header, checks the size, asks the placement for memory and only then writes pixels. A
 * failure returns false with a text, and may leave the placed memory partly written.
 */
#include "kiln/gfx/image_decode.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <jpeglib.h>
#include <png.h>

#include <fmt/format.h>

namespace kiln::gfx {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kJpegSignature[3] = {0xFF, 0xD8, 0xFF};

// Returns false so that callers can report and leave in one statement; error may be null when the
// caller wants no text.
bool fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

// Judges the size the header claims before the placement is asked for memory, so an absurd header
// costs no pixel allocation. A side of exactly kImageMaxSide passes.
bool size_ok(uint32_t w, uint32_t h, std::string* error) {
  if (w == 0 || h == 0 || w > kImageMaxSide || h > kImageMaxSide)
    return fail(error, fmt::format("image size {}x{} is outside 1..{}", w, h, kImageMaxSide));
  return true;
}

bool decode_png(std::span<const uint8_t> bytes, const ImagePlacement& place, uint32_t* width, uint32_t* height,
                std::string* error) {
  png_image image;
  // libpng's simplified API requires a zeroed struct with the version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // No png_image_free here: libpng releases its own state when a call fails, and the message stays
  // in the struct.
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    return fail(error, std::string("damaged PNG: ") + image.message);
  if (!size_ok(image.width, image.height, error)) {
    png_image_free(&image);
    return false;
  }
  // Set after the header read, which fills in the file's own format. libpng then converts grey,
  // palette and 16-bit images to 8-bit RGBA, with opaque alpha where the file has none.
  image.format = PNG_FORMAT_RGBA;
  uint8_t* pixels = place(image.width, image.height);
  if (pixels == nullptr) {
    png_image_free(&image);
    return fail(error, fmt::format("no room for a {}x{} image", image.width, image.height));
  }
  // The stride is positive, so the top row comes first; a 3-pixel row takes 12 bytes.
  const bool ok = png_image_finish_read(&image, nullptr, pixels, png_int_32(image.width * 4), nullptr) != 0;
  // Message and status are copied out before the free. PNG_IMAGE_FAILED is true for errors only,
  // so an image with mere warnings is accepted.
  const std::string message = image.message;
  const bool error_seen = PNG_IMAGE_FAILED(image);
  png_image_free(&image);
  if (!ok || error_seen) return fail(error, "damaged PNG: " + message);
  *width = image.width;
  *height = image.height;
  return true;
}

// manager must stay the first member: libjpeg hands back a pointer to it, which jpeg_on_error
// casts to the whole struct.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX] = {};
};

// libjpeg does not expect error_exit to return, so this jumps back into decode_jpeg_into, whose
// frame holds the jump buffer and the message.
[[noreturn]] void jpeg_on_error(j_common_ptr info) {
  auto* e = reinterpret_cast<JpegErrors*>(info->err);
  info->err->format_message(info, e->message);
  std::longjmp(e->jump, 1);
}

// Corrupt data is only a warning to libjpeg, which would then make up the
// rest of the picture: here it ends the decode like an error.
void jpeg_on_message(j_common_ptr info, int level) {
  // Levels of 0 and up are trace messages and are dropped.
  if (level < 0) jpeg_on_error(info);
}

// Nothing with a destructor may live between the setjmp and a longjmp here:
// the row buffer belongs to the caller, and the placement returns before
// libjpeg runs again.
bool decode_jpeg_into(std::span<const uint8_t> bytes, const ImagePlacement& place, bool colour_components,
                      std::vector<uint8_t>* row, uint32_t* width, uint32_t* height, std::string* error) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = jpeg_on_error;
  errors.manager.emit_message = jpeg_on_message;
  // Armed before the first libjpeg call that can fail. It yields 0 now and 1 when jpeg_on_error
  // jumps back, from whichever call was running.
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return fail(error, std::string("damaged JPEG: ") + errors.message);
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return fail(error, "damaged JPEG: no image header");
  }
  if (!size_ok(info.image_width, info.image_height, error)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // Has to sit between reading the header and starting the decompressor. Forcing RGB expands grey
  // images but makes libjpeg fail on CMYK; otherwise its default stands, so CMYK arrives as 4
  // components and grey as 1, refused below.
  if (!colour_components) info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  const int components = info.output_components;
  const bool accepted = colour_components ? components == 3 || components == 4 : components == 3;
  if (!accepted) {
    jpeg_destroy_decompress(&info);
    return fail(error, fmt::format("JPEG decodes to {} components, not colour", components));
  }
  const uint32_t w = info.output_width, h = info.output_height;
  uint8_t* pixels = place(w, h);
  if (pixels == nullptr) {
    jpeg_destroy_decompress(&info);
    return fail(error, fmt::format("no room for a {}x{} image", w, h));
  }
  row->resize(size_t(w) * size_t(components));
  while (info.output_scanline < info.output_height) {
    // Taken before the read, which advances output_scanline. At width 100, row 2 starts at byte
    // 800.
    uint8_t* out = pixels + size_t(info.output_scanline) * w * 4;
    JSAMPROW in = row->data();
    jpeg_read_scanlines(&info, &in, 1);
    // A fourth component is not alpha: every pixel is opaque.
    for (uint32_t x = 0; x < w; ++x) {
      // With 3 components pixel 5 is copied from bytes 15 to 17 to bytes 20 to 22; with 4 it is
      // read from 20 to 22.
      std::memcpy(out + size_t(x) * 4, row->data() + size_t(x) * components, 3);
      out[size_t(x) * 4 + 3] = 0xFF;
    }
  }
  // Can still jump to the error branch, even with all rows written.
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  *width = w;
  *height = h;
  return true;
}

}  // namespace

ImageKind image_kind(std::span<const uint8_t> bytes) {
  if (bytes.size() >= sizeof kPngSignature && std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0)
    return ImageKind::kPng;
  if (bytes.size() >= sizeof kJpegSignature && std::memcmp(bytes.data(), kJpegSignature, sizeof kJpegSignature) == 0)
    return ImageKind::kJpeg;
  return ImageKind::kUnknown;
}

bool image_decode_into(std::span<const uint8_t> bytes, const ImagePlacement& place,
                       const ImageDecodeOptions& options, uint32_t* width, uint32_t* height, std::string* error) {
  *width = *height = 0;
  const ImageKind kind = image_kind(bytes);
  // kUnknown in options.only means either format will do. A mismatch ends here, before the
  // placement is called.
  if (options.only != ImageKind::kUnknown && kind != options.only)
    return fail(error, options.only == ImageKind::kPng ? "not a PNG image" : "not a JPEG image");
  uint32_t w = 0, h = 0;
  bool ok = false;
  switch (kind) {
    case ImageKind::kPng: ok = decode_png(bytes, place, &w, &h, error); break;
    case ImageKind::kJpeg: {
      // Lives in this frame, outside the reach of the longjmp, so its destructor runs on failure
      // too.
      std::vector<uint8_t> row;
      ok = decode_jpeg_into(bytes, place, options.jpeg_colour_components, &row, &w, &h, error);
      break;
    }
    default: return fail(error, "not a PNG or JPEG image");
  }
  // On failure both sizes keep the 0 set at the top.
  if (ok) *width = w, *height = h;
  return ok;
}

bool image_decode(std::span<const uint8_t> bytes, DecodedImage* out, std::string* error) {
  *out = DecodedImage{};
  DecodedImage image;
  // Widened to size_t before multiplying; a 2x3 image gets 24 bytes.
  auto place = [&image](uint32_t w, uint32_t h) {
    image.rgba.resize(size_t(w) * h * 4);
    return image.rgba.data();
  };
  // Decodes into a local, so a failure leaves *out empty rather than half filled.
  if (!image_decode_into(bytes, place, ImageDecodeOptions{}, &image.width, &image.height, error)) return false;
  *out = std::move(image);
  return true;
}

bool image_decode_file(const std::filesystem::path& path, DecodedImage* out, std::string* error) {
  *out = DecodedImage{};
  // The open of a pipe would wait for a writer that never comes.
  std::error_code ec;
  // A missing path passes this test and is reported by the open below.
  if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec))
    return fail(error, "it is not a file");
  // Opened at the end so that tellg gives the size, which is checked before the buffer is
  // allocated; the seek back to 0 must then precede the read.
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return fail(error, "cannot open the file");
  const std::streamoff size = file.tellg();
  if (size < 0) return fail(error, "cannot read the file");
  if (uint64_t(size) > kImageMaxFileBytes)
    return fail(error, fmt::format("file of {} bytes is larger than {}", size, kImageMaxFileBytes));
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  file.seekg(0);
  // A short read fails as well. An empty file gets through and is refused by image_decode as
  // neither format.
  if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return fail(error, "cannot read the file");
  return image_decode(bytes, out, error);
}

}  // namespace kiln::gfx
