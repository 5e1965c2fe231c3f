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

bool fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

bool size_ok(uint32_t w, uint32_t h, std::string* error) {
  if (w == 0 || h == 0 || w > kImageMaxSide || h > kImageMaxSide)
    return fail(error, fmt::format("image size {}x{} is outside 1..{}", w, h, kImageMaxSide));
  return true;
}

bool decode_png(std::span<const uint8_t> bytes, DecodedImage* out, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    return fail(error, std::string("damaged PNG: ") + image.message);
  if (!size_ok(image.width, image.height, error)) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(size_t(image.width) * image.height * 4);
  const bool ok = png_image_finish_read(&image, nullptr, pixels.data(), png_int_32(image.width * 4), nullptr) != 0;
  const std::string message = image.message;
  const bool error_seen = PNG_IMAGE_FAILED(image);
  png_image_free(&image);
  if (!ok || error_seen) return fail(error, "damaged PNG: " + message);
  out->width = image.width;
  out->height = image.height;
  out->rgba = std::move(pixels);
  return true;
}

struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void jpeg_on_error(j_common_ptr info) {
  auto* e = reinterpret_cast<JpegErrors*>(info->err);
  info->err->format_message(info, e->message);
  std::longjmp(e->jump, 1);
}

// Corrupt data is only a warning to libjpeg, which would then make up the
// rest of the picture: here it ends the decode like an error.
void jpeg_on_message(j_common_ptr info, int level) {
  if (level < 0) jpeg_on_error(info);
}

// Nothing with a destructor may live between the setjmp and a longjmp here:
// the output and the row buffer belong to the caller.
bool decode_jpeg_into(std::span<const uint8_t> bytes, std::vector<uint8_t>* rgb, uint32_t* width,
                      uint32_t* height, std::string* error) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = jpeg_on_error;
  errors.manager.emit_message = jpeg_on_message;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return fail(error, std::string("damaged JPEG: ") + errors.message);
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (!size_ok(info.image_width, info.image_height, error)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  if (info.output_components != 3) {
    jpeg_destroy_decompress(&info);
    return fail(error, "JPEG does not decode to RGB");
  }
  *width = info.output_width;
  *height = info.output_height;
  rgb->resize(size_t(*width) * *height * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = rgb->data() + size_t(info.output_scanline) * *width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

bool decode_jpeg(std::span<const uint8_t> bytes, DecodedImage* out, std::string* error) {
  std::vector<uint8_t> rgb;
  uint32_t w = 0, h = 0;
  if (!decode_jpeg_into(bytes, &rgb, &w, &h, error)) return false;
  out->width = w;
  out->height = h;
  out->rgba.resize(size_t(w) * h * 4);
  for (size_t i = 0, n = size_t(w) * h; i < n; ++i) {
    std::memcpy(&out->rgba[i * 4], &rgb[i * 3], 3);
    out->rgba[i * 4 + 3] = 0xFF;
  }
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

bool image_decode(std::span<const uint8_t> bytes, DecodedImage* out, std::string* error) {
  *out = DecodedImage{};
  bool ok = false;
  switch (image_kind(bytes)) {
    case ImageKind::kPng: ok = decode_png(bytes, out, error); break;
    case ImageKind::kJpeg: ok = decode_jpeg(bytes, out, error); break;
    default: return fail(error, "not a PNG or JPEG image");
  }
  if (!ok) *out = DecodedImage{};
  return ok;
}

bool image_decode_file(const std::filesystem::path& path, DecodedImage* out, std::string* error) {
  *out = DecodedImage{};
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return fail(error, "cannot open the file");
  const std::streamoff size = file.tellg();
  if (size < 0) return fail(error, "cannot read the file");
  if (uint64_t(size) > kImageMaxFileBytes)
    return fail(error, fmt::format("file of {} bytes is larger than {}", size, kImageMaxFileBytes));
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return fail(error, "cannot read the file");
  return image_decode(bytes, out, error);
}

}  // namespace kiln::gfx
