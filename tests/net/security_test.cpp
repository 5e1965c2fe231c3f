// Tiger hashing, HMAC-SHA1, RSA key import and the random source of the
// network library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "core/network/net_side.h"
#include "net/security.h"
#include "support/hex_text.h"

namespace vantor {
namespace {

using vantor::testing::hex_lower;

// The length argument goes in as the room and comes out as the digest's size, 24. More room is
// fine (32 becomes 24), while too little is refused and the length stays at 16.
TEST(NetSecurity, TigerDigestAndOutputLengths) {
  NetHashState state;
  struct Row {
    uint32_t length;
    bool ok;
    uint32_t after;
  } rows[] = {{24, true, 24}, {32, true, 24}, {16, false, 16}};
  for (const Row& row : rows) {
    uint8_t out[32];
    // A fill that is not zero shows whether a refused call has touched the output.
    std::memset(out, 0xEE, sizeof out);
    uint32_t length = row.length;
    EXPECT_EQ(hash_state_compute(&state, "", 0, out, &length), row.ok) << row.length;
    EXPECT_EQ(length, row.after);
    if (row.ok) EXPECT_EQ(hex_lower(out, 24), "3293ac630c13f0245f92bbb1766e16167a4e58492dde73f3");
    else EXPECT_EQ(out[0], 0xEE);
  }
}

// The requested length may cut the result short: 8 gives the first 8 bytes, or 16 hex digits, of
// the full code. 21 is more than the 20 bytes SHA-1 yields, so it is refused.
TEST(NetSecurity, HmacSha1GivesTheKnownVectorsAndHonoursTheOutputLength) {
  const std::string full = "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79";  // key "Jefe"
  const char* data = "what do ya want for nothing?";
  struct Row {
    uint32_t length;
    bool ok;
    std::string mac;
  } rows[] = {{20, true, full}, {8, true, full.substr(0, 16)}, {21, false, ""}};
  for (const Row& row : rows) {
    NetHmac mac("Jefe", 4);
    // The 28 bytes are fed in as 10 and 18, which must give the same code as one piece.
    ASSERT_TRUE(hmac_update(&mac, data, 10));
    ASSERT_TRUE(hmac_update(&mac, data + 10, uint32_t(std::strlen(data)) - 10));
    // Room for 24 bytes, so that even the refused request for 21 stays inside the array.
    uint8_t out[24] = {};
    uint32_t length = row.length;
    EXPECT_EQ(hmac_final(&mac, out, &length), row.ok) << row.length;
    if (row.ok) EXPECT_EQ(hex_lower(out, length), row.mac);
    else EXPECT_EQ(hex_lower(out, 21), std::string(42, '0'));
  }
  uint8_t key[20];
  std::memset(key, 0x0b, sizeof key);
  NetHmac mac(key, 20);
  EXPECT_TRUE(mac.update("Hi There", 8));
  uint8_t out[20];
  uint32_t length = 20;
  ASSERT_TRUE(mac.final(out, &length));
  EXPECT_EQ(hex_lower(out, 20), "b617318655057264e28bc0b6fb378c8ef146be00");
}

TEST(NetSecurity, AMalformedKeyPrintsTheLibraryErrorAndStaysUnloaded) {
  NetRsaKeyHolder holder;
  const uint8_t junk[] = {0x30, 0x03, 0x02, 0x01};
  ::testing::internal::CaptureStdout();
  // The library's error goes to standard output, so the capture surrounds only this call.
  EXPECT_FALSE(net_rsa_key_import(&holder, junk, sizeof junk));
  const std::string printed = ::testing::internal::GetCapturedStdout();
  EXPECT_FALSE(printed.empty());
  EXPECT_EQ(holder.loaded, 0u);
  // Releasing a holder that never got a key must leave it unloaded.
  net_rsa_key_release(&holder);
  EXPECT_EQ(holder.loaded, 0u);
}

TEST(NetSecurity, TheRandomSourceIsOneObjectReleasedOnceAtExit) {
  // An earlier teardown run in this process would make the getter return null, as the end of this
  // test shows.
  net_teardown_reopen();
  NetRandomSource* source = net_random_source_get();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(net_random_source_get(), source);
  CleanupList* list = cleanup_list_get();
  ASSERT_NE(list, nullptr);
  uint32_t registered = 0;
  // The source has been asked for twice by now, yet its release may stand in the list just once,
  // so it is registered on creation and not on each call.
  for (uint32_t i = 0; i < list->entries.size; ++i) registered += list->entries.data[i] == &net_random_source_release;
  EXPECT_EQ(registered, 1u);

  uint8_t bytes[32] = {};
  net_random_fill(source, bytes, sizeof bytes);
  // Fails only if all 32 bytes are still zero; single zeros are normal in random data.
  EXPECT_NE(std::count(std::begin(bytes), std::end(bytes), 0), 32);

  // After the exit run nothing is made again.
  net_teardown_run();
  EXPECT_EQ(net_random_source_get(), nullptr);
  // Opens the library again, so that later tests in the same process can get a source.
  net_teardown_reopen();
}

}  // namespace
}  // namespace vantor
