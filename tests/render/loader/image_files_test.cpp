// The image decode entries: byte orders of single and paired PNGs and of
// JPEGs, single images read by their signature, the refusals (files that
// neither decoder reads, greyscale or corrupt JPEGs), companions of another size, images beyond a decode
// slot's limits, and textures made of images in memory and in files.
#include "render/loader/image_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "../image_fixtures.h"
#include "../api_fixture.h"
#include "support/log_capture.h"
#include "render/api/textures.h"
#include "render/loader/resource_request.h"
#include "render/device/surfaces.h"

namespace vantor {
namespace {

class ImageFiles : public ApiTest {
 protected:
  ~ImageFiles() override {
    for (ResourceRequest& r : requests_) resource_request_free_pixels(&r);
    if (slot_) decode_slot_release(slot_);
    decode_workspace_destroy();
  }
  // A request for the path, holding a decode slot when asked.
  ResourceRequest& request(const char* path, bool with_slot = false) {
    requests_.emplace_back();
    ResourceRequest& r = requests_.back();
    resource_request_construct(&r, 0, "x", 0);
    std::strcpy(r.path, path);
    if (with_slot) {
      if (slot_ == nullptr) {
        EXPECT_TRUE(decode_workspace_create());
        slot_ = decode_slot_acquire();
      }
      r.workspace = slot_;
    }
    return r;
  }
  static std::vector<uint8_t> bytes(const ResourceRequest& r) {
    const auto* p = reinterpret_cast<const uint8_t*>(r.pixels);
    return p ? std::vector<uint8_t>(p, p + size_t(r.width) * r.height * 4) : std::vector<uint8_t>{};
  }
  // Texel (x, y) of a texture as its [A, R, G, B] bytes.
  static std::vector<int> texel(Texture* t, uint32_t x, uint32_t y) {
    TextureLock lock;
    EXPECT_EQ(texture_lock(&lock, t, 0), 1);
    const uint8_t* p = lock.bits + size_t(y) * lock.pitch + x * 4;
    std::vector<int> argb = {p[0], p[1], p[2], p[3]};
    texture_unlock(t);
    return argb;
  }

  test::SearchRoot root_;
  std::deque<ResourceRequest> requests_;
  DecodeSlot* slot_ = nullptr;
};

const std::vector<uint8_t> kTwoByOne = {10, 20, 30, 40, 50, 60, 70, 80};

TEST_F(ImageFiles, ASingleImageGivesItsBytesInOrderWhetherPngOrJpeg) {
  root_.put("a.png", test::png_rgba(2, 1, kTwoByOne));
  // A JPEG under the same name: R, G, B and an opaque alpha. Stored as RGB
  // without conversion, a flat picture comes back exactly.
  root_.put("photo.png", test::jpeg_of(2, 1, 3, {1, 2, 3, 1, 2, 3}, true));
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"a.png", kTwoByOne}, {"photo.png", {1, 2, 3, 255, 1, 2, 3, 255}}};
  for (const auto& [path, expected] : cases)
    for (bool with_slot : {false, true}) {
      SCOPED_TRACE(std::string(path) + (with_slot ? " with a slot" : ""));
      ResourceRequest& r = request(path, with_slot);
      png_image_load(&r);
      ASSERT_EQ(r.decoded, 1);
      EXPECT_EQ(r.width, 2u);
      EXPECT_EQ(r.height, 1u);
      EXPECT_EQ(bytes(r), expected);
      EXPECT_EQ(r.convert, 1);
      // With a slot the pixels are the slot's; without, the request's own.
      EXPECT_EQ(r.pixels_owned, with_slot ? 0 : 1);
      if (with_slot) {
        EXPECT_EQ(reinterpret_cast<uint8_t*>(r.pixels), slot_->pixels);
      }
    }
}

TEST_F(ImageFiles, WhatIsNoReadablePngLeavesTheRequestUndecoded) {
  LogCapture log;
  root_.put("other.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
  root_.put("empty.png", {});
  root_.put("photo.png", test::jpeg_of(2, 2, 3, std::vector<uint8_t>(12, 100)));
  root_.put("grey.png", test::jpeg_of(2, 2, 1, {1, 2, 3, 4}));
  std::vector<uint8_t> cut = test::png_rgba(3, 2, std::vector<uint8_t>(24, 7));
  cut.resize(cut.size() - 20);
  root_.put("cut.png", cut);
  // A single image is also read as the JPEG its signature says; a pair only
  // as PNGs.
  struct Case {
    const char* path;
    bool single_decodes;
    const char* refusal;  // the single image's log line, or null for none
  };
  const Case cases[] = {
      {"other.png", false, "resource loader: \"other.png\" is not loaded: not a PNG or JPEG image"},
      {"empty.png", false, nullptr},
      {"photo.png", true, nullptr},
      {"grey.png", false, "resource loader: \"grey.png\" is not loaded: JPEG decodes to 1 components"},
      {"cut.png", false, "resource loader: \"cut.png\" is not loaded: damaged PNG"},
      {"missing.png", false, nullptr},
  };
  for (const Case& c : cases)
    for (bool with_slot : {false, true}) {
      SCOPED_TRACE(c.path);
      log.take();
      ResourceRequest& r = request(c.path, with_slot);
      png_image_load(&r);
      EXPECT_EQ(r.decoded, c.single_decodes ? 1 : 0);
      EXPECT_EQ(r.pixels != nullptr, c.single_decodes);
      const std::string lines = log.take();
      if (c.refusal) {
        EXPECT_NE(lines.find(c.refusal), std::string::npos) << lines;
      } else {
        EXPECT_EQ(lines.find("is not loaded"), std::string::npos) << lines;
      }
      ResourceRequest& pair = request(c.path, with_slot);
      png_pair_image_load(&pair);
      EXPECT_EQ(pair.decoded, 0);
      EXPECT_EQ(pair.pixels, nullptr);
    }
}

TEST_F(ImageFiles, APairPacksAlphaAndBlueOfBothImages) {
  root_.put("m\\logo_pair.png", test::png_rgba(1, 1, {10, 20, 30, 40}));
  root_.put("m\\logo_pair_alpha2.png", test::png_rgba(1, 1, {1, 2, 3, 4}));
  root_.put("m\\lone_pair.png", test::png_rgba(2, 1, kTwoByOne));
  // The companion loses the path's last four characters, whatever they are.
  root_.put("m\\odd_pair.jpeg", test::png_rgba(1, 1, {10, 20, 30, 40}));
  root_.put("m\\odd_pair._alpha2.png", test::png_rgba(1, 1, {1, 2, 3, 4}));
  for (bool with_slot : {false, true}) {
    SCOPED_TRACE(with_slot);
    ResourceRequest& r = request("m\\logo_pair.png", with_slot);
    png_pair_image_load(&r);
    ASSERT_EQ(r.decoded, 1);
    EXPECT_EQ(bytes(r), (std::vector<uint8_t>{4, 3, 40, 30}));
    EXPECT_EQ(r.convert, 0);
    ResourceRequest& odd = request("m\\odd_pair.jpeg", with_slot);
    png_pair_image_load(&odd);
    EXPECT_EQ(bytes(odd), (std::vector<uint8_t>{4, 3, 40, 30}));
    // Without a companion, bytes 0 and 1 are not written.
    ResourceRequest& lone = request("m\\lone_pair.png", with_slot);
    if (slot_) std::memset(slot_->pixels, 0xEE, 8);
    png_pair_image_load(&lone);
    ASSERT_EQ(lone.decoded, 1);
    const std::vector<uint8_t> b = bytes(lone);
    ASSERT_EQ(b.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 2, b.begin() + 4), (std::vector<uint8_t>{40, 30}));
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 6, b.end()), (std::vector<uint8_t>{80, 70}));
    if (with_slot) { EXPECT_EQ(b[0], 0xEE); }
  }
}

TEST_F(ImageFiles, CompanionsOfAnotherSizePackOnlyWhatFits) {
  // A companion larger than its image: only the image's pixels are packed.
  root_.put("big_pair.png", test::png_rgba(1, 1, {10, 20, 30, 40}));
  std::vector<uint8_t> large;
  for (int i = 0; i < 6; ++i) large.insert(large.end(), {uint8_t(i), 0, uint8_t(100 + i), uint8_t(200 + i)});
  root_.put("big_pair_alpha2.png", test::png_rgba(3, 2, large));
  // A smaller one packs the pixels it has.
  root_.put("small_pair.png", test::png_rgba(2, 1, kTwoByOne));
  root_.put("small_pair_alpha2.png", test::png_rgba(1, 1, {1, 2, 3, 4}));
  for (bool with_slot : {false, true}) {
    ResourceRequest& big = request("big_pair.png", with_slot);
    png_pair_image_load(&big);
    EXPECT_EQ(bytes(big), (std::vector<uint8_t>{200, 100, 40, 30}));
    ResourceRequest& small = request("small_pair.png", with_slot);
    png_pair_image_load(&small);
    const std::vector<uint8_t> b = bytes(small);
    ASSERT_EQ(b.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 4), (std::vector<uint8_t>{4, 3, 40, 30}));
  }
}

TEST_F(ImageFiles, ImagesBeyondASlotsLimitsGetBuffersOfTheirOwn) {
  // 1,921 x 1,081 pixels do not fit the slot's 8,294,400 bytes; 1,025 x
  // 1,024 do not fit its intermediate buffer of 1,048,576 pixels.
  root_.put("wide.png", test::png_filled(1921, 1081, 1, 2, 3, 4));
  root_.put("wide_pair.png", test::png_filled(1025, 1024, 1, 2, 3, 4));
  root_.put("wide_pair_alpha2.png", test::png_filled(1025, 1024, 5, 6, 7, 8));
  ResourceRequest& r = request("wide.png", true);
  png_image_load(&r);
  ASSERT_EQ(r.decoded, 1);
  EXPECT_EQ(r.pixels_owned, 1);
  const std::vector<uint8_t> b = bytes(r);
  EXPECT_EQ(std::vector<uint8_t>(b.end() - 4, b.end()), (std::vector<uint8_t>{1, 2, 3, 4}));
  ResourceRequest& pair = request("wide_pair.png", true);
  png_pair_image_load(&pair);
  ASSERT_EQ(pair.decoded, 1);
  EXPECT_EQ(pair.pixels_owned, 0);  // 4,198,400 bytes still fit the slot's pixel buffer
  const std::vector<uint8_t> p = bytes(pair);
  EXPECT_EQ(std::vector<uint8_t>(p.end() - 4, p.end()), (std::vector<uint8_t>{8, 7, 4, 3}));
}

TEST_F(ImageFiles, JpegsGiveOpaqueWordsOfBlueGreenRed) {
  // Stored as RGB without conversion, a flat picture comes back exactly.
  std::vector<uint8_t> flat;
  for (int i = 0; i < 4; ++i) flat.insert(flat.end(), {1, 2, 3});
  const std::vector<uint8_t> jpeg = test::jpeg_of(2, 2, 3, flat, true);
  DecodedImage image;
  ASSERT_TRUE(jpeg_decode_pixels(&image, jpeg.data(), uint32_t(jpeg.size())));
  ASSERT_NE(image.pixels, nullptr);
  EXPECT_EQ(image.width, 2u);
  EXPECT_EQ(image.height, 2u);
  EXPECT_EQ(image.byte_size, 16u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(image.pixels[i], 0xFF030201u) << i;
  std::free(image.pixels);

  // A picture of four colours keeps them apart (JPEG is lossy: near).
  const std::vector<uint8_t> four = {200, 10, 10, 10, 200, 10, 10, 10, 200, 250, 250, 250};
  const std::vector<uint8_t> coloured = test::jpeg_of(2, 2, 3, four);
  ASSERT_TRUE(jpeg_decode_pixels(&image, coloured.data(), uint32_t(coloured.size())));
  for (int i = 0; i < 4; ++i) {
    const uint32_t w = image.pixels[i];
    EXPECT_EQ(w >> 24, 0xFFu);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(int((w >> (8 * c)) & 0xFF), four[size_t(i * 3 + c)], 40) << i << c;
  }
  std::free(image.pixels);

  // The texture of it: [A, R, G, B] texels and the caller's scale.
  Texture* t = jpeg_memory_texture_create(jpeg.data(), uint32_t(jpeg.size()), 0.5f);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(texel(t, 1, 1), (std::vector<int>{255, 1, 2, 3}));
  EXPECT_EQ(t->desc.scale, 0.5f);
  EXPECT_EQ(t->desc.format, 2u);
  texture_release(&t);
}

TEST_F(ImageFiles, GreyCorruptAndForeignJpegsAreRefused) {
  const std::vector<uint8_t> grey = test::jpeg_of(2, 2, 1, {1, 2, 3, 4});
  std::vector<uint8_t> rgb(48 * 48 * 3);
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i * 37);
  std::vector<uint8_t> corrupt = test::jpeg_of(48, 48, 3, rgb);
  // The header stays; the scan data after it is garbage.
  for (size_t i = corrupt.size() / 2; i < corrupt.size() - 2; ++i) corrupt[i] = 0xFF;
  std::vector<uint8_t> cut = test::jpeg_of(48, 48, 3, rgb);
  cut.resize(cut.size() / 2);
  const std::vector<uint8_t> png = test::png_rgba(2, 1, kTwoByOne);
  const std::vector<uint8_t> nothing;
  const std::vector<const std::vector<uint8_t>*> inputs = {&grey, &corrupt, &cut, &png, &nothing};
  for (const std::vector<uint8_t>* bytes : inputs) {
    DecodedImage image;
    image.width = 9;
    EXPECT_FALSE(jpeg_decode_pixels(&image, bytes->data(), uint32_t(bytes->size())));
    EXPECT_EQ(image.pixels, nullptr);
    EXPECT_EQ(image.width, 0u);
    EXPECT_EQ(jpeg_memory_texture_create(bytes->data(), uint32_t(bytes->size()), 1.0f), nullptr);
  }
  DecodedImage none;
  EXPECT_FALSE(jpeg_decode_pixels(&none, nullptr, 4));
  EXPECT_TRUE(live_textures().empty());
}

TEST_F(ImageFiles, PngTexturesFromMemoryAndFromFiles) {
  const std::vector<uint8_t> png = test::png_rgba(2, 1, kTwoByOne);
  Texture* t = png_memory_texture_create(png.data(), uint32_t(png.size()), 2.0f);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(surface_size_resolve(t->desc.width), 2);
  EXPECT_EQ(t->desc.scale, 2.0f);
  EXPECT_EQ(texel(t, 0, 0), (std::vector<int>{40, 10, 20, 30}));
  EXPECT_EQ(texel(t, 1, 0), (std::vector<int>{80, 50, 60, 70}));
  texture_release(&t);
  const std::vector<uint8_t> junk = {1, 2, 3};
  EXPECT_EQ(png_memory_texture_create(junk.data(), uint32_t(junk.size()), 1.0f), nullptr);
  EXPECT_EQ(png_memory_texture_create(nullptr, 0, 1.0f), nullptr);

  root_.put("media\\t.png", png);
  root_.put("media\\bad.png", junk);
  t = png_file_texture_create("media\\t.png", 1.0f);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(texel(t, 1, 0), (std::vector<int>{80, 50, 60, 70}));
  texture_release(&t);
  EXPECT_EQ(png_file_texture_create("media\\bad.png", 1.0f), nullptr);
  EXPECT_EQ(png_file_texture_create("media\\none.png", 1.0f), nullptr);
  EXPECT_TRUE(live_textures().empty());
}

}  // namespace
}  // namespace vantor
