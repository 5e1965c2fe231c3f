// The named-resource loader over a small game data root: the primary and
// fallback paths, the cache of attempts and the use counts it hands out,
// names that give no image, and the registry slot.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/hashes.h"
#include "log_capture.h"
#include "platform/file_layer.h"
#include "platform/service_registry.h"
#include "render/api/textures.h"
#include "render/resource_loader.h"
#include "render_fixture.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"

namespace vantor {
namespace {

// Reads the sample image in binary mode so that no byte is translated. If the file cannot be
// opened the result is an empty string, and the tests that expect a texture fail.
std::string png_bytes() {
  std::ifstream in(std::string(VANTOR_SOURCE_DIR) + "/sample/game/media/hd/ui/plain.png", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class Loader : public RenderTest {
 protected:
  void SetUp() override {
    // Each file sets up one outcome: a.png exists only under the primary path, fallback.png only
    // under the fallback path, broken.png has a good name but bad content, and noext has good
    // content but no extension.
    dir_.write("media/hd/ui/a.png", png_bytes());
    dir_.write("media/fallback.png", png_bytes());
    dir_.write("media/hd/broken.png", "not an image");
    dir_.write("media/hd/noext", png_bytes());
    file_layer_set_game_root(dir_.path().string());
    search_root_add("game:\\");
    // With these two settings a name is tried under media/hd/ first and then under media/, as the
    // cache keys checked below show.
    file_set_subdir_a(0);
    file_set_subdir_b(1);
  }
  void TearDown() override {
    search_root_remove("game:\\");
    file_layer_set_game_root("");
  }
  // Finds the cached attempt by the hash of its full path, written with forward slashes. Null
  // means the path was never tried, while an entry with a null texture records an attempt that
  // failed.
  ResourceCacheEntry* entry(const char* path) {
    auto it = loader_.cache.find(string_hash31(path));
    return it == loader_.cache.end() ? nullptr : it->second;
  }
  test::TempDir dir_;
  ResourceLoader loader_;
};

TEST_F(Loader, ThePrimaryPathIsTriedFirstAndItsTextureCached) {
  // Asked for with a backslash but cached under forward slashes, so the later request for ui/a.png
  // finds the same entry.
  Texture* t = resource_request(&loader_, "ui\\a.png", 0);
  ASSERT_NE(t, nullptr);
  // A hit on the primary path ends the search, so there is no entry for the fallback path.
  EXPECT_EQ(loader_.cache.size(), 1u);
  ASSERT_NE(entry("media/hd/ui/a.png"), nullptr);
  EXPECT_EQ(entry("media/hd/ui/a.png")->texture, t);
  EXPECT_STREQ(entry("media/hd/ui/a.png")->name, "ui/a.png");
  EXPECT_EQ(texture_ref_count(t), 2);  // the cache's and the caller's
  TextureDesc d;
  texture_get_desc(&d, t);
  EXPECT_EQ(surface_size_resolve(d.width), 32);
  EXPECT_EQ(surface_size_resolve(d.height), 16);
  EXPECT_EQ(d.scale, variant_scale_get(1));
  EXPECT_EQ(resource_request(&loader_, "ui/a.png", 0), t);
  // Each successful request adds a use for its caller, even when the texture comes from the cache.
  EXPECT_EQ(texture_ref_count(t), 3);
  EXPECT_EQ(loader_.cache.size(), 1u);
}

TEST_F(Loader, ANameOnlyUnderTheFallbackPath) {
  Texture* t = resource_request(&loader_, "fallback.png", 0);
  ASSERT_NE(t, nullptr);
  // Both attempts are kept: the failed primary one with a null texture and the fallback one with
  // the image.
  EXPECT_EQ(loader_.cache.size(), 2u);
  EXPECT_EQ(entry("media/hd/fallback.png")->texture, nullptr);
  EXPECT_EQ(entry("media/fallback.png")->texture, t);
  EXPECT_EQ(resource_request(&loader_, "fallback.png", 0), t);
  EXPECT_EQ(loader_.cache.size(), 2u);
}

TEST_F(Loader, NamesThatGiveNoImageAnswerNullAndAreNotReadAgain) {
  LogCapture log;
  EXPECT_EQ(resource_request(&loader_, "missing.png", 0), nullptr);
  EXPECT_EQ(loader_.cache.size(), 2u);
  dir_.write("media/hd/missing.png", png_bytes());  // too late: both attempts were made
  EXPECT_EQ(resource_request(&loader_, "missing.png", 0), nullptr);
  std::string lines = log.take();
  EXPECT_NE(lines.find("no image for \"missing.png\""), std::string::npos) << lines;
  // The first and last match are at the same place, so the message was logged once although the
  // name was requested twice.
  EXPECT_EQ(lines.find("no image"), lines.rfind("no image")) << lines;

  struct {
    const char* name;
    uint8_t flag;
  } none[] = {{"broken.png", 0}, {"noext", 0}, {"ui/a.png", 1}, {nullptr, 0}};
  // With flag 1 even ui/a.png gives null, though the same name loads with flag 0 in the first
  // test.
  for (const auto& c : none) EXPECT_EQ(resource_request(&loader_, c.name, c.flag), nullptr) << (c.name ? c.name : "null");
  lines = log.take();
  EXPECT_NE(lines.find("media/hd/broken.png"), std::string::npos) << lines;
  EXPECT_EQ(resource_request(nullptr, "ui/a.png", 0), nullptr);
}

TEST_F(Loader, TheRegistrySlotAndTheVariantTables) {
  // A registry that already exists is used and left alone. Only one made here is deleted at the
  // end, with the pointer cleared so that nothing later sees a dangling registry.
  const bool made = service_registry == nullptr;
  if (made) service_registry_create();
  ResourceLoader* loader = resource_loader_create();
  EXPECT_EQ(resource_loader_get(), loader);
  resource_loader_release();
  EXPECT_EQ(resource_loader_get(), nullptr);
  if (made) {
    delete service_registry;
    service_registry = nullptr;
  }
  EXPECT_STREQ(variant_prefix_get(1), "media/hd/");
  // Indexes outside the table are accepted: the prefix is then null and the scale 1.
  EXPECT_EQ(variant_prefix_get(-1), nullptr);
  EXPECT_EQ(variant_prefix_get(99), nullptr);
  EXPECT_EQ(variant_scale_get(99), 1.0f);
}

}  // namespace
}  // namespace vantor
