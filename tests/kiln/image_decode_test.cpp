// The loader's image decoder on the sample images and the decoder's seeds,
// and every kind of file it must refuse.
#include "kiln/gfx/image_decode.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <png.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "tools/sample_images.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "support/pipe_wait.h"

namespace kiln::gfx {
namespace {

namespace vt = vantor::tools;
const std::filesystem::path kSource = VANTOR_SOURCE_DIR;

// A file that cannot be opened gives an empty vector and no error, so a caller that needs the
// bytes must check for that.
std::vector<uint8_t> read(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
std::vector<uint8_t> sample(const char* name) { return read(kSource / "sample/game" / vt::kSampleImageFolder / name); }
std::vector<uint8_t> seed(const char* name) { return read(kSource / "fuzz/corpus/image_decode" / name); }

// Largest channel difference from the sample picture (alpha 255 when opaque).
int worst_difference(const DecodedImage& d, bool opaque) {
  // Works in int so that a difference of two bytes can be negative before abs. Pixel (2, 1) of a
  // picture 3 wide starts at byte (1 * 3 + 2) * 4 = 20. An empty image gives 0, a perfect score,
  // so the caller checks the size of rgba first.
  int worst = 0;
  for (uint32_t y = 0; y < d.height; ++y)
    for (uint32_t x = 0; x < d.width; ++x) {
      const vt::SampleRgba c = vt::sample_image_pixel(x, y);
      const int want[4] = {c.r, c.g, c.b, opaque ? 255 : c.a};
      for (int ch = 0; ch < 4; ++ch)
        worst = std::max(worst, std::abs(int(d.rgba[(size_t(y) * d.width + x) * 4 + ch]) - want[ch]));
    }
  return worst;
}

TEST(ImageDecode, SampleImagesGiveTheirPixels) {
  struct Case {
    const char* name;
    ImageKind kind;
    bool opaque;
    int tolerance;  // the JPEG is lossy
  } cases[] = {{vt::kSamplePngName, ImageKind::kPng, false, 0}, {vt::kSampleJpegName, ImageKind::kJpeg, true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto bytes = sample(c.name);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(image_kind(bytes), c.kind);
    DecodedImage d;
    std::string error;
    ASSERT_TRUE(image_decode(bytes, &d, &error)) << error;
    EXPECT_EQ(d.width, vt::kSampleImageSide);
    EXPECT_EQ(d.height, vt::kSampleImageSide);
    ASSERT_EQ(d.rgba.size(), size_t(d.width) * d.height * 4);
    EXPECT_LE(worst_difference(d, c.opaque), c.tolerance);
  }
}

TEST(ImageDecode, OtherLayoutsBecomeEightBitRgba) {
  // Only the first pixel is compared, within 3 per channel. In the linear case 188 is what half
  // intensity comes to in sRGB; dropping the low byte alone would leave about 128, well outside
  // that margin.
  struct Case {
    const char* name;
    uint32_t width, height;
    std::vector<uint8_t> first;  // the first pixel
  } cases[] = {
      {"grey_3x2.png", 3, 2, {0, 0, 0, 255}},
      {"palette_3x2.png", 3, 2, {255, 0, 0, 255}},
      {"linear16_2x1.png", 2, 1, {0, 255, 188, 255}},  // 16-bit linear to 8-bit sRGB
      {"grey_8x8.jpg", 8, 8, {0, 0, 0, 255}},
      {"progressive_16x16.jpg", 16, 16, {200, 40, 40, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DecodedImage d;
    std::string error;
    ASSERT_TRUE(image_decode(seed(c.name), &d, &error)) << error;
    EXPECT_EQ(d.width, c.width);
    EXPECT_EQ(d.height, c.height);
    ASSERT_EQ(d.rgba.size(), size_t(c.width) * c.height * 4);
    for (int ch = 0; ch < 4; ++ch) EXPECT_NEAR(d.rgba[ch], c.first[ch], 3) << ch;
  }
}

// Makes a valid grey PNG of the given size. libpng is asked twice: with no buffer it only reports
// the bytes needed, then it writes into a buffer of that size. A row stride of 0 means rows packed
// without gaps, which fits one byte per pixel.
std::vector<uint8_t> png_of_size(uint32_t w, uint32_t h) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = w;
  image.height = h;
  image.format = PNG_FORMAT_GRAY;
  std::vector<uint8_t> pixels(size_t(w) * h, 128);
  png_alloc_size_t size = 0;
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr));
  std::vector<uint8_t> out(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr));
  // The second call sets size to the bytes really written, so any surplus is cut off.
  out.resize(size);
  return out;
}

TEST(ImageDecode, OtherOrDamagedDataIsRefusedWithItsReason) {
  const auto png = sample(vt::kSamplePngName);
  const auto jpeg = sample(vt::kSampleJpegName);
  // These helpers take the vector by value, so the sample itself stays whole for the next case.
  auto cut = [](std::vector<uint8_t> v, size_t n) {
    v.resize(n);
    return v;
  };
  auto flipped = [](std::vector<uint8_t> v, size_t at) {
    // XOR with a non-zero value is sure to change the byte. A PNG ends in a 12-byte IEND chunk,
    // with the 4-byte CRC of the chunk before it ahead of that, so size - 20 falls in that chunk's
    // last four data bytes.
    v[at] ^= 0x5A;
    return v;
  };
  const std::string gif = "GIF89a\x01\x00\x01\x00";
  // The frame header's sample precision made one libjpeg has no decoder for.
  auto bad_precision = [](std::vector<uint8_t> v) {
    // FF C0 is the baseline frame marker; two length bytes follow it, then the precision, so a
    // marker at 100 has its precision at 104. The loop bound keeps that byte in range, and only
    // the first marker found is changed.
    for (size_t i = 0; i + 4 < v.size(); ++i)
      if (v[i] == 0xFF && v[i + 1] == 0xC0) {
        v[i + 4] = 13;
        break;
      }
    return v;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"nothing", {}, "not a PNG or JPEG"},
      {"a GIF", std::vector<uint8_t>(gif.begin(), gif.end()), "not a PNG or JPEG"},
      {"a PNG signature only", cut(png, 8), "damaged PNG"},
      {"a PNG cut in its pixel data", cut(png, png.size() - 20), "damaged PNG"},
      {"a PNG with a damaged pixel chunk", flipped(png, png.size() - 20), "damaged PNG"},
      {"a PNG too wide", png_of_size(kImageMaxSide + 1, 1), "outside"},
      {"a JPEG start marker only", cut(jpeg, 3), "damaged JPEG"},
      {"a JPEG cut in its scan", cut(jpeg, jpeg.size() / 2), "damaged JPEG"},
      {"a JPEG with a damaged frame header", bad_precision(jpeg), "damaged JPEG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DecodedImage d;
    // A value other than the default, so that the 0 expected below must come from the decoder
    // clearing its output on failure.
    d.width = 7;
    std::string error;
    EXPECT_FALSE(image_decode(c.bytes, &d, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(d.width, 0u);
    EXPECT_TRUE(d.rgba.empty());
  }
  DecodedImage d;
  std::string error;
  EXPECT_FALSE(image_decode_file(kSource / "no/such/file.png", &d, &error));
  EXPECT_EQ(error, "cannot open the file");
  // The counterpart of the too-wide case: a side of exactly kImageMaxSide is accepted, one more is
  // refused. A single row keeps both pictures small.
  EXPECT_TRUE(image_decode(png_of_size(kImageMaxSide, 1), &d, &error)) << error;
}

TEST(ImageDecode, APipeInPlaceOfTheFileIsRefusedWithoutWaitingForAWriter) {
  vantor::test::TempDir dir;
  const std::filesystem::path pipe = dir.path() / "pipe.png";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::string error;
  // A blocking open of a FIFO for reading sleeps until a writer comes, so the decode runs on its
  // own thread and the test can notice that. The directory and error are declared before the
  // future and so outlive the task; error is read only after get() has returned.
  auto decoded = std::async(std::launch::async, [&] {
    DecodedImage d;
    return image_decode_file(pipe, &d, &error);
  });
  EXPECT_FALSE(waited_for_writer(decoded, pipe)) << "the open of a pipe waited for a writer";
  EXPECT_FALSE(decoded.get());
  EXPECT_EQ(error, "it is not a file");
}

TEST(ImageDecode, IntoTheCallersBufferOfTheImagesSize) {
  const auto png = sample(vt::kSamplePngName);
  // Four bytes more than the image needs, filled with a marker value, so that a write running past
  // the end shows in the last byte.
  std::vector<uint8_t> buffer(size_t(vt::kSampleImageSide) * vt::kSampleImageSide * 4 + 4, 0xAB);
  uint32_t asked_w = 0, asked_h = 0, w = 0, h = 0;
  // Notes the size the decoder asks for and hands back the buffer, so the test can check that the
  // request matches the image.
  auto place = [&](uint32_t pw, uint32_t ph) {
    asked_w = pw, asked_h = ph;
    return buffer.data();
  };
  std::string error;
  ASSERT_TRUE(image_decode_into(png, place, {}, &w, &h, &error)) << error;
  EXPECT_EQ(asked_w, vt::kSampleImageSide);
  EXPECT_EQ(asked_h, vt::kSampleImageSide);
  EXPECT_EQ(w, vt::kSampleImageSide);
  const vt::SampleRgba c = vt::sample_image_pixel(0, 0);
  EXPECT_EQ((std::vector<uint8_t>(buffer.begin(), buffer.begin() + 4)), (std::vector<uint8_t>{c.r, c.g, c.b, c.a}));
  EXPECT_EQ(buffer.back(), 0xAB);  // nothing written past the image
  // A placement that has no room refuses the image.
  EXPECT_FALSE(image_decode_into(png, [](uint32_t, uint32_t) -> uint8_t* { return nullptr; }, {}, &w, &h, &error));
  EXPECT_NE(error.find("no room"), std::string::npos);
  // w still held the side from the successful decode, so 0 shows that a refusal clears it.
  EXPECT_EQ(w, 0u);
  // Only the kind asked for.
  ImageDecodeOptions jpeg_only;
  // The bytes are the PNG that decoded above, so the refusal comes from the option alone.
  jpeg_only.only = ImageKind::kJpeg;
  EXPECT_FALSE(image_decode_into(png, place, jpeg_only, &w, &h, &error));
  EXPECT_EQ(error, "not a JPEG image");
}

TEST(ImageDecode, JpegsInTheirOwnColourSpaceTakeOnlyColour) {
  ImageDecodeOptions own;
  own.jpeg_colour_components = true;
  std::vector<uint8_t> pixels;
  // Sizes the vector for each image and fills it with zeros, so the alpha of 255 checked below
  // must have been written by the decoder.
  auto place = [&](uint32_t w, uint32_t h) {
    pixels.assign(size_t(w) * h * 4, 0);
    return pixels.data();
  };
  uint32_t w = 0, h = 0;
  std::string error;
  // A colour JPEG decodes as before; a greyscale one is refused.
  ASSERT_TRUE(image_decode_into(sample(vt::kSampleJpegName), place, own, &w, &h, &error)) << error;
  EXPECT_EQ(pixels[3], 255);
  EXPECT_NEAR(pixels[0], vt::sample_image_pixel(0, 0).r, 3);
  EXPECT_FALSE(image_decode_into(seed("grey_8x8.jpg"), place, own, &w, &h, &error));
  EXPECT_NE(error.find("1 components"), std::string::npos) << error;
  // Without the option the greyscale JPEG becomes RGB.
  EXPECT_TRUE(image_decode_into(seed("grey_8x8.jpg"), place, {}, &w, &h, &error)) << error;
}

}  // namespace
}  // namespace kiln::gfx
