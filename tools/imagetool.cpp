// Writes the sample images and fonts, and the fuzz seeds of the image
// decoders and the bitmap font, with libpng and libjpeg:
//   vantor_imagetool sample <game data root>   the two sample images, the
//                                              toolkit's skins and images,
//                                              its five fonts, the named
//                                              textures' images and the
//                                              developer view's grid font
//   vantor_imagetool corpus <fuzz corpus dir>  seeds of the image decoders
//                                              and of the bitmap font
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include <png.h>

#include "tools/jpeg_encode.h"
#include "tools/sample_images.h"
#include "tools/sample_menu_pictures.h"
#include "tools/sample_pictures.h"
#include "tools/sample_ui.h"

namespace fs = std::filesystem;
using namespace vantor::tools;

namespace {

// Builds pictures and seeds as byte vectors in memory and writes them out through save. Pixels are
// laid down row by row, encoded by png or jpeg_encode, and passed on with a path under the given
// directory. A failed PNG encode travels as an empty vector, which save refuses, so the callers
// need no error path of their own. Results are gathered with &=, which still runs the call on its
// right after an earlier failure, so one bad file does not stop the rest. main turns the total
// into exit code 0 or 1 and keeps 2 for bad arguments.
bool save(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  // The error code is not looked at: a folder that could not be made shows up as a failed fopen
  // just below.
  fs::create_directories(path.parent_path(), ec);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || bytes.empty()) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    if (f) std::fclose(f);
    return false;
  }
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands first so that the file is closed after a short write too; its result counts
  // because buffered bytes may only fail to reach the disk at the close.
  return std::fclose(f) == 0 && ok;
}

// format: a libpng simplified-API format; pixels in its layout.
std::vector<uint8_t> png(uint32_t w, uint32_t h, uint32_t format, const void* pixels,
                         const void* colour_map = nullptr, uint32_t colours = 0) {
  png_image image;
  // libpng's simplified API needs the struct zeroed and its version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = w;
  image.height = h;
  image.format = format;
  image.colormap_entries = colours;
  png_alloc_size_t size = 0;
  // With a null buffer this call only works out the size needed. The 0 after the size means no
  // conversion to 8 bits, so linear 16-bit input stays 16-bit; the 0 after the pixels lets libpng
  // take the row stride from the width and format.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, colour_map)) return {};
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, colour_map)) return {};
  // The second call stores the length it wrote in size, so the vector is cut to match.
  out.resize(size);
  return out;
}

// The sample image's pixels, with or without their alpha byte.
std::vector<uint8_t> sample_pixels(bool alpha) {
  // Three or four bytes a pixel without row padding, as jpeg_encode with 3 components and png with
  // PNG_FORMAT_RGBA read them.
  std::vector<uint8_t> p;
  for (uint32_t y = 0; y < kSampleImageSide; ++y)
    for (uint32_t x = 0; x < kSampleImageSide; ++x) {
      const SampleRgba c = sample_image_pixel(x, y);
      p.insert(p.end(), {c.r, c.g, c.b});
      if (alpha) p.push_back(c.a);
    }
  return p;
}
std::vector<uint8_t> sample_rgba() { return sample_pixels(true); }
std::vector<uint8_t> sample_rgb() { return sample_pixels(false); }

// index must lie within kSampleLoaderImages; it is not checked here. The pixels come from the
// first source that applies: the pad painter, then the painter for the image's name, then
// sample_loader_pixel by index.
std::vector<uint8_t> loader_png(uint32_t index) {
  const SampleLoaderImage& image = kSampleLoaderImages[index];
  // The controls page's two layouts show the pad.
  SamplePainter pad;
  // Pass 0 compares the name with the first option panel's, pass 1 with the second's. The null
  // test has to come before the comparison, as a std::string cannot be built from a null pointer.
  for (int layout = 0; layout < 2; ++layout)
    if (image.name != nullptr &&
        std::string(image.name) == (layout == 0 ? vantor::frontend_constants::kOptionPanelImage
                                                : vantor::frontend_constants::kOptionPanelImageSecond))
      pad = sample_pad_painter(layout != 0, image.width, image.height);
  if (!pad && image.name != nullptr) pad = sample_loader_painter(image.name, image.width, image.height);
  std::vector<uint8_t> p;
  for (uint32_t y = 0; y < image.height; ++y)
    for (uint32_t x = 0; x < image.width; ++x) {
      const SampleRgba c = pad ? pad(x, y) : sample_loader_pixel(index, x, y);
      p.insert(p.end(), {c.r, c.g, c.b, c.a});
    }
  return png(image.width, image.height, PNG_FORMAT_RGBA, p.data());
}

std::vector<uint8_t> sample_png() {
  const auto p = sample_rgba();
  return png(kSampleImageSide, kSampleImageSide, PNG_FORMAT_RGBA, p.data());
}
std::vector<uint8_t> sample_jpeg() {
  // JPEG has no alpha channel, hence the three-byte pixels; the last argument asks for a baseline
  // file, not a progressive one.
  const auto p = sample_rgb();
  return jpeg_encode(kSampleImageSide, kSampleImageSide, 3, p.data(), false);
}

// Takes any type with a width, a height and a colour of r, g, b and a, which lets the UI, ribbon,
// menu and marker images share it.
template <class Image>
std::vector<uint8_t> flat_png(const Image& image) {
  std::vector<uint8_t> p;
  for (uint32_t i = 0; i < image.width * image.height; ++i)
    p.insert(p.end(), {image.colour.r, image.colour.g, image.colour.b, image.colour.a});
  return png(image.width, image.height, PNG_FORMAT_RGBA, p.data());
}

// paint is called once for each pixel, left to right and top to bottom, and must be set.
std::vector<uint8_t> painted_png(const SampleUiPicture& image) {
  std::vector<uint8_t> p;
  for (uint32_t y = 0; y < image.height; ++y)
    for (uint32_t x = 0; x < image.width; ++x) {
      const SampleRgba c = image.paint(x, y);
      p.insert(p.end(), {c.r, c.g, c.b, c.a});
    }
  return png(image.width, image.height, PNG_FORMAT_RGBA, p.data());
}

// Copies the whole range and not up to a terminator, so zero bytes inside the text survive; the
// bitmap font seeds depend on that.
bool save_text(const fs::path& path, const std::string& text) {
  return save(path, std::vector<uint8_t>(text.begin(), text.end()));
}

bool save_ui(const fs::path& root) {
  bool ok = true;
  for (const SampleUiImage& image : sample_ui_images())
    ok &= save(root / kUiImageFolder / image.name, flat_png(image));
  for (const SampleUiPicture& image : sample_ui_pictures())
    ok &= save(root / kUiImageFolder / image.name, painted_png(image));
  for (const SampleUiPicture& image : sample_mark_pictures())
    ok &= save(root / kUiImageFolder / image.name, painted_png(image));
  const std::vector<uint8_t> sheet = sample_busy_sheet_rgba();
  ok &= save(root / kUiImageFolder / vantor::ui_constants::kIconSheetName,
             png(kSampleSheetWidth, kSampleSheetHeight, PNG_FORMAT_RGBA, sheet.data()));
  // The descriptor and the page are made from the same font index and must stay a pair.
  for (int32_t font = 0; font < vantor::ui_constants::kUiFontCount; ++font) {
    const FontPage p = font_page(font);
    const std::vector<uint8_t> page = font_page_rgba(font);
    ok &= save_text(root / font_descriptor_file(font), font_descriptor_text(font));
    ok &= save(root / font_page_file(font), png(p.width, p.height, PNG_FORMAT_RGBA, page.data()));
  }
  const std::vector<uint8_t> grid = grid_font_sheet_rgba();
  ok &= save(root / kGridSheetFile, png(kGridSheetSide, kGridSheetSide, PNG_FORMAT_RGBA, grid.data()));
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s sample|corpus <dir>\n", argv[0]);
    return 2;
  }
  const std::string what = argv[1];
  const fs::path dir = argv[2];
  bool ok = true;
  if (what == "sample") {
    ok &= save(dir / kSampleImageFolder / kSamplePngName, sample_png());
    ok &= save(dir / kSampleImageFolder / kSampleJpegName, sample_jpeg());
    ok &= save_ui(dir);
    for (uint32_t i = 0; i < std::size(kSampleLoaderImages); ++i)
      ok &= save(dir / kSampleLoaderImages[i].path, loader_png(i));
    for (const SampleFlatImage& image : kSampleRibbonImages) ok &= save(dir / image.path, flat_png(image));
    for (const SampleFlatImage& image : kSampleMenuImages) ok &= save(dir / image.path, flat_png(image));
    for (const SampleMenuPicture& image : sample_menu_pictures())
      ok &= save(dir / image.path, png(image.width, image.height, PNG_FORMAT_RGBA, image.pixels.data()));
    ok &= save(dir / kSampleMarkerImage.path, flat_png(kSampleMarkerImage));
    {
      std::vector<uint8_t> p;
      for (uint32_t y = 0; y < kSampleSparkleImageSide; ++y)
        for (uint32_t x = 0; x < kSampleSparkleImageSide; ++x) {
          const SampleRgba c = sample_sparkle_pixel(x, y);
          p.insert(p.end(), {c.r, c.g, c.b, c.a});
        }
      ok &= save(dir / kSampleSparkleImagePath, png(kSampleSparkleImageSide, kSampleSparkleImageSide, PNG_FORMAT_RGBA, p.data()));
    }
  } else if (what == "corpus") {
    const fs::path seeds = dir / "image_decode";
    ok &= save(seeds / kSamplePngName, sample_png());
    ok &= save(seeds / kSampleJpegName, sample_jpeg());
    // One byte a pixel, so 3 by 2 takes six.
    const uint8_t grey[6] = {0, 51, 102, 153, 204, 255};
    ok &= save(seeds / "grey_3x2.png", png(3, 2, PNG_FORMAT_GRAY, grey));
    // Each index picks a three-byte RGB entry of the palette and must stay below the 3 entries
    // passed on: the top row is red, green, blue and the bottom row the reverse.
    const uint8_t indices[6] = {0, 1, 2, 2, 1, 0};
    const uint8_t palette[9] = {255, 0, 0, 0, 255, 0, 0, 0, 255};
    ok &= save(seeds / "palette_3x2.png", png(3, 2, PNG_FORMAT_RGB_COLORMAP, indices, palette, 3));
    // Two pixels of four 16-bit channels each, alpha last.
    const uint16_t deep[8] = {0, 65535, 32768, 65535, 65535, 0, 1000, 40000};
    ok &= save(seeds / "linear16_2x1.png", png(2, 1, PNG_FORMAT_LINEAR_RGB_ALPHA, deep));
    std::vector<uint8_t> ramp(64);
    // The last value is 63 * 4 = 252, so the ramp fits a byte without wrapping.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = uint8_t(i * 4);
    ok &= save(seeds / "grey_8x8.jpg", jpeg_encode(8, 8, 1, ramp.data(), false));
    const auto rgb = sample_rgb();
    ok &= save(seeds / "progressive_16x16.jpg", jpeg_encode(kSampleImageSide, kSampleImageSide, 3, rgb.data(), true));
    // The loader's decoders: a mode byte (1 a decode slot, 2 a pair) and the
    // split of a pair, then the image bytes.
    const fs::path png_seeds = dir / "png_image_decode";
    const auto single = sample_png();
    const auto first = loader_png(5), companion = loader_png(6);
    const auto photo = sample_jpeg();
    for (uint8_t mode : {0, 1}) {
      // A single image has no split, but its two bytes are still written as zero, so the image
      // starts at byte 3 just as in the pairs.
      std::vector<uint8_t> s = {mode, 0, 0};
      s.insert(s.end(), single.begin(), single.end());
      ok &= save(png_seeds / ("single_" + std::to_string(mode)), s);
      std::vector<uint8_t> j = {mode, 0, 0};
      j.insert(j.end(), photo.begin(), photo.end());
      ok &= save(png_seeds / ("single_jpeg_" + std::to_string(mode)), j);
    }
    for (uint8_t mode : {2, 3}) {
      // The split is the length of the first image, high byte first: 1000 is stored as 3 and 232.
      // Two bytes hold lengths up to 65535.
      std::vector<uint8_t> s = {mode, uint8_t(first.size() >> 8), uint8_t(first.size())};
      s.insert(s.end(), first.begin(), first.end());
      s.insert(s.end(), companion.begin(), companion.end());
      ok &= save(png_seeds / ("pair_" + std::to_string(mode)), s);
    }
    const fs::path jpeg_seeds = dir / "jpeg_decode_pixels";
    ok &= save(jpeg_seeds / kSampleJpegName, sample_jpeg());
    ok &= save(jpeg_seeds / "grey_8x8.jpg", jpeg_encode(8, 8, 1, ramp.data(), false));
    ok &= save(jpeg_seeds / "progressive_16x16.jpg",
               jpeg_encode(kSampleImageSide, kSampleImageSide, 3, rgb.data(), true));
    // The bitmap font's: a flag byte, a UI font's descriptor, a zero byte and a text.
    for (int32_t font : {1, 3}) {
      // Font 1 goes with flag bits 0, 1 and 3 set, font 3 with none, so the two seeds differ in
      // flags as well as in descriptor.
      std::string seed(1, char(font == 1 ? 0x0B : 0x00));
      seed += font_descriptor_text(font);
      // The zero byte is built by count because a "\0" literal would be appended as an empty
      // string. The text mixes ASCII, a two-byte and a three-byte UTF-8 character, a tab and a
      // newline.
      seed += std::string(1, '\0') + "HELLO w\xC3\xB6rld * \t\n\xE2\x82\xAC";
      ok &= save_text(dir / "bitmap_font" / (std::string("font_") + std::to_string(font) + ".bin"), seed);
    }
    // Cut at two characters, between a tag's '~' and its '<'.
    ok &= save_text(dir / "bitmap_font" / "cut_tag.bin", std::string(1, char(0x04)) + font_descriptor_text(1) +
                                                             std::string(1, '\0') + "A~<NOPE>");
  } else {
    std::fprintf(stderr, "unknown command %s\n", what.c_str());
    return 2;
  }
  return ok ? 0 : 1;
}
