// User references: the identity hash over signed bytes and boundary
// lengths, the copy rule, and the live identity and name of a local user.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/people/user_ref.h"

namespace vantor {
namespace {

UserIdBlob identity_of(std::initializer_list<uint8_t> bytes, uint32_t length) {
  UserIdBlob id;
  size_t i = 0;
  for (uint8_t b : bytes) id.block[i++] = b;
  id.length = length;
  return id;
}

TEST(UserIdHash, OverSignedBytesAndBoundaryLengths) {
  UserIdBlob full;
  for (int i = 0; i < 128; ++i) full.block[i] = uint8_t(i + 1);
  uint32_t full_hash = 0;
  for (int i = 0; i < 128; ++i) full_hash = full_hash * 31u + uint32_t(int32_t(int8_t(uint8_t(i + 1))));
  struct Case {
    UserIdBlob identity;
    uint32_t hash;
  };
  UserIdBlob over = full;
  over.length = 129;
  UserIdBlob negative = full;
  negative.length = 0xFFFFFFFFu;
  UserIdBlob exact = full;
  exact.length = 128;
  const Case cases[] = {
      {identity_of({}, 0), 0},
      {identity_of({0xFF}, 1), 0xFFFFFFFFu},           // -1
      {identity_of({0x80}, 1), uint32_t(-128)},
      {identity_of({1, 2}, 2), 31u + 2u},
      {identity_of({1, 2}, 1), 1u},                   // only the bytes in use
      {exact, full_hash},
      {over, full_hash},                              // never past the 128 bytes
      {negative, 0},                                  // a length below 0 counts as none
  };
  for (const Case& c : cases) EXPECT_EQ(user_id_hash(c.identity), c.hash) << c.identity.length;
}

class Users : public UserRefSource {
 public:
  bool user_record_identity(int32_t index, UserIdBlob* out) override {
    if (index != 1) return false;
    *out = live;
    return true;
  }
  const char* user_display_name(int32_t index) override { return index == 1 ? shown.c_str() : ""; }
  const char* user_default_name(int32_t index) override { return "Default"; }
  uint32_t user_signin_level(int32_t index) override { return level; }

  UserIdBlob live = identity_of({9, 9, 9}, 3);
  std::string shown = "Live";
  uint32_t level = 2;
};

TEST(UserRefs, StoredAndLocalPeople) {
  Users users;
  user_ref_source_set(&users);
  UserRef empty;
  user_ref_init_empty(&empty);
  EXPECT_FALSE(user_ref_has_user(&empty));
  EXPECT_EQ(user_id_hash(*user_ref_identity(&empty)), 0u);
  EXPECT_STREQ(user_ref_name(&empty), "");

  // A stored person keeps its identity and its cut name.
  UserRef stored;
  user_ref_assign(&stored, identity_of({5, 6}, 2), std::string(300, 'n').c_str());
  EXPECT_EQ(std::strlen(user_ref_name(&stored)), 255u);
  EXPECT_EQ(user_ref_identity(&stored)->length, 2u);
  EXPECT_FALSE(user_ref_is_signed_in(&stored));
  // A source longer than the block keeps its length and no data.
  UserIdBlob long_source = identity_of({5}, 129);
  user_ref_assign(&stored, long_source, "x");
  EXPECT_EQ(stored.identity.length, 129u);
  EXPECT_EQ(stored.identity.block[0], 0);

  // A local user reads the record live; without one, zeros and the default name.
  UserRef local;
  user_ref_init(&local, 1);
  EXPECT_EQ(user_ref_identity(&local)->length, 3u);
  EXPECT_STREQ(user_ref_name(&local), "Live");
  EXPECT_TRUE(user_ref_is_signed_in(&local));
  users.shown.clear();
  EXPECT_STREQ(user_ref_name(&local), "Default");
  users.level = 0;
  EXPECT_FALSE(user_ref_is_signed_in(&local));
  UserRef missing;
  user_ref_init(&missing, 2);
  missing.identity = identity_of({7}, 1);
  EXPECT_EQ(user_ref_identity(&missing)->length, 0u);
  EXPECT_STREQ(user_ref_name(&missing), "Default");
  user_ref_source_set(nullptr);
}

}  // namespace
}  // namespace vantor
