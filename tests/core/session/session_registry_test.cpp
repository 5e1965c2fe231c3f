/*
 * Exercises the bookkeeping of a session manager on its own, with no messages on a wire: creation
 * and teardown, registration of objects and groups, transfer between owner slots, the pending
 * walk, the send queue and the clock. The manager belongs to the current context, so a
 * SessionContextScope has to be open before objects are registered or groups built. Objects are
 * linked into lists through their own next and prev fields, which is why the tests check both list
 * ends and the links left behind. A TestMachine starts with its own slot present; tests set
 * slot_present for others they need.
 */
#include "core/session/session_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/arbitrated_value.h"
#include "core/objects/hashes.h"
#include "core/network/net_memory.h"
#include "core/shared/object_group.h"
#include "core/session/session_clock.h"
#include "core/session/session_constants.h"
#include "../session_fixture.h"

namespace vantor {
namespace {

namespace sc = session_constants;
using testing::TestGame;
using testing::TestMachine;

TEST(SessionManagerGet, OnePerMachineAndRetriedAfterAFailedAllocation) {
  SessionContext a, b;
  {
    SessionContextScope scope(&a);
    // Makes the next allocation fail. The null result must not be remembered in the context, or
    // the second call would hand it out instead of trying again.
    net_alloc_fail_next(1);
    EXPECT_EQ(session_manager_get(), nullptr);
    EXPECT_EQ(a.manager, nullptr);
    SessionManager* m = session_manager_get();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(session_manager_get(), m);
    EXPECT_EQ(m->local_slot, 0);
    EXPECT_EQ(m->next_sync_send, sc::kSyncSendNow);
    for (uint32_t d : m->deadlines) EXPECT_EQ(d, sc::kNoDeadline);
  }
  SessionContextScope scope(&b);
  EXPECT_NE(session_manager_get(), a.manager);
}

// Counts its own destruction, which makes the release of the last reference visible. The counter
// has to outlive the object.
class Member : public RefCounted {
 public:
  explicit Member(int* destroyed) : destroyed_(destroyed) {}
  ~Member() override { *destroyed_ += 1; }

 private:
  int* destroyed_;
};

TEST(SessionManagerGet, DestructionDetachesListsAndReleasesMembers) {
  int destroyed = 0;
  SharedObject listed;
  {
    SessionContext context;
    SessionContextScope scope(&context);
    SessionManager* m = session_manager_get();
    RefHolder member;
    // The block ends by dropping member first and then the context with its manager. A count of 1
    // afterwards means that holder and map each gave up their reference; one kept too long would
    // leave it at 0.
    ref_ptr_reset(&member, new Member(&destroyed));
    m->members[3] = member;  // the map's own reference
    intrusive_list_append(&m->owned[5], &listed);
  }
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(listed.next, nullptr);
  EXPECT_EQ(listed.prev, nullptr);
}

TEST(Registry, KeepsTheFirstOfTwoObjectsUnderOneKey) {
  TestMachine m(0);
  SessionContextScope scope(&m.context);
  TestGame first;
  first.register_as(0, 1);
  {
    TestGame second;
    // Same arguments, therefore the same key. The refused object ends up with no key, name or
    // registered flag, so its destruction has nothing by which to remove the first one.
    second.register_as(0, 1);
    EXPECT_EQ(second.shared.key, sc::kNoKey);
    EXPECT_EQ(second.shared.flags & sc::kFlagRegistered, 0);
    EXPECT_TRUE(second.shared.name.empty());
    EXPECT_EQ(m.manager()->owned[0].first, &first.shared);
    EXPECT_EQ(m.manager()->owned[0].last, &first.shared);
    EXPECT_EQ(m.group->children.size(), 1u);
  }
  // Destroying the refused one left the first where it was.
  EXPECT_EQ(session_object_find(m.manager(), first.shared.key), &first.shared);
  EXPECT_EQ(m.group->children.size(), 1u);
  EXPECT_EQ(registry_find_by_owner(m.manager(), &first), &first.shared);

  // An unregistered object sharing the key takes nothing of the first with it.
  SharedObject stranger;
  stranger.key = first.shared.key;
  stranger.base_key = first.shared.base_key;
  // The key matches but the map holds another object under it, so removal has to compare the
  // object and not just the key.
  registry_unregister(m.manager(), &stranger);
  EXPECT_EQ(session_object_find(m.manager(), first.shared.key), &first.shared);
  EXPECT_EQ(m.group->children.size(), 1u);
  stranger.key = sc::kNoKey;
}

TEST(Registry, LookupsAndSendContext) {
  TestMachine m(3);
  SessionContextScope scope(&m.context);
  TestGame remote, local;
  remote.register_as(6, 1);
  local.register_as(3, 2);
  EXPECT_FALSE(object_is_local(&remote.shared));
  EXPECT_TRUE(m.manager()->owned[6].empty());
  EXPECT_EQ(m.manager()->owned[3].first, &local.shared);

  EXPECT_EQ(registry_find_by_owner(m.manager(), nullptr), nullptr);
  EXPECT_EQ(registry_find_by_owner(m.manager(), &remote), &remote.shared);
  const uint32_t absent = 0x1234u;
  EXPECT_EQ(registry_find_group(m.manager(), &absent), nullptr);

  object_mask_set(&remote.shared, 0x24);
  session_manager_set_send_context(m.manager(), &remote.shared.key);
  // The context is taken from the object's mask, 0x24; a key with no object resets it to 0, so a
  // mask cannot carry over to a later message.
  EXPECT_EQ(m.manager()->send_context, 0x24u);
  session_manager_set_send_context(m.manager(), &absent);
  EXPECT_EQ(m.manager()->send_context, 0u);

  registry_remove_group(m.manager(), nullptr);
  EXPECT_EQ(registry_find_group(m.manager(), &m.group->group_key), m.group.get());
}

TEST(Registry, UnregisterFindsAnObjectOnAnotherSlotsList) {
  TestMachine m(0);
  SessionContextScope scope(&m.context);
  // Without this the transfer would treat slot 4 as no owner and put the object on no list.
  m.manager()->slot_present[4] = 1;
  auto* game = new TestGame;
  game->register_as(0, 1);
  session_object_transfer(m.manager(), &game->shared, 0, 4);
  EXPECT_EQ(m.manager()->owned[4].first, &game->shared);
  // Registered under slot 0 but now on the list of slot 4: destruction has to take it off the list
  // it is on, or owned[4] would point at freed memory.
  delete game;
  EXPECT_TRUE(m.manager()->owned[4].empty());
  EXPECT_TRUE(m.manager()->objects.empty());
}

class RecordingGroup : public ObjectGroup {
 public:
  using ObjectGroup::ObjectGroup;
  void owner_lost(Destructible* owner) override { lost.push_back(owner); }
  std::vector<Destructible*> lost;
};

TEST(ObjectGroup, ChildrenOwnersAndHandlers) {
  TestMachine m(0);
  SessionContextScope scope(&m.context);
  RecordingGroup group("squad");
  EXPECT_EQ(group.group_key, name_key("squad"));
  EXPECT_EQ(registry_find_group(m.manager(), &group.group_key), &group);

  TestGame a, b, c;
  object_register_named(&a.shared, &a, "squad", 0, 1, false);
  object_register_named(&b.shared, &b, "squad", 0, 2, false);
  object_register_named(&c.shared, &c, "squad", 0, 3, false);
  ASSERT_EQ(group.children.size(), 3u);
  object_add_child(&group, &b.shared);
  object_add_child(&group, nullptr);
  EXPECT_EQ(group.children.size(), 3u);
  EXPECT_EQ(replicated_class_value_at(&group, 2), &c.shared);
  // As unsigned, -1 is 4294967295, past the end, and the answer is null.
  EXPECT_EQ(replicated_class_value_at(&group, uint32_t(-1)), nullptr);

  b.shared.owner = nullptr;
  std::vector<Destructible*> owners;
  group_collect_owners(&group, &owners);
  EXPECT_EQ(owners, (std::vector<Destructible*>{&a, &c}));
  group_collect_owners(&group, nullptr);
  b.shared.owner = &b;

  object_unregister(&b.shared);
  ASSERT_EQ(group.children.size(), 2u);
  EXPECT_EQ(group.children[0], &a.shared);
  EXPECT_EQ(group.children[1], &c.shared);
  group_remove_child(&group, &b.shared);
  EXPECT_EQ(group.children.size(), 2u);

  object_group_owner_lost(&group, &c.shared);
  EXPECT_EQ(group.lost, (std::vector<Destructible*>{&c}));

  const uint32_t key_a = 10, key_b = 10;
  MessageHandler first(&key_a), second(&key_b);
  EXPECT_EQ(group_add_handler(&group, &first), 1);
  // The keys are two variables with the equal value 10, so a duplicate is judged by value. The
  // first handler stays and the answer is 0.
  EXPECT_EQ(group_add_handler(&group, &second), 0);
  EXPECT_EQ(group.handlers[10], &first);
  // A null entry counts as free: the insert fills it and answers 1. The handler's own key stays 10
  // although it is filed under 11.
  group.handlers[11] = nullptr;
  EXPECT_EQ(map_insert_if_absent(&group.handlers, 11, &second), 1);
  EXPECT_EQ(group.handlers[11], &second);
  uint32_t key = 0;
  handler_key_get(&key, &second);
  EXPECT_EQ(key, 10u);
}

TEST(ObjectGroup, LongNamesKeepTheirFirst32CharactersUnterminated) {
  TestMachine m(0);
  SessionContextScope scope(&m.context);
  const std::string forty(40, 'n');
  {
    ObjectGroup group(forty.c_str());
    // The stored name holds 32 of the 40 characters with no terminator, so it is read by length.
    // The key is computed from all 40, so two long names with the same first 32 characters can
    // still have different keys.
    EXPECT_EQ(group.name_view(), forty.substr(0, 32));
    EXPECT_EQ(group.group_key, name_key(forty.c_str()));
    ObjectGroup short_name("ab");
    EXPECT_EQ(short_name.name_view(), "ab");
  }
  const uint32_t key = name_key(forty.c_str());
  EXPECT_EQ(registry_find_group(m.manager(), &key), nullptr);
}

class ScriptedValue : public ArbitratedValue {
 public:
  ScriptedValue(bool keep, int* polled)
      : ArbitratedValue(nullptr, 0, nullptr, nullptr, 1.0f, nullptr, nullptr, true), keep_(keep), polled_(polled) {}
  bool poll() override {
    *polled_ += 1;
    return keep_;
  }

 private:
  bool keep_;
  int* polled_;
};

TEST(Registry, PendingWalkRemovesExactlyTheValuesThatAskToLeave) {
  TestMachine m(0);
  SessionContextScope scope(&m.context);
  int polled = 0;
  ScriptedValue a(true, &polled), b(false, &polled), c(true, &polled), d(false, &polled);
  for (ArbitratedValue* v : {static_cast<ArbitratedValue*>(&a), static_cast<ArbitratedValue*>(&b),
                             static_cast<ArbitratedValue*>(&c), static_cast<ArbitratedValue*>(&d)}) {
    ownership_record_enqueue(m.manager(), v);
  }
  ownership_record_enqueue(m.manager(), nullptr);
  // b and d are unlinked during the walk, yet the count of 4 shows that c, after b, was still
  // reached and that the null was not listed.
  registry_run_pending(m.manager());
  EXPECT_EQ(polled, 4);
  EXPECT_EQ(m.manager()->pending.first, &a);
  EXPECT_EQ(a.next, &c);
  EXPECT_EQ(c.prev, &a);
  EXPECT_EQ(m.manager()->pending.last, &c);
  EXPECT_EQ(b.next, nullptr);
  EXPECT_EQ(b.prev, nullptr);
  // b has null links, like the single element of a list; removing it must not be taken for that
  // case and empty the list.
  registry_pending_remove(m.manager(), &b);  // not listed: nothing changes
  registry_pending_remove(m.manager(), &a);
  EXPECT_EQ(m.manager()->pending.first, &c);
  // c leaves the list with its destruction.
}

TEST(SessionSlots, TransferBetweenOwners) {
  struct Row {
    int32_t from, to;
    int32_t list;   // owned list the object ends on, -1 for none
    bool local;
    bool full_state;
  };
  // Local slot 1; slots 1, 2 and 3 present.
  const Row rows[] = {
      {2, 3, 3, false, false}, {9, 3, 3, false, false}, {5, 3, 3, false, false},
      {2, 8, -1, false, false}, {2, 6, -1, false, false}, {2, 1, 1, true, true},
      {-1, 2, 2, false, false},
  };
  for (const Row& r : rows) {
    TestMachine m(1);
    SessionContextScope scope(&m.context);
    SessionManager* manager = m.manager();
    manager->slot_present[2] = manager->slot_present[3] = 1;
    manager->joined = 1;
    SharedObject o;
    o.flags = 0;
    if (r.from == 2) intrusive_list_append(&manager->owned[2], &o);
    session_object_transfer(manager, &o, r.from, r.to);
    for (int32_t s = 0; s < 8; ++s) {
      EXPECT_EQ(manager->owned[s].first == &o, s == r.list) << r.from << "->" << r.to << " list " << s;
    }
    EXPECT_EQ(object_is_local(&o), r.local) << r.from << "->" << r.to;
    EXPECT_EQ((o.flags & sc::kFlagFullState) != 0, r.full_state);
    EXPECT_EQ((o.flags & sc::kFlagReplicating) != 0, r.full_state);
    for (auto& list : manager->owned) intrusive_list_clear(&list);
  }
  // Equal slots after the presence rule change nothing, flags included.
  TestMachine m(1);
  SessionContextScope scope(&m.context);
  SharedObject o;
  o.flags = sc::kFlagLocal;
  // Slots 5 and 6 are both absent, so both become no owner and compare equal. The flags are left
  // alone; handled as a real move, the object would lose kFlagLocal.
  session_object_transfer(m.manager(), &o, 5, 6);
  EXPECT_EQ(o.flags, sc::kFlagLocal);
}

TEST(SessionSlots, CollectSendQueueFlagsAndSeconds) {
  TestMachine m(0);
  SessionContextScope scope(&m.context);
  SessionManager* manager = m.manager();
  session_collect_send_queue(manager);
  EXPECT_TRUE(manager->priority_list.empty());

  TestGame quiet, changed, full;
  quiet.register_as(0, 1);
  changed.register_as(0, 2);
  full.register_as(0, 3);
  changed.health = 5;
  full.shared.flags |= sc::kFlagFullState;
  changed.shared.priority = full.shared.priority = 3.0f;
  session_collect_send_queue(manager);  // not joined: the full state waits
  EXPECT_EQ(manager->priority_list.first, &changed.shared);
  EXPECT_EQ(manager->priority_list.last, &changed.shared);
  EXPECT_EQ(changed.shared.priority, 0.0f);
  manager->joined = 1;
  session_collect_send_queue(manager);
  // Once joined, full follows changed to the end of the priority list; quiet, with nothing to
  // send, stays on the owned list.
  EXPECT_EQ(manager->priority_list.last, &full.shared);
  EXPECT_EQ(manager->owned[0].first, &quiet.shared);
  EXPECT_EQ(manager->owned[0].last, &quiet.shared);

  manager->slot_present[2] = manager->slot_present[5] = 1;
  EXPECT_FALSE(session_all_acknowledged(manager));
  manager->slot_acknowledged[2] = manager->slot_acknowledged[5] = 1;
  manager->slot_acknowledged[0] = manager->slot_awaiting_ack[0] = 1;
  manager->slot_awaiting_ack[5] = 1;
  EXPECT_TRUE(session_all_acknowledged(manager));
  session_reset_remote_flags(manager);
  EXPECT_EQ(manager->joined, 0);
  EXPECT_EQ(manager->slot_acknowledged[2], 0);
  EXPECT_EQ(manager->slot_awaiting_ack[5], 0);
  EXPECT_EQ(manager->slot_acknowledged[0], 1);  // the local slot keeps its bytes
  EXPECT_EQ(manager->slot_present[2], 1);
  // The reset keeps presence, so slots 2 and 5 have to acknowledge again. With no remote slot
  // present the answer is true.
  EXPECT_FALSE(session_all_acknowledged(manager));
  manager->slot_present[2] = manager->slot_present[5] = 0;
  EXPECT_TRUE(session_all_acknowledged(manager));
}

TEST(SessionClock, CountsFromTheFirstReadingAndWraps) {
  TestMachine m(0);
  SessionContextScope scope(&m.context);
  m.now = 0xFFFFFF00u;
  EXPECT_EQ(session_elapsed_ms(), 0u);
  EXPECT_EQ(session_clock_seconds(m.manager()), 0.0f);
  m.now = 0x00000100u;
  // The first reading became the base, so the answer is a 32-bit difference: 0x100 - 0xFFFFFF00
  // wraps to 0x200, which is 512 ms or 0.512 seconds.
  EXPECT_EQ(session_elapsed_ms(), 0x200u);
  EXPECT_EQ(session_clock_ms(m.manager()), 0x200u);
  EXPECT_FLOAT_EQ(session_clock_seconds(m.manager()), 0.512f);
}

}  // namespace
}  // namespace vantor
