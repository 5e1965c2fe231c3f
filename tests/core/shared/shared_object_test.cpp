#include "core/shared/shared_object.h"

#include <gtest/gtest.h>

#include <string>

#include "core/session/arbitrated_value.h"
#include "core/objects/hashes.h"
#include "core/shared/message_stream.h"
#include "core/shared/object_member.h"
#include "core/session/session_constants.h"
#include "core/session/session_context.h"
#include "core/session/session_manager.h"
#include "../session_fixture.h"

namespace vantor {
namespace {

namespace sc = session_constants;
using testing::TestGame;
using testing::TestMachine;

// A member that counts how often it is asked whether it changed.
class CountingMember : public ByteMember {
 public:
  CountingMember(uint8_t* bound, bool watched, int* asked) : ByteMember(bound, watched), asked_(asked) {}
  bool changed() override {
    *asked_ += 1;
    return ByteMember::changed();
  }

 private:
  int* asked_;
};

TEST(SharedObject, ConstructionDefaults) {
  SessionContext context;
  SessionContextScope scope(&context);
  context.object_serial_counter = 41;
  SharedObject a;
  SharedObject b;
  EXPECT_EQ(a.flags, 0x0002);
  EXPECT_EQ(a.slot, -1);
  EXPECT_EQ(a.key, sc::kNoKey);
  EXPECT_EQ(a.base_key, sc::kNoBaseKey);
  EXPECT_EQ(a.serial, 41u);
  EXPECT_EQ(b.serial, 42u);
  EXPECT_EQ(context.object_serial_counter, 43u);
  EXPECT_EQ(a.type_key, 0u);
  EXPECT_EQ(a.creation_record, nullptr);
  EXPECT_EQ(a.primary_value, nullptr);
  EXPECT_EQ(a.owner, nullptr);
  EXPECT_EQ(a.watched_count, 0);
  EXPECT_EQ(a.mask, 0u);
  EXPECT_TRUE(a.name.empty());
  EXPECT_EQ(a.next, nullptr);
  EXPECT_EQ(a.meter.window_start, 0u);
  EXPECT_EQ(a.rate, sc::kObjectRateDefault);
  EXPECT_EQ(object_value_or_override(&a), -1);
  EXPECT_FALSE(object_is_local(&a));
}

TEST(SharedObject, WatchedMembersStandFirstInAttachOrderReversed) {
  uint8_t a = 0, b = 0, c = 0, d = 0;
  SharedObject o;
  auto* ma = new ByteMember(&a, true);
  auto* mb = new ByteMember(&b, true);
  auto* mc = new ByteMember(&c, false);
  auto* md = new ByteMember(&d, false);
  EXPECT_TRUE(object_attach_child(&o, mc));
  EXPECT_TRUE(object_attach_child(&o, ma));
  EXPECT_TRUE(object_attach_child(&o, md));
  EXPECT_TRUE(object_attach_child(&o, mb));
  ASSERT_EQ(o.members.size(), 4u);
  EXPECT_EQ(o.members[0], mb);
  EXPECT_EQ(o.members[1], ma);
  EXPECT_EQ(o.members[2], mc);
  EXPECT_EQ(o.members[3], md);
  EXPECT_EQ(o.watched_count, 2);
  EXPECT_EQ(o.flags & sc::kFlagWatchedMembers, sc::kFlagWatchedMembers);
}

TEST(SharedObject, AttachBeyondTheIndexByteIsRefused) {
  uint8_t byte = 0;
  SharedObject o;
  for (size_t i = 0; i < sc::kMaxMembers; ++i) ASSERT_TRUE(object_attach_child(&o, new ByteMember(&byte, true)));
  EXPECT_FALSE(object_attach_child(&o, new ByteMember(&byte, true)));
  EXPECT_FALSE(object_attach_child(&o, new ByteMember(&byte, false)));
  EXPECT_EQ(o.members.size(), sc::kMaxMembers);
  EXPECT_EQ(o.watched_count, sc::kMaxWatchedMembers);
}

TEST(SharedObject, RegistrationSlotRuleKeysAndLocalBit) {
  struct Row {
    int32_t slot;
    uint8_t joined;
    int32_t stored;
    bool local;
    bool bit1;
  };
  const Row rows[] = {
      {2, 0, 2, true, false},   {2, 1, 2, true, true},  {7, 1, 7, false, false},
      {8, 0, -1, false, false}, {255, 0, -1, false, false}, {-1, 1, -1, false, false},
  };
  for (const Row& r : rows) {
    TestMachine m(2);
    SessionContextScope scope(&m.context);
    m.manager()->joined = r.joined;
    TestGame g;
    object_set_flag_bit1(&g.shared, false);
    g.register_as(r.slot, 9);
    const std::string full = std::string("test_game_") + std::to_string(r.slot) + "_9";
    EXPECT_EQ(g.shared.slot, r.stored) << r.slot;
    EXPECT_EQ(g.shared.key, name_key(full.c_str())) << r.slot;
    EXPECT_EQ(g.shared.base_key, name_key("test_game")) << r.slot;
    EXPECT_EQ(g.shared.name, full);
    EXPECT_EQ(g.shared.owner, &g);
    EXPECT_EQ(object_is_local(&g.shared), r.local) << r.slot;
    EXPECT_EQ((g.shared.flags & sc::kFlagReplicating) != 0, r.bit1) << r.slot;
    EXPECT_NE(g.shared.flags & sc::kFlagRegistered, 0);
    EXPECT_EQ(session_object_find(m.manager(), g.shared.key), &g.shared);
    EXPECT_EQ(m.manager()->owned[2].first == &g.shared, r.local) << r.slot;
    ASSERT_EQ(m.group->children.size(), 1u);
    EXPECT_EQ(m.group->children[0], &g.shared);
  }
}

TEST(SharedObject, SecondRegistrationAndLongNames) {
  TestMachine m(0);
  SessionContextScope scope(&m.context);
  TestGame g;
  g.register_as(0, 1);
  const uint32_t first_key = g.shared.key;
  object_register_named(&g.shared, &g, "other", 1, 2, false);
  EXPECT_EQ(g.shared.key, first_key);
  EXPECT_EQ(g.shared.name, "test_game_0_1");

  SharedObject long_named;
  const std::string base(600, 'x');
  object_register_named(&long_named, &g, base.c_str(), 3, 4, false);
  EXPECT_EQ(long_named.name, base.substr(0, 511));
  EXPECT_EQ(long_named.key, name_key(base.substr(0, 511).c_str()));
  EXPECT_EQ(long_named.base_key, name_key(base.c_str()));
}

TEST(SharedObject, UnregisterAndRegisterAgain) {
  TestMachine m(0);
  SessionContextScope scope(&m.context);
  TestGame g;
  g.register_as(0, 1);
  const uint32_t key = g.shared.key;
  object_unregister(&g.shared);
  EXPECT_EQ(g.shared.key, sc::kNoKey);
  EXPECT_EQ(g.shared.base_key, sc::kNoBaseKey);
  EXPECT_EQ(g.shared.slot, -1);
  EXPECT_EQ(g.shared.owner, nullptr);
  EXPECT_TRUE(g.shared.name.empty());
  EXPECT_EQ(g.shared.flags & sc::kFlagReplicating, 0);
  EXPECT_NE(g.shared.flags & sc::kFlagRegistered, 0);  // kept
  EXPECT_EQ(g.shared.members.size(), 3u);
  EXPECT_EQ(session_object_find(m.manager(), key), nullptr);
  EXPECT_TRUE(m.manager()->owned[0].empty());
  EXPECT_TRUE(m.group->children.empty());

  g.register_as(0, 2);
  EXPECT_EQ(g.shared.key, name_key("test_game_0_2"));
  EXPECT_EQ(session_object_find(m.manager(), g.shared.key), &g.shared);

  // An unregistered object is left as it is, name included.
  SharedObject loose;
  loose.name = "kept";
  loose.slot = 4;
  object_unregister(&loose);
  EXPECT_EQ(loose.name, "kept");
  EXPECT_EQ(loose.slot, 4);
}

TEST(SharedObject, ScanWriteAcknowledgeCycle) {
  SharedObject o;
  uint8_t a = 1, b = 2, plain = 3;
  int asked = 0;
  object_attach_child(&o, new ByteMember(&plain, false));
  object_attach_child(&o, new ByteMember(&a, true));
  object_attach_child(&o, new CountingMember(&b, true, &asked));
  // Members: b (0), a (1), plain (2).
  EXPECT_FALSE(object_scan_watched_members(&o));

  uint8_t buffer[64];
  MessageStream w = MessageStream::writer(buffer, sizeof(buffer));
  EXPECT_EQ(object_write_state(&o, &w), 0);
  EXPECT_EQ(w.written(), 12u);  // the three head words alone

  a = 7;
  EXPECT_TRUE(object_scan_watched_members(&o));
  EXPECT_EQ(o.members[1]->flags, 0x07);
  EXPECT_EQ(o.members[0]->flags & 0x02, 0);

  MessageStream delta = MessageStream::writer(buffer, sizeof(buffer));
  EXPECT_EQ(object_children_write_changed(&o, &delta), 1);
  ASSERT_EQ(delta.written(), 2u);
  EXPECT_EQ(buffer[0], 1);
  EXPECT_EQ(buffer[1], 7);

  // A full writer still visits, marks and counts; only the bytes are dropped.
  b = 9;
  MessageStream full = MessageStream::writer(buffer, 0);
  EXPECT_EQ(object_children_write_changed(&o, &full), 2);
  EXPECT_EQ(full.written(), 4u);
  EXPECT_EQ(o.members[0]->flags, 0x07);

  object_acknowledge_members(&o);
  EXPECT_FALSE(object_scan_watched_members(&o));
  EXPECT_EQ(o.members[1]->flags, 0x05);  // changed cleared, send pending kept

  // Members marked to send are written without being asked again.
  asked = 0;
  MessageStream state = MessageStream::writer(buffer, sizeof(buffer));
  EXPECT_EQ(object_write_state(&o, &state), 2);
  EXPECT_EQ(asked, 0);
  plain = 4;
  MessageStream again = MessageStream::writer(buffer, sizeof(buffer));
  EXPECT_EQ(object_write_state(&o, &again), 3);
  EXPECT_EQ(again.written(), 12u + 6u);
  EXPECT_EQ(buffer[16], 2);
  EXPECT_EQ(buffer[17], 4);
}

TEST(SharedObject, ReadMembersStopsAtAnIndexBeyondTheList) {
  SharedObject o;
  uint8_t a = 0, b = 0;
  object_attach_child(&o, new ByteMember(&a, true));
  object_attach_child(&o, new ByteMember(&b, false));
  const uint8_t bytes[] = {1, 0x55, 9, 0x66, 0, 0x77};
  MessageStream r = MessageStream::reader(bytes, sizeof(bytes));
  EXPECT_TRUE(object_read_members(&o, &r, 3));
  EXPECT_EQ(b, 0x55);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(r.position, 3u);
  EXPECT_EQ(o.members[1]->flags & 0x04, 0x04);
}

TEST(SharedObject, ShortMemberRecordsChangeNothing) {
  SharedObject o;
  uint8_t a = 0, b = 0;
  object_attach_child(&o, new ByteMember(&a, true));
  object_attach_child(&o, new ByteMember(&b, false));
  const uint8_t bytes[] = {0, 0x11, 1};  // the second value is missing
  MessageStream r = MessageStream::reader(bytes, sizeof(bytes));
  EXPECT_FALSE(object_read_members(&o, &r, 2));
  EXPECT_TRUE(r.failed());
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(o.members[0]->flags, 0x01);
}

TEST(SharedObject, MaskOperations) {
  SharedObject o;
  struct Row {
    bool set;
    uint32_t n;
    uint32_t mask;
  };
  const Row rows[] = {{true, 31, 0x80000000u}, {true, 0, 0x80000001u}, {false, 5, 0x80000001u},
                      {true, 32, 0x80000001u}, {true, 63, 0x80000001u}, {false, 40, 0x80000001u},
                      {false, 31, 0x00000001u}, {true, 66, 0x00000005u}, {false, 66, 0x00000001u}, {false, 64, 0x00000000u}, {true, 64, 0x00000001u}};
  for (const Row& r : rows) {
    EXPECT_EQ(r.set ? object_mask_set_bit(&o, r.n) : object_mask_clear_bit(&o, r.n), r.mask) << r.n;
  }
  EXPECT_EQ(object_mask_test(&o, 0), 0);
  EXPECT_EQ(object_mask_test(&o, 3), 1);
  object_mask_set(&o, 0xF0);
  EXPECT_EQ(object_mask_get(&o), 0xF0u);
  object_mask_clear(&o);
  EXPECT_EQ(o.mask, 0u);
}

TEST(SharedObject, PrimaryValueAnswersTheOwningSlot) {
  TestMachine m(1);
  SessionContextScope scope(&m.context);
  TestGame g;
  object_register_named(&g.shared, &g, "primary", 5, 0, true);
  ASSERT_NE(g.shared.primary_value, nullptr);
  EXPECT_EQ(object_value_at(&g.shared, 0), g.shared.primary_value);
  EXPECT_EQ(object_value_at(&g.shared, 1), nullptr);
  EXPECT_EQ(g.shared.primary_value->context, 0u);
  EXPECT_EQ(g.shared.primary_value->owner, &g.shared);
  EXPECT_EQ(object_value_or_override(&g.shared), 5);
  // The holder watcher joined the plain members while the key was unset.
  EXPECT_EQ(g.shared.members.size(), 4u);
  EXPECT_EQ(g.shared.members.back()->value_address(), &g.shared.primary_value->applied_holder);
  g.shared.primary_value->enabled = 0;
  arbitrated_set_applied(g.shared.primary_value, 3);
  EXPECT_EQ(object_value_or_override(&g.shared), 5);
  g.shared.primary_value->enabled = 1;
  arbitrated_set_applied(g.shared.primary_value, 3);
  EXPECT_EQ(object_value_or_override(&g.shared), 3);
  EXPECT_EQ(object_primary_call8(&g.shared), 1u);
  arbitrated_set_applied(g.shared.primary_value, -1);
  EXPECT_EQ(object_primary_call8(&g.shared), 0u);
  SharedObject none;
  EXPECT_EQ(object_value_at(&none, 0), nullptr);
  EXPECT_EQ(object_primary_call8(&none), 0u);
}

TEST(SharedObject, CreationRecordIsOwnedAndReplaced) {
  SharedObject o;
  const PeerDescriptor p = testing::test_payload(3, "a");
  object_set_creation(&o, new CreationRecord(&p), 11);
  object_set_identity(&o, new CreationRecord(&p), 12, 99);  // the first is deleted
  EXPECT_EQ(o.type_key, 12u);
  EXPECT_EQ(o.serial, 99u);
  // The last one goes with the object (the leak checker sees it).
}

}  // namespace
}  // namespace vantor
