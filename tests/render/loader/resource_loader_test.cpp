// The named-texture loader: the primary path under the asset variant, the
// fallback path, names under neither, the cache by path hash with its use
// counts, the kinds a path decodes as, names and paths that do not fit,
// background preloads completed in the next fixed step (with and without
// the decode workspace), and the three shared textures.
#include "render/loader/resource_loader.h"

#include <gtest/gtest.h>

#include <string>

#include "../loader_fixture.h"
#include "support/log_capture.h"
#include "render/api/textures.h"
#include "render/device/surfaces.h"

namespace vantor {
namespace {

class ResourceLoaderTest : public LoaderTest {};

TEST_F(ResourceLoaderTest, APrimaryFileIsLoadedOnceAndThenServedFromTheCache) {
  VariantSource sd(0);
  render_play_source_set(&sd);
  put_png("media/sd/panel.png", 3, 2);
  Texture* t = resource_request(loader_, "panel.png", 0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(surface_size_resolve(t->desc.width), 3);
  EXPECT_EQ(surface_size_resolve(t->desc.height), 2);
  EXPECT_EQ(t->desc.scale, 2.0f);  // the variant's scale
  EXPECT_EQ(t->desc.reverse_pixels, 1);
  // One attempt: the primary entry has the texture, no fallback entry exists.
  EXPECT_EQ(loader_->cache.size(), 1u);
  ResourceCacheEntry* e = entry_of("media/sd/panel.png");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->texture, t);
  EXPECT_STREQ(e->name, "panel.png");
  EXPECT_EQ(texture_ref_count(t), 3);  // its creation, the cache and the caller
  // Found again: the same texture, one more use, no new attempt.
  EXPECT_EQ(resource_request(loader_, "panel.png", 0), t);
  EXPECT_EQ(texture_ref_count(t), 4);
  EXPECT_EQ(loader_->cache.size(), 1u);
  EXPECT_EQ(live_textures().size(), 1u);
}

TEST_F(ResourceLoaderTest, AFallbackFileIsFoundAfterTheEmptyPrimaryAttempt) {
  VariantSource sd(0);
  render_play_source_set(&sd);
  put_png("media/button.png", 4, 4);
  Texture* t = resource_request(loader_, "button.png", 0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->desc.scale, 1.0f);  // the fallback's scale
  ASSERT_EQ(loader_->cache.size(), 2u);
  ASSERT_NE(entry_of("media/sd/button.png"), nullptr);
  EXPECT_EQ(entry_of("media/sd/button.png")->texture, nullptr);
  EXPECT_EQ(entry_of("media/button.png")->texture, t);
  EXPECT_EQ(resource_request(loader_, "button.png", 0), t);
  EXPECT_EQ(loader_->cache.size(), 2u);
  // A primary file that is no readable PNG is passed over the same way.
  root_.put("media/sd/broken.png", {'x', 'y', 'z'});
  put_png("media/broken.png", 2, 2);
  Texture* b = resource_request(loader_, "broken.png", 0);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(entry_of("media/broken.png")->texture, b);
  // A variant outside the table has no primary path: one attempt only.
  VariantSource none(7);
  render_play_source_set(&none);
  put_png("media/solo.png", 1, 1);
  const size_t before = loader_->cache.size();
  EXPECT_NE(resource_request(loader_, "solo.png", 0), nullptr);
  EXPECT_EQ(loader_->cache.size(), before + 1);
}

TEST_F(ResourceLoaderTest, ANameUnderNeitherPathIsNotLookedForAgain) {
  LogCapture log;
  EXPECT_EQ(resource_request(loader_, "ghost.png", 0), nullptr);
  ASSERT_EQ(loader_->cache.size(), 2u);
  for (const auto& [hash, entry] : loader_->cache) EXPECT_EQ(entry->texture, nullptr);
  // Both paths have entries now: later requests do not touch the files.
  put_png("media/ghost.png", 1, 1);
  EXPECT_EQ(resource_request(loader_, "ghost.png", 0), nullptr);
  EXPECT_EQ(loader_->cache.size(), 2u);
  // Said once, at the attempt.
  const std::string lines = log.take();
  EXPECT_NE(lines.find("resource loader: no image for \"ghost.png\""), std::string::npos) << lines;
  EXPECT_EQ(lines.find("no image"), lines.rfind("no image")) << lines;
  EXPECT_TRUE(live_textures().empty());
}

TEST_F(ResourceLoaderTest, ThePathDecidesWhatItDecodesAs) {
  put_png("media/noextension", 1, 1);
  put_png("media/picture.PNG", 2, 1);
  put_png("media/photo.jpg", 1, 1);
  root_.put("media/logo_pair.png", test::png_rgba(1, 1, {10, 20, 30, 40}));
  root_.put("media/logo_pair_alpha2.png", test::png_rgba(1, 1, {1, 2, 3, 4}));
  EXPECT_EQ(resource_request(loader_, "noextension", 0), nullptr);  // no dot: never decoded
  EXPECT_NE(resource_request(loader_, "picture.PNG", 0), nullptr);  // the extension ignores case
  EXPECT_EQ(resource_request(loader_, "photo.jpg", 0), nullptr);
  // A pair is decoded whatever the flag, and its texels are not converted.
  Texture* pair = resource_request(loader_, "logo_pair.png", 1);
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->desc.reverse_pixels, 0);
  TextureLock lock;
  ASSERT_EQ(texture_lock(&lock, pair, 0), 1);
  EXPECT_EQ((std::vector<uint8_t>(lock.bits, lock.bits + 4)), (std::vector<uint8_t>{4, 30, 40, 3}));
  texture_unlock(pair);
}

TEST_F(ResourceLoaderTest, AnImageOfAnyOptionIsDecodedByItsSignatureAndKeepsItsOption) {
  // The option names a texture format; the files are PNGs or JPEGs whatever
  // it says.
  std::vector<uint8_t> grey_rgb;
  for (int i = 0; i < 4; ++i) grey_rgb.insert(grey_rgb.end(), {90, 90, 90});
  root_.put("media/gauge.png", test::png_rgba(2, 1, {10, 20, 30, 40, 50, 60, 70, 80}));
  root_.put("media/badge.png", test::jpeg_of(2, 2, 3, grey_rgb, true));
  root_.put("media/tag.png", {'D', 'D', 'S', ' ', 0, 0, 0, 0});
  struct Case {
    const char* name;
    uint8_t option;
    bool loads;
  };
  const Case cases[] = {
      {"gauge.png", 1, true},
      {"badge.png", 1, true},
      {"badge.png", 0, true},  // the same file, found in the cache
      {"gauge.png", 255, true},
      {"tag.png", 1, false},
  };
  LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " option " + std::to_string(c.option));
    Texture* t = resource_request(loader_, c.name, c.option);
    EXPECT_EQ(t != nullptr, c.loads);
    if (!t) continue;
    EXPECT_EQ(t->desc.reverse_pixels, 1);
    TextureLock lock;
    ASSERT_EQ(texture_lock(&lock, t, 0), 1);
    EXPECT_EQ(lock.bits[0], std::string(c.name) == "badge.png" ? 255 : 40);  // [A, R, G, B]
    texture_unlock(t);
  }
  // The entries keep the option of the request that made them.
  ASSERT_NE(entry_of("media/gauge.png"), nullptr);
  EXPECT_EQ(entry_of("media/gauge.png")->flag, 1);
  EXPECT_EQ(entry_of("media/badge.png")->flag, 1);
  // What neither decoder reads is said with its path and reason.
  const std::string lines = log.take();
  EXPECT_NE(lines.find("resource loader: \"media/tag.png\" is not loaded: not a PNG or JPEG image"),
            std::string::npos)
      << lines;
  EXPECT_NE(lines.find("resource loader: no image for \"tag.png\""), std::string::npos) << lines;
}

TEST_F(ResourceLoaderTest, BackslashesBecomeSlashesAndOverlongNamesAreRefused) {
  put_png("media/hd/icons/star.png", 2, 2);
  Texture* t = resource_request(loader_, "icons\\star.png", 0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(resource_request(loader_, "icons/star.png", 0), t);
  EXPECT_NE(entry_of("media/hd/icons/star.png"), nullptr);
  const size_t before = loader_->cache.size();
  // A name of 260 characters has no room; one whose path would not fit its
  // buffer is refused as well.
  EXPECT_EQ(resource_request(loader_, std::string(260, 'n').c_str(), 0), nullptr);
  EXPECT_EQ(resource_request(loader_, (std::string(248, 'n') + ".png").c_str(), 0), nullptr);
  EXPECT_EQ(resource_request(loader_, nullptr, 0), nullptr);
  EXPECT_EQ(resource_request(nullptr, "star.png", 0), nullptr);
  EXPECT_EQ(loader_->cache.size(), before);
  ResourceRequest r;
  EXPECT_FALSE(resource_request_construct(&r, 0, std::string(260, 'n').c_str(), 0));
  EXPECT_STREQ(r.name, "");
}

TEST_F(ResourceLoaderTest, ARequestStartsEmpty) {
  ResourceRequest r;
  r.decoded = 1;
  r.scale = 3.0f;
  ASSERT_TRUE(resource_request_construct(&r, 0, "a/b.png", 7));
  EXPECT_EQ(r.async, 0);
  EXPECT_STREQ(r.name, "a/b.png");
  EXPECT_EQ(r.flag, 7);
  EXPECT_EQ(r.convert, 1);
  EXPECT_EQ(r.decoded, 0);
  EXPECT_EQ(r.scale, 0.0f);
  EXPECT_EQ(r.entry, nullptr);
  EXPECT_EQ(r.workspace, nullptr);
  EXPECT_EQ(r.pixels, nullptr);
  EXPECT_EQ(r.texture, nullptr);
  // Without a workspace there is no slot to take, at once.
  EXPECT_EQ(decode_slot_acquire(), nullptr);
  // A request of no pixels still makes a texture of one texel.
  image_texture_create(&r);
  ASSERT_NE(r.texture, nullptr);
  EXPECT_EQ(surface_size_resolve(r.texture->desc.width), 1);
  EXPECT_EQ(surface_size_resolve(r.texture->desc.height), 1);
}

TEST_F(ResourceLoaderTest, PreloadsRunInTheBackgroundAndCompleteInTheNextFixedStep) {
  put_png("media/one.png", 1, 1);
  put_png("media/hd/two.png", 2, 2);
  for (bool workspace : {false, true}) {
    SCOPED_TRACE(workspace);
    if (workspace) {
      ASSERT_TRUE(decode_workspace_create());
      put_png("media/three.png", 3, 3);
      put_png("media/four.png", 4, 4);
    }
    start_queue();
    const ResourcePreload list[] = {{workspace ? "three.png" : "one.png", 0}, {workspace ? "four.png" : "two.png", 0}};
    resource_preload_list(list, 2);
    ASSERT_TRUE(wait_finished(2));
    // Worked, not completed: the attempts are listed without textures yet.
    EXPECT_EQ(entry_of(workspace ? "media/three.png" : "media/one.png")->texture, nullptr);
    EXPECT_TRUE(live_textures().empty() || workspace);
    work_queue_complete_pending(&holder_);  // the next fixed step's first call
    ResourceCacheEntry* first = entry_of(workspace ? "media/three.png" : "media/one.png");
    ResourceCacheEntry* second = entry_of(workspace ? "media/four.png" : "media/hd/two.png");
    ASSERT_NE(first->texture, nullptr);
    ASSERT_NE(second->texture, nullptr);
    EXPECT_EQ(surface_size_resolve(second->texture->desc.width), workspace ? 4 : 2);
    EXPECT_EQ(texture_ref_count(first->texture), 2);  // its creation and the cache
    EXPECT_EQ(resource_request(loader_, list[0].name, 0), first->texture);
    if (workspace) {
      // Both slots are free again.
      EXPECT_EQ(decode_workspace().slots[0].busy, 0);
      EXPECT_EQ(decode_workspace().slots[1].busy, 0);
    }
    stop_queue();
  }
  // Without a queue a background request has nowhere to go.
  resource_request_async(loader_, "five.png", 0);
  EXPECT_EQ(entry_of("media/five.png"), nullptr);
}

TEST_F(ResourceLoaderTest, TheSharedTexturesAreRequestedAndLogged) {
  put_png("media/shared/backdrop.png", 8, 4);
  put_png("media/hd/shared/glow.png", 2, 2);
  LogCapture log;
  shared_textures_request();
  ASSERT_NE(shared_texture_1, nullptr);
  ASSERT_NE(shared_texture_2, nullptr);
  EXPECT_EQ(shared_texture_3, nullptr);
  const std::string text = log.take();
  EXPECT_NE(text.find("resource loader: shared texture 1 \"shared/backdrop.png\" is 8x4"), std::string::npos) << text;
  EXPECT_NE(text.find("resource loader: shared texture 2 \"shared/glow.png\" is 2x2"), std::string::npos);
  EXPECT_NE(text.find("resource loader: shared texture 3 \"shared/line.png\" could not be loaded"), std::string::npos);
  EXPECT_EQ(resource_request(loader_, "shared/glow.png", 0), shared_texture_2);
  shared_texture_1 = shared_texture_2 = shared_texture_3 = nullptr;
  // The per-step service and the empty operations do nothing.
  resource_loader_step(loader_);
  resource_loader_step(nullptr);
  resource_loader_idle();
  EXPECT_EQ(resource_loader_none(), 0);
  resource_cache_walk(loader_);
  EXPECT_EQ(loader_->cache.size(), 5u);
}

TEST_F(ResourceLoaderTest, TheHubsLoaderIsEnteredInTheRegistryAndTheVariantTables) {
  ResourceLoader* made = resource_loader_create();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(resource_loader_get(), made);
  ResourceLoader* again = resource_loader_create();  // the first one goes
  EXPECT_EQ(resource_loader_get(), again);
  resource_loader_release();
  EXPECT_EQ(resource_loader_get(), nullptr);
  resource_loader_release();  // nothing left to release
  EXPECT_STREQ(variant_prefix_get(0), "media/sd/");
  EXPECT_STREQ(variant_prefix_get(1), "media/hd/");
  EXPECT_EQ(variant_prefix_get(-1), nullptr);
  EXPECT_EQ(variant_prefix_get(99), nullptr);
  EXPECT_EQ(variant_scale_get(0), 2.0f);
  EXPECT_EQ(variant_scale_get(99), 1.0f);
}

}  // namespace
}  // namespace vantor
