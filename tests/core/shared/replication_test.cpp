// State records and creation payloads between machines, byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/objects/hashes.h"
#include "core/shared/message_stream.h"
#include "core/shared/object_group.h"
#include "core/shared/object_member.h"
#include "core/session/session_constants.h"
#include "core/session/session_manager.h"
#include "platform/bytes/byte_io.h"
#include "../session_fixture.h"

namespace vantor {
namespace {

namespace sc = session_constants;
using testing::TestGame;
using testing::TestMachine;

std::vector<uint8_t> payload_bytes(const PeerDescriptor& p) {
  std::vector<uint8_t> out(p.head, p.head + 64);
  out.insert(out.end(), p.data, p.data + 128);
  uint8_t tail[12];
  store_le32(tail, p.data_length);
  store_le64(tail + 4, p.value);
  out.insert(out.end(), tail, tail + 12);
  return out;
}

std::vector<uint8_t> write_state(SharedObject* o, uint8_t* count) {
  std::vector<uint8_t> buffer(sc::kMessageBufferSize);
  MessageStream w = MessageStream::writer(buffer.data(), buffer.size());
  *count = object_write_state(o, &w);
  EXPECT_FALSE(w.overflowed());
  buffer.resize(w.written());
  return buffer;
}

TEST(CreationPayload, WireFormIsByteExact) {
  PeerDescriptor p = testing::test_payload(0x1122334455667788ull, "Pilot");
  p.data[127] = 0xEE;  // all 128 data bytes travel, whatever the length says
  uint8_t buffer[204];
  MessageStream w = MessageStream::writer(buffer, sizeof(buffer));
  creation_payload_write(&w, &p);
  ASSERT_EQ(w.written(), 204u);
  const std::vector<uint8_t> expected = payload_bytes(p);
  EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 204), expected);
  EXPECT_EQ(buffer[192], 6);
  EXPECT_EQ(buffer[196], 0x88);

  CreationRecord record(nullptr);
  MessageStream r = MessageStream::reader(buffer, sizeof(buffer));
  creation_record_read(&record, &r, true);
  EXPECT_EQ(r.position, 204u);
  EXPECT_EQ(std::memcmp(&record.payload.head, p.head, 64), 0);
  EXPECT_EQ(std::memcmp(&record.payload.data, p.data, 128), 0);
  EXPECT_EQ(record.payload.data_length, 6u);
  EXPECT_EQ(record.payload.value, p.value);

  // Even an empty payload takes 204 bytes; a short writer measures it.
  PeerDescriptor empty;
  uint8_t small[10];
  MessageStream s = MessageStream::writer(small, sizeof(small));
  creation_payload_write(&s, &empty);
  EXPECT_EQ(s.written(), 204u);
  EXPECT_TRUE(s.overflowed());
}

TEST(CreationPayload, ReadWithoutApplyAndShortPayloads) {
  const PeerDescriptor p = testing::test_payload(7, "x");
  uint8_t buffer[204];
  MessageStream w = MessageStream::writer(buffer, sizeof(buffer));
  creation_payload_write(&w, &p);

  const PeerDescriptor before = testing::test_payload(1, "before");
  CreationRecord record(&before);
  MessageStream consume = MessageStream::reader(buffer, sizeof(buffer));
  creation_record_read(&record, &consume, false);
  EXPECT_EQ(consume.position, 204u);
  EXPECT_EQ(record.payload.value, 1u);

  MessageStream short_read = MessageStream::reader(buffer, 203);
  creation_record_read(&record, &short_read, true);
  EXPECT_TRUE(short_read.failed());
  EXPECT_EQ(short_read.position, 0u);
  EXPECT_EQ(record.payload.value, 1u);
  EXPECT_EQ(record.payload.head[0], 'b');
}

TEST(CreationPayload, CopyTakesDataOnlyWithinItsLength) {
  struct Row {
    uint32_t length;
    size_t copied;
  };
  for (const Row& r : {Row{5, 5}, Row{128, 128}, Row{200, 0}, Row{0, 0}}) {
    PeerDescriptor source;
    std::memset(source.data, 0x5A, sizeof(source.data));
    source.data_length = r.length;
    source.head[0] = 'h';
    source.value = 3;
    PeerDescriptor destination;
    std::memset(destination.data, 0xFF, sizeof(destination.data));
    creation_payload_copy(&destination, &source);
    size_t nonzero = 0;
    for (uint8_t b : destination.data) nonzero += b != 0;
    EXPECT_EQ(nonzero, r.copied) << r.length;
    EXPECT_EQ(destination.data_length, r.length);
    EXPECT_EQ(destination.head[0], 'h');
    EXPECT_EQ(destination.value, 3u);
  }
}

TEST(Replication, StateRecordRoundTripsBetweenMachines) {
  TestMachine host(0);
  TestMachine second(1);
  TestMachine third(2);
  const PeerDescriptor payload = testing::test_payload(77, "Host pilot");

  std::vector<uint8_t> record;
  uint8_t count = 0;
  SharedObject* sent = nullptr;
  {
    SessionContextScope scope(&host.context);
    Destructible* made = object_create_from_payload(host.group.get(), &payload);
    ASSERT_NE(made, nullptr);
    auto* game = static_cast<TestGame*>(made);
    sent = &game->shared;
    EXPECT_EQ(sent->slot, 0);
    EXPECT_TRUE(object_is_local(sent));
    EXPECT_EQ(sent->type_key, CreationRecord::class_type_key());
    EXPECT_NE(sent->flags & sc::kFlagFullState, 0);
    EXPECT_EQ(game->notified, 1);
    game->health = 90;
    game->ammo = 12;
    game->colour = 3;
    record = write_state(sent, &count);
    EXPECT_EQ(count, 3);
  }

  // The record's layout: three head words, the payload, three entries.
  std::vector<uint8_t> expected(12);
  store_le32(expected.data(), name_key(testing::kTestGameName));
  store_le32(expected.data() + 4, sent->serial);
  store_le32(expected.data() + 8, CreationRecord::class_type_key());
  const std::vector<uint8_t> pb = payload_bytes(payload);
  expected.insert(expected.end(), pb.begin(), pb.end());
  for (uint8_t b : {0, 12, 1, 90, 2, 3}) expected.push_back(b);  // ammo, health, colour
  EXPECT_EQ(record, expected);

  // Every other machine makes the same object and writes the same record.
  for (TestMachine* client : {&second, &third}) {
    SessionContextScope scope(&client->context);
    client->manager()->slot_present[0] = 1;
    MessageStream r = MessageStream::reader(record.data(), record.size());
    const uint32_t base_key = r.read_u32();
    ObjectGroup* group = registry_find_group(client->manager(), &base_key);
    ASSERT_EQ(group, client->group.get());
    Destructible* made = replicated_class_create_from_message(group, &r, 0);
    ASSERT_NE(made, nullptr);
    SharedObject* copy = registry_find_by_owner(client->manager(), made);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->key, sent->key);
    EXPECT_TRUE(object_read_members(copy, &r, count));
    EXPECT_EQ(r.position, r.end);

    auto* game = static_cast<TestGame*>(made);
    EXPECT_EQ(copy->slot, 0);  // the sender's slot
    EXPECT_FALSE(object_is_local(copy));
    EXPECT_EQ(copy->serial, sent->serial);
    EXPECT_EQ(copy->type_key, CreationRecord::class_type_key());
    EXPECT_NE(copy->flags & sc::kFlagFullState, 0);
    ASSERT_NE(copy->creation_record, nullptr);
    EXPECT_EQ(copy->creation_record->payload.value, 77u);
    EXPECT_EQ(game->health, 90);
    EXPECT_EQ(game->ammo, 12);
    EXPECT_EQ(game->colour, 3);

    uint8_t copy_count = 0;
    EXPECT_EQ(write_state(copy, &copy_count), record);
    EXPECT_EQ(copy_count, count);
  }
}

TEST(Replication, RefreshOfAnExistingObjectAndDamagedRecords) {
  TestMachine host(0);
  TestMachine client(1);
  const PeerDescriptor payload = testing::test_payload(5, "p");
  std::vector<uint8_t> first, second;
  uint8_t count = 0;
  {
    SessionContextScope scope(&host.context);
    auto* game = static_cast<TestGame*>(object_create_from_payload(host.group.get(), &payload));
    ASSERT_NE(game, nullptr);
    game->health = 1;
    first = write_state(&game->shared, &count);
    game->health = 2;
    game->ammo = 40;
    second = write_state(&game->shared, &count);
  }
  SessionContextScope scope(&client.context);
  MessageStream r = MessageStream::reader(first.data(), first.size());
  r.read_u32();
  Destructible* made = replicated_class_create_from_message(client.group.get(), &r, 0);
  ASSERT_NE(made, nullptr);
  auto* game = static_cast<TestGame*>(made);
  SharedObject* copy = &game->shared;
  ASSERT_TRUE(object_read_members(copy, &r, 1));
  EXPECT_EQ(game->health, 1);

  // A record cut anywhere is not applied at all.
  for (size_t cut : {size_t(0), size_t(5), size_t(12), size_t(100), size_t(216), second.size() - 1}) {
    MessageStream damaged = MessageStream::reader(second.data(), cut);
    damaged.skip(4);
    EXPECT_FALSE(object_header_read(copy, &damaged, count)) << cut;
    EXPECT_EQ(game->health, 1) << cut;
    EXPECT_EQ(game->ammo, 0) << cut;
  }

  MessageStream whole = MessageStream::reader(second.data(), second.size());
  whole.read_u32();
  EXPECT_TRUE(object_header_read(copy, &whole, count));
  EXPECT_EQ(whole.position, whole.end);
  EXPECT_EQ(game->health, 2);
  EXPECT_EQ(game->ammo, 40);
}

TEST(Replication, DamagedCreationMessagesCreateNothing) {
  TestMachine host(0);
  const PeerDescriptor payload = testing::test_payload(9, "p");
  std::vector<uint8_t> record;
  uint8_t count = 0;
  {
    SessionContextScope scope(&host.context);
    auto* game = static_cast<TestGame*>(object_create_from_payload(host.group.get(), &payload));
    ASSERT_NE(game, nullptr);
    game->ammo = 3;
    record = write_state(&game->shared, &count);
  }
  for (size_t cut : {size_t(4), size_t(8), size_t(11), size_t(12), size_t(60), size_t(215)}) {
    TestMachine client(1);
    SessionContextScope scope(&client.context);
    MessageStream r = MessageStream::reader(record.data(), cut);
    r.read_u32();
    EXPECT_EQ(replicated_class_create_from_message(client.group.get(), &r, 0), nullptr) << cut;
    EXPECT_TRUE(client.creator->made.empty()) << cut;
    EXPECT_TRUE(client.manager()->objects.empty()) << cut;
  }
  // A creator key nobody filed consumes the two words and makes nothing.
  TestMachine client(1);
  SessionContextScope scope(&client.context);
  std::vector<uint8_t> unknown = record;
  store_le32(unknown.data() + 8, 0x12345678u);
  MessageStream r = MessageStream::reader(unknown.data(), unknown.size());
  r.read_u32();
  EXPECT_EQ(replicated_class_create_from_message(client.group.get(), &r, 0), nullptr);
  EXPECT_EQ(r.position, 12u);
  EXPECT_TRUE(client.creator->made.empty());
}

TEST(Replication, LocalPathFailuresKeepNoRecord) {
  TestMachine m(2);
  SessionContextScope scope(&m.context);
  const PeerDescriptor payload = testing::test_payload(4, "p");

  ObjectGroup bare("bare");
  EXPECT_EQ(object_create_from_payload(&bare, &payload), nullptr);

  m.creator->refuse = true;
  EXPECT_EQ(object_create_from_payload(m.group.get(), &payload), nullptr);

  // A game object without a shared object is still answered; the record is
  // not kept anywhere (the leak checker would see it).
  m.creator->leave_unregistered = true;
  Destructible* loose = object_create_from_payload(m.group.get(), &payload);
  ASSERT_NE(loose, nullptr);
  auto* game = static_cast<TestGame*>(loose);
  EXPECT_EQ(game->shared.creation_record, nullptr);
  EXPECT_EQ(game->shared.flags & sc::kFlagFullState, 0);
  EXPECT_EQ(game->notified, 0);

  // The local path makes the game for the local slot.
  m.creator->leave_unregistered = false;
  auto* local = static_cast<TestGame*>(object_create_from_payload(m.group.get(), &payload));
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->shared.slot, 2);
  EXPECT_EQ(m.manager()->owned[2].first, &local->shared);
}

}  // namespace
}  // namespace vantor
