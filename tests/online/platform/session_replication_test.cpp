// The session info on the wire against golden bytes and back, writers that
// measure past their end, readers that stop at it, the replicated members'
// change and commit, and the remote call with a session-info argument: one
// registration per function and key, the no-call record, and a short
// argument that makes no call.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "core/session/session_constants.h"
#include "core/shared/shared_object.h"
#include "online/platform/platform_session.h"
#include "online/platform/session_replication.h"

namespace vantor {
namespace {

SessionInfo numbered_info() {
  SessionInfo info;
  for (int i = 0; i < 8; ++i) info.session_id[i] = uint8_t(1 + i);
  for (int i = 0; i < 36; ++i) info.host_address[i] = uint8_t(0x20 + i);
  for (int i = 0; i < 16; ++i) info.key_exchange_key[i] = uint8_t(0x60 + i);
  return info;
}

// The layout written out by hand: the id reversed, the two address words and
// the port word least significant byte first, the rest as stored.
std::vector<uint8_t> golden() {
  std::vector<uint8_t> g = {8, 7, 6, 5, 4, 3, 2, 1, 0x23, 0x22, 0x21, 0x20, 0x27, 0x26, 0x25, 0x24, 0x29, 0x28};
  for (int i = 10; i < 36; ++i) g.push_back(uint8_t(0x20 + i));
  for (int i = 0; i < 16; ++i) g.push_back(uint8_t(0x60 + i));
  return g;
}

TEST(SessionInfoWire, GoldenBytesAndBack) {
  uint8_t buffer[80] = {};
  MessageStream w = MessageStream::writer(buffer, sizeof buffer);
  stream_write_session_info(numbered_info(), &w);
  ASSERT_EQ(w.written(), 60u);
  EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 60), golden());
  MessageStream r = MessageStream::reader(buffer, 60);
  SessionInfo back;
  ASSERT_TRUE(stream_read_session_info(&back, &r));
  const SessionInfo expected = numbered_info();
  EXPECT_EQ(std::memcmp(&back, &expected, sizeof back), 0);
}

TEST(SessionInfoWire, WritersMeasurePastTheirEndAndReadersStopAtIt) {
  struct Case {
    size_t room;
    size_t stored;  // bytes of the golden form that land
  };
  for (const Case c : {Case{10, 8}, Case{0, 0}, Case{17, 16}, Case{59, 59}}) {
    std::vector<uint8_t> buffer(c.room + 4, 0xEE);
    MessageStream w = MessageStream::writer(buffer.data(), c.room);
    stream_write_session_info(numbered_info(), &w);
    EXPECT_EQ(w.written(), 60u) << c.room;
    const std::vector<uint8_t> g = golden();
    for (size_t i = 0; i < c.room; ++i)
      EXPECT_EQ(buffer[i], i < c.stored ? g[i] : 0xEE) << c.room << " at " << i;
  }
  // 20 bytes with 7 of room: 7 stored, 20 counted.
  uint8_t block[20];
  std::memset(block, 0x11, sizeof block);
  uint8_t small[8] = {};
  MessageStream w = MessageStream::writer(small, 7);
  stream_write_block20(block, &w);
  EXPECT_EQ(w.written(), 20u);
  EXPECT_EQ(small[6], 0x11);
  EXPECT_EQ(small[7], 0);
  // A reader never passes the message's end.
  const std::vector<uint8_t> g = golden();
  for (size_t n : {0u, 8u, 59u}) {
    MessageStream r = MessageStream::reader(g.data(), n);
    SessionInfo info = numbered_info();
    info.session_id[0] = 0x99;
    EXPECT_FALSE(stream_read_session_info(&info, &r)) << n;
    EXPECT_EQ(info.session_id[0], 0x99);
  }
}

TEST(ReplicatedMembers, ChangeCommitAndReads) {
  PlatformSession s;
  ReplicatedKey key(reinterpret_cast<KeyKind::Value*>(s.info.key_exchange_key));
  EXPECT_FALSE(key.changed());
  s.info.key_exchange_key[15] = 1;  // only the last byte
  EXPECT_TRUE(key.changed());
  key.acknowledge();
  EXPECT_FALSE(key.changed());
  // Read without apply: consumed, nothing changes.
  const std::vector<uint8_t> g = golden();
  ReplicatedHostAddress address(reinterpret_cast<HostAddressKind::Value*>(s.info.host_address));
  MessageStream r = MessageStream::reader(g.data() + 8, 36);
  const uint8_t flags = address.flags;
  address.read(&r, false);
  EXPECT_EQ(r.position, 36u);
  EXPECT_EQ(address.flags, flags);
  EXPECT_EQ(s.info.host_address[0], 0);
  r = MessageStream::reader(g.data() + 8, 36);
  address.read(&r, true);
  EXPECT_EQ(std::memcmp(s.info.host_address, numbered_info().host_address, 36), 0);
  EXPECT_FALSE(address.changed());
  EXPECT_TRUE(address.flags & 0x04);
  // The id travels reversed; a short read leaves it alone.
  ReplicatedSessionId id(reinterpret_cast<SessionIdKind::Value*>(s.info.session_id));
  r = MessageStream::reader(g.data(), 7);
  id.read(&r, true);
  EXPECT_EQ(s.info.session_id[0], 0);
  r = MessageStream::reader(g.data(), 8);
  id.read(&r, true);
  EXPECT_EQ(s.info.session_id[0], 1);
}

int g_calls = 0;
SessionInfo g_last;
void handler(SessionInfo info) {
  ++g_calls;
  g_last = info;
}
void other_handler(SessionInfo) {}

TEST(ReplicatedCalls, OneEntryPerFunctionAndKeyAndShortArgumentsMakeNoCall) {
  MethodTypeMap map;
  const uint32_t key = 0x51515151, other_key = 0x52525252;
  replicated_call_register(&map, &handler, &key, 1, "one", 1);
  replicated_call_register(&map, &handler, &other_key, 1, "again", 1);
  replicated_call_register(&map, &other_handler, &key, 1, "same key", 1);
  ASSERT_EQ(map.size(), 1u);
  NamedEntry* entry = map.at(key);
  EXPECT_EQ(entry->name, "one");
  const std::vector<uint8_t> g = golden();
  g_calls = 0;
  MessageStream r = MessageStream::reader(g.data(), 59);
  EXPECT_FALSE(entry->invoke(nullptr, &r));
  EXPECT_EQ(g_calls, 0);
  r = MessageStream::reader(g.data(), 60);
  EXPECT_TRUE(entry->invoke(nullptr, &r));
  EXPECT_EQ(g_calls, 1);
  const SessionInfo expected = numbered_info();
  EXPECT_EQ(std::memcmp(&g_last, &expected, sizeof g_last), 0);
  // Owner-only: an object that is not local binds the no-call record.
  SharedObject object;
  BoundCall call;
  replicated_call_bind(&call, &object, &handler);
  EXPECT_EQ(call.function, nullptr);
  EXPECT_EQ(call.kind, session_constants::kNoKey);
  object_set_local(&object, true);
  replicated_call_bind(&call, &object, &handler);
  EXPECT_EQ(call.function, &handler);
  EXPECT_EQ(call.kind, key);
  replicated_call_list_release();
}

TEST(ReplicatedMembers, RegistrationOnANamedObjectAddsNoMembersButTheCall) {
  PlatformSession s;
  SharedObject unnamed;
  const size_t before = unnamed.members.size();
  platform_session_register_members(&s, &unnamed);
  EXPECT_EQ(unnamed.members.size(), before + 4);
  SharedObject named;
  named.key = 0x1234;
  platform_session_register_members(&s, &named);
  EXPECT_TRUE(named.members.empty());
  EXPECT_NE(map_find_value(static_map_get(), std::array<uint32_t, 1>{session_host_moved_key()}.data()), nullptr);
  replicated_call_list_release();
  EXPECT_EQ(map_find_value(static_map_get(), std::array<uint32_t, 1>{session_host_moved_key()}.data()), nullptr);
}

}  // namespace
}  // namespace vantor
