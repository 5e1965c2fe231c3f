/*
 * Checks the small helpers behind the flow code: name lookup by data key, null-tolerant pointer
 * lists, the set of notified members, and the save-idle and online-deadline answers. Most of them
 * work on global state, namely the data arena, list 2 of the data store, the flow id set, the
 * connected services and the deadline. Each test therefore puts its own objects in place first and
 * takes them out before they go out of scope. The name lookup goes from key to list entry, to
 * arena slot, to the block's schema.
 */
#include "game/flow/flow_small_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/formats/data_arena.h"
#include "data/formats/program_types.h"
#include "data/formats/schema.h"
#include "game/flow/constants.h"
#include "game/data/data_store.h"
#include "game/flow/flow_services.h"
#include "game/flow/flow_services_absent.h"
#include "game/flow/state_requests.h"

namespace vantor {
namespace {

// Keyed blocks in a small hand-made arena: an item record with a name text
// (the name in a base or in the record itself), a record without one, and
// one whose "name" is a number.
struct NamedItem {
  uint32_t first_value = 0;
  uint32_t second_value = 0;
  const char* name = nullptr;
};

class DataNameText : public ::testing::Test {
 protected:
  void SetUp() override {
    text.packed = schema_type_pack(0, false, 0, kTypePrimitive, kCodeText, alignof(const char*));
    text.size = sizeof(const char*);
    u32.packed = schema_type_pack(0, false, 0, kTypePrimitive, kCodeU32, 4);
    u32.size = 4;
    auto member = [](const char* name, SchemaType* type, uint32_t offset) {
      SchemaMember m;
      m.name = name;
      m.type = type;
      // The offset sits above the low eight bits, which hold the member's flags: name, after two
      // 4-byte values, packs as 8 << 8 with the primitive flag.
      m.packed = (offset << 8) | kMemberPrimitive;
      return m;
    };
    item_members[0] = member("first_value", &u32, 0);
    item_members[1] = member("name", &text, offsetof(NamedItem, name));
    item.size = sizeof(NamedItem);
    item.members = item_members;
    item.packed = schema_type_pack(2, false, 0, kTypeStruct, 0, 8);
    derived_base.type = &item;
    derived.size = sizeof(NamedItem);
    derived.bases = &derived_base;
    // No members of its own and one base, so the name is found only if the lookup goes on into the
    // bases.
    derived.packed = schema_type_pack(0, false, 1, kTypeStruct, 0, 8);
    plain_members[0] = member("first_value", &u32, 0);
    // The record ends at byte 8, just where NamedItem keeps its name; a lookup by fixed offset
    // instead of by schema would read beyond plain_data.
    plain.size = 8;
    plain.members = plain_members;
    plain.packed = schema_type_pack(1, false, 0, kTypeStruct, 0, 4);
    number_members[0] = member("name", &u32, 0);
    number.size = 4;
    number.members = number_members;
    // The member is called name but holds the number 7, so the lookup has to check the type before
    // it treats the value as a text pointer.
    number.packed = schema_type_pack(1, false, 0, kTypeStruct, 0, 4);

    arena.slots.resize(6);
    add(10, &item, &named);
    add(11, &item, &unnamed);
    add(12, &derived, &named);
    add(13, &plain, &plain_data);
    add(14, &number, &plain_data);
    add(15, &item, &named);
    arena.slots[5].serial = 2;  // reloaded since the handle was taken
    saved_arena = data_arena_get();
    data_arena_set(&arena);
    saved_list = data_store().lists[2];
    data_store().lists[2] = DataEntryList{};
    // Slot i is entered as i + 1 with serial 1. Slot 5 now has serial 2, so key 15 is registered
    // but its handle no longer matches.
    for (uint32_t i = 0; i < arena.slots.size(); ++i)
      entry_list_append(&data_store().lists[2], DataEntry{DataHandle{i + 1, 1, 0}, nullptr});
  }
  void TearDown() override {
    // The appended entries belong to this fixture's list, so they are freed before the saved list
    // is put back over the pointer.
    delete[] data_store().lists[2].entries;
    data_store().lists[2] = saved_list;
    data_arena_set(saved_arena);
  }
  void add(uint32_t key, const SchemaType* type, void* data) {
    // Slots are taken in call order and the arena is not grown here, so it must already have room:
    // six slots for the six calls.
    DataBlock& b = arena.slots[used];
    b.slot = used++;
    b.key = key;
    b.type = type;
    b.data = data;
  }

  SchemaType text, u32, item, derived, plain, number;
  SchemaMember item_members[2], plain_members[1], number_members[1];
  SchemaBase derived_base;
  NamedItem named{1, 2, "Harbour"};
  NamedItem unnamed{};
  uint32_t plain_data[2] = {7, 8};
  DataArena arena;
  uint32_t used = 0;
  DataArena* saved_arena = nullptr;
  DataEntryList saved_list;
};

TEST_F(DataNameText, NameOfTheKeyedBlockOrTheDefault) {
  const char* fallback = flow_constants::kDefaultDataNameText;
  const struct { uint32_t id; const char* text; } cases[] = {
      {10, "Harbour"},  // the record's own text member
      {12, "Harbour"},  // found in a base
      {11, fallback},   // no text set
      {13, fallback},   // a record without a name member is not read past its end
      {14, fallback},   // a "name" that is no text
      {15, fallback},   // stale handle
      {99, fallback},   // not registered
      {0, fallback},
  };
  for (const auto& c : cases) EXPECT_STREQ(data_name_text_callback(c.id), c.text) << c.id;
}

struct Keyed {
  uint32_t key;
};

TEST(PtrVector, FindBuildAndRelease) {
  Keyed a{1}, b{2}, c{2};
  // Two elements share key 2; the search returns the first, b. The nulls stand before the matches,
  // so a search that dereferenced them would fail at once.
  std::vector<Keyed*> list{nullptr, &a, nullptr, &b, &c};
  EXPECT_EQ(ptr_vector_find_by_key(list, 2), &b);
  EXPECT_EQ(ptr_vector_find_by_key(list, 0), nullptr);  // the null elements are skipped
  EXPECT_EQ(ptr_vector_find_by_key(list, 3), nullptr);
  EXPECT_EQ(ptr_vector_find_by_key(std::vector<Keyed*>{}, 1), nullptr);

  std::vector<Keyed*> out;
  ptr_vector_build_from(out, list);
  EXPECT_EQ(out, list);
  // The elements live on the stack, so the release may give back only the vector's storage and
  // must not delete what it points to.
  ptr_vector_release(out);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(out.capacity(), 0u);
}

class Member : public FlowIdSetMember {
 public:
  void flow_id_notify(uint32_t argument) override {
    // One number tells both who was called and with what: member 2 notified with 5 logs 205.
    log->push_back(index * 100 + argument);
    if (on_notify) on_notify(this);
  }
  uint32_t index = 0;
  std::vector<uint32_t>* log = nullptr;
  void (*on_notify)(Member*) = nullptr;
};

TEST(FlowIdSet, MembersJoinOnceAndAreNotifiedInSetOrder) {
  std::vector<uint32_t> log;
  Member members[4];  // array order is address order, hence set order
  for (uint32_t i = 0; i < 4; ++i) {
    members[i].index = i;
    members[i].log = &log;
  }
  flow_id_set().clear();
  // Both ways of joining are mixed. Member 2 and member 0 join twice and the null is ignored,
  // which leaves 0, 2 and 3.
  id_set_insert(&members[2]);
  id_set_add(&members[0]);
  id_set_insert(&members[2]);
  id_set_add(&members[0]);
  id_set_add(&members[3]);
  id_set_insert(nullptr);
  EXPECT_EQ(flow_id_set().size(), 3u);
  flow_id_set_notify_all(5);
  EXPECT_EQ(log, (std::vector<uint32_t>{5, 205, 305}));

  // A member leaving during its notification, and one joining, are safe.
  log.clear();
  // Member 0 removes itself, which invalidates an iterator standing on it, and adds member 1. That
  // one sorts after member 0, so the running walk still reaches it and logs 107.
  members[0].on_notify = [](Member* m) {
    flow_id_set().erase(m);
    id_set_insert(m + 1);
  };
  flow_id_set_notify_all(7);
  EXPECT_EQ(log, (std::vector<uint32_t>{7, 107, 207, 307}));
  // The set is global and holds bare pointers, so it must be emptied before the members leave the
  // stack.
  flow_id_set().clear();
}

class IdleServices : public AbsentFlowServices {
 public:
  uint8_t profile_save_idle() override { return idle; }
  uint8_t idle = 0;
};

TEST(SaveIdle, AnswersTheSaveServices) {
  IdleServices services;
  flow_services_set(&services);
  EXPECT_EQ(save_idle_callback(), 0);
  services.idle = 1;
  EXPECT_EQ(save_idle_callback(), 1);
  flow_services_set(nullptr);
  EXPECT_EQ(save_idle_callback(), 1);  // nothing connected: never busy
}

// The online play's deadline: only a set deadline that lies before the
// session clock, in a session the session layer has joined, counts as past.
class OnlineDeadlineServices : public AbsentFlowServices {
 public:
  // Stands for a session object; the tests need it only to be null or not.
  void* online_session_object() override { return has_session ? this : nullptr; }
  uint8_t session_layer_joined() override { return joined; }
  float session_clock_seconds() override { return now; }
  bool has_session = true;
  uint8_t joined = 1;
  float now = 100.0f;
};

TEST(OnlineDeadline, PassesOnlyInAJoinedSessionOnceTheClockIsBeyondIt) {
  OnlineDeadlineServices services;
  flow_services_set(&services);
  const struct {
    const char* name;
    bool session;
    uint8_t joined;
    float deadline;
    uint8_t passed;
  } cases[] = {
      {"past, in a joined session", true, 1, 99.5f, 1},
      {"at the clock", true, 1, 100.0f, 0},
      {"ahead", true, 1, 120.0f, 0},
      {"none set", true, 1, 0.0f, 0},
      {"no session object", false, 1, 99.5f, 0},
      {"not joined", true, 0, 99.5f, 0},
  };
  // The clock stands at 100. A deadline of 99.5 has passed and 100 itself has not; 0 means that
  // none is set, although it too lies before the clock.
  for (const auto& c : cases) {
    services.has_session = c.session;
    services.joined = c.joined;
    online_flow_deadline_set(c.deadline);
    EXPECT_EQ(online_deadline_passed(), c.passed) << c.name;
  }
  // The last case left 99.5 behind, so reading 0 afterwards shows that the reset covers the
  // deadline.
  flow_globals_reset();
  EXPECT_EQ(online_flow_deadline, 0.0f);
  flow_services_set(nullptr);
}

}  // namespace
}  // namespace vantor
