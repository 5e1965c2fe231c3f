// The gamer-picture registry and its loader on the stand-in's tiles: local
// reads delivered to every listener and retried up to five attempts, shared
// entries, remote people resolved through one profile read, listeners
// leaving, outstanding reads cancelled when the loader goes, and two
// identities with the same hash kept apart.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "kiln/xam/xam_people.h"
#include "online/people/gamer_picture_loader.h"
#include "online/platform/platform_services.h"
#include "platform/bytes/byte_io.h"
#include "../platform_fixture.h"
#include "support/neutral_online_services.h"

namespace vantor {
namespace {

// Textures are stand-ins: the address of a colour word, counted.
struct FakeTexture {
  uint32_t colour = 0;
};

class Textures : public test::NeutralPictureTextureMaker {
 public:
  Texture* from_pixels(const uint8_t* pixels, uint32_t) override {
    auto* t = new FakeTexture;
    std::memcpy(&t->colour, pixels, 4);
    ++made;
    return reinterpret_cast<Texture*>(t);
  }
  void release(Texture* texture) override {
    delete reinterpret_cast<FakeTexture*>(texture);
    ++released;
  }
  int made = 0;
  int released = 0;
};

class Listener : public PictureListener {
 public:
  void picture_ready(Texture* texture, const UserIdBlob& identity) override {
    colours.push_back(reinterpret_cast<FakeTexture*>(texture)->colour);
    ids.push_back(load_be64(identity.block));
  }
  std::vector<uint32_t> colours;
  std::vector<uint64_t> ids;
};

UserIdItem item_of(uint64_t xuid, int32_t user) {
  UserIdItem item;
  store_be64(item.identity.block, xuid);
  item.identity.length = 8;
  item.user_number = user;
  return item;
}

class PictureCacheTest : public test::PlatformTest {
 protected:
  PictureCacheTest() {
    picture_texture_maker_set(&textures);
    user_slot_source_set(&platform_user_slots());
    sign_in_primary(false);
    loader = gamer_picture_loader_create();
  }
  ~PictureCacheTest() override {
    picture_cache_release();
    picture_retry_list_release();
    picture_texture_maker_set(nullptr);
    user_slot_source_set(nullptr);
  }
  void request(uint64_t xuid, int32_t user, Listener* l, uint32_t attempts = 0) {
    std::vector<UserIdItem> one{item_of(xuid, user)};
    picture_cache_request(loader, &one, l, attempts);
    EXPECT_TRUE(one.empty());
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) {
      xam::PumpAsync();
      picture_cache_update(loader);
    }
  }

  Textures textures;
  GamerPictureLoader* loader = nullptr;
};

TEST_F(PictureCacheTest, ALocalPictureReachesEveryListenerAfterThePolls) {
  Listener a, b;
  request(xam::kStandInXuid, 0, &a);
  request(xam::kStandInXuid, 0, &b);
  EXPECT_EQ(loader->local_requests.size(), 1u);  // one entry, two listeners
  steps(int(xam::kTilePollsToComplete) - 1);
  EXPECT_TRUE(a.colours.empty());
  steps(1);
  const uint32_t colour = xam::TileColour(xam::PictureKeyOfXuid(xam::kStandInXuid));
  EXPECT_EQ(a.colours, std::vector<uint32_t>{colour});
  EXPECT_EQ(b.colours, std::vector<uint32_t>{colour});
  EXPECT_TRUE(loader->local_requests.empty());
  EXPECT_EQ(textures.made, textures.released);  // the registry keeps no use
}

TEST_F(PictureCacheTest, FailedLocalReadsAreRetriedUpToFiveAttempts) {
  // Four failures leave the fifth attempt to succeed; five leave none.
  struct Case {
    uint32_t failures;
    bool delivered;
  };
  for (const Case c : {Case{1, true}, Case{4, true}, Case{5, false}}) {
    xam::SetXamFault("XamReadTileToTexture", {0, 0x80004005u, c.failures});
    Listener l;
    request(xam::kStandInXuid, 0, &l);
    steps(40);
    EXPECT_EQ(!l.colours.empty(), c.delivered) << c.failures;
    EXPECT_TRUE(loader->local_requests.empty());
    EXPECT_TRUE(loader->requests.empty());
    EXPECT_FALSE(xam::TakeXamFault("XamReadTileToTexture")) << "every failure was an attempt";
    xam::AsyncResetForTest();
  }
}

TEST_F(PictureCacheTest, RemotePeopleAreResolvedByOneProfileReadAndTheirKeys) {
  xam::ProfileSet(0x1111, {"One", 0, {}, {}, {}, {}, {}});
  Listener l;
  request(0x1111, -1, &l);
  request(0x2222, -1, &l);  // no profile: no picture key
  EXPECT_EQ(picture_cache_remote_count(loader), 2u);
  steps(1);
  ASSERT_NE(loader->xuids, nullptr);
  EXPECT_EQ(loader->xuid_count, 2u);
  steps(8);
  EXPECT_EQ(l.ids, std::vector<uint64_t>{0x1111});
  EXPECT_EQ(l.colours, std::vector<uint32_t>{xam::TileColour(xam::PictureKeyOfXuid(0x1111))});
  // The one without a key is not asked for again and again.
  EXPECT_EQ(picture_cache_remote_count(loader), 0u);
  EXPECT_EQ(loader->xuids, nullptr);
}

TEST_F(PictureCacheTest, ListenersLeaveEveryEntryAndEmptyEntriesGo) {
  Listener a, b;
  request(xam::kStandInXuid, 0, &a);
  request(0x3333, -1, &a);
  request(0x3333, -1, &a);
  request(0x3333, -1, &b);
  EXPECT_EQ(loader->remote_requests.begin()->second.listeners.size(), 3u);
  EXPECT_TRUE(picture_cache_unregister(&a));
  EXPECT_TRUE(loader->local_requests.empty());
  ASSERT_EQ(loader->remote_requests.size(), 1u);
  EXPECT_EQ(loader->remote_requests.begin()->second.listeners, std::vector<PictureListener*>{&b});
  EXPECT_FALSE(picture_cache_unregister(&a));
  steps(10);
  EXPECT_TRUE(a.colours.empty());
}

TEST_F(PictureCacheTest, TheLoaderCancelsItsOutstandingReadsWhenItGoes) {
  Listener l;
  request(xam::kStandInXuid, 0, &l);
  ASSERT_EQ(loader->requests.size(), 1u);
  EXPECT_EQ(xam::AsyncPendingCount(), 1u);
  picture_cache_release();
  EXPECT_EQ(picture_cache_existing(), nullptr);
  EXPECT_EQ(xam::AsyncPendingCount(), 0u);
  xam::PumpAsync();  // nothing writes into freed pixels
  loader = gamer_picture_loader_create();
}

TEST_F(PictureCacheTest, IdentitiesWithTheSameHashKeepTheirOwnEntriesAndPictures) {
  // {0, 31} and {1, 0} both hash to 31.
  UserIdItem first, second;
  first.identity.block[1] = 31;
  first.identity.length = 2;
  second.identity.block[0] = 1;
  second.identity.length = 2;
  ASSERT_EQ(user_id_hash(first.identity), user_id_hash(second.identity));
  Listener a, b;
  std::vector<UserIdItem> v{first};
  picture_cache_request(loader, &v, &a, 0);
  v = {second};
  picture_cache_request(loader, &v, &b, 0);
  EXPECT_EQ(loader->remote_requests.size(), 2u);
  uint8_t pixels[256 * 32] = {};
  pixels[0] = 0x42;
  picture_cache_deliver_raw(loader, pixels, 256, second.identity);
  EXPECT_TRUE(a.colours.empty());
  EXPECT_EQ(b.colours.size(), 1u);
  // An overlong length is stored with 128 zero bytes and its length.
  UserIdItem longer = first;
  longer.identity.length = 500;
  const UserIdItem stored = picture_identity_store(longer);
  EXPECT_EQ(stored.identity.length, 500u);
  EXPECT_EQ(stored.identity.block[1], 0);
}

}  // namespace
}  // namespace vantor
