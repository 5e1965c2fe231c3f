// The named handler records and their registry over the hub's eleven pass
// lists, and how a pass runs its records by set selector and play state.
#include <string>
#include <vector>

#include "../hub_fixture.h"
#include "render/camera/game_camera.h"
#include "render/passes/constants.h"

namespace vantor {
namespace {
namespace pc = pass_constants;
using testing::PassRecorder;
using Strings = std::vector<std::string>;

// The recorder's log and the play source are global while the hub belongs to one test. The play
// source is unset here because the fakes are locals of the test bodies and are already gone when
// this destructor runs.
class NamedRecords : public ::testing::Test {
 protected:
  NamedRecords() { PassRecorder::reset(); }
  ~NamedRecords() override {
    pass_lists_clear(&hub);
    PassRecorder::reset();
    render_play_source_set(nullptr);
  }
  // Returns an unregistered record by value. It has no owner yet, so choosing its pass touches no
  // hub list.
  static NamedRecord fresh(const char* name, int32_t pass) {
    NamedRecord r;
    named_record_init(&r, name);
    named_record_set_mode(&r, pass);
    return r;
  }
  // Names come back in list order, so comparing them checks the order as well as the membership.
  // The pass must be one of the eleven lists, 0 to 10.
  Strings names(int32_t pass) const {
    Strings out;
    for (const NamedRecord* r : hub.pass_lists[pass]) out.push_back(r->name);
    return out;
  }
  DrawingHub hub;
};

// enabled and order_key are dirtied first to show that init overwrites them. The starting pass,
// 12, lies outside the lists 0 to 10 and so means that no pass has been chosen. A null name
// selects the default one.
TEST_F(NamedRecords, InitGivesTheStartValuesAndTheDefaultName) {
  NamedRecord r;
  r.enabled = 0;
  r.order_key = 9;
  named_record_init(&r, nullptr);
  EXPECT_STREQ(r.name, pc::kDefaultRecordName);
  EXPECT_EQ(r.enabled, 1);
  EXPECT_EQ(r.set_mask, 255);
  EXPECT_EQ(r.handler, nullptr);
  EXPECT_EQ(r.owner, nullptr);
  EXPECT_EQ(r.order_key, 0);
  EXPECT_EQ(r.previous_pass, 12);
  EXPECT_EQ(r.pass, 12);
  EXPECT_EQ(r.order_writable, 1);
  const std::string long_name(300, 'x');
  named_record_init(&r, long_name.c_str());
  // A 300-character name is cut to 255 characters and is still terminated, since it is read back
  // here as a C string.
  EXPECT_EQ(std::string(r.name), long_name.substr(0, 255));
}

// Creation registers a copy and returns the pointer to it, or null when it refuses. The owner is
// set on that copy alone, so callers must use the returned pointer for later changes.
TEST_F(NamedRecords, NamesAreUniqueIgnoringCaseAndTheReservedOneIsNeverRegistered) {
  NamedRecord* first = named_record_create(&hub, fresh("World Pass", 3));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->owner, &hub);
  EXPECT_EQ(hub.pass_list_dirty[3], 1);
  struct Case {
    const char* name;
    int32_t pass;
    bool registered;
  } cases[] = {
      {"world pass", 3, false},  // same letters, other case
      {"WORLD PASS", 7, false},  // in another pass too
      {"world pass ", 3, true},  // not the same name
      {pc::kReservedRecordName, 1, false},
      {"<Reserved>", 1, true},  // the reserved test is byte for byte
  };
  for (const Case& c : cases) {
    NamedRecord local = fresh(c.name, c.pass);
    NamedRecord* got = named_record_create(&hub, local);
    EXPECT_EQ(got != nullptr, c.registered) << c.name;
    EXPECT_EQ(local.owner, nullptr) << "the caller's record is untouched";
  }
  // New records go to the end of their list, and the refused names left no trace in any of the
  // lists checked.
  EXPECT_EQ(names(3), (Strings{"World Pass", "world pass "}));
  EXPECT_EQ(names(7), Strings{});
  EXPECT_EQ(names(1), Strings{"<Reserved>"});
  // An unassigned pass has no list: refused.
  NamedRecord unassigned;
  named_record_init(&unassigned, "nowhere");
  EXPECT_EQ(named_record_create(&hub, unassigned), nullptr);
}

// A record's first pass change, from the unassigned 12, sets both previous_pass and pass to 3. The
// next one, from 3 to 5, keeps 3 as the previous pass. Once the record has an owner, the same call
// also moves it between the hub's lists.
TEST_F(NamedRecords, PassChangesMoveTheRegisteredRecordAndMarkBothLists) {
  NamedRecord r;
  named_record_init(&r, "mover");
  named_record_set_mode(&r, 3);
  EXPECT_EQ(r.previous_pass, 3);
  EXPECT_EQ(r.pass, 3);
  NamedRecord* reg = named_record_create(&hub, r);
  ASSERT_NE(reg, nullptr);
  // Registration has already marked list 3, so the marks are wiped to leave only those of the
  // move.
  for (uint8_t& d : hub.pass_list_dirty) d = 0;
  named_record_set_mode(reg, 5);
  EXPECT_EQ(reg->previous_pass, 3);
  EXPECT_EQ(reg->pass, 5);
  EXPECT_EQ(names(3), Strings{});
  EXPECT_EQ(names(5), Strings{"mover"});
  EXPECT_EQ(hub.pass_list_dirty[3], 1);
  EXPECT_EQ(hub.pass_list_dirty[5], 1);

  // Equal passes: nothing, not even a mark.
  for (uint8_t& d : hub.pass_list_dirty) d = 0;
  named_record_move(&hub, reg, 5, 5);
  EXPECT_EQ(names(5), Strings{"mover"});
  EXPECT_EQ(hub.pass_list_dirty[5], 0);
  // A caller's copy moves the registered record of its name.
  NamedRecord copy = *reg;
  named_record_move(&hub, &copy, 5, 8);
  EXPECT_EQ(names(8), Strings{"mover"});
  // The list holds the same pointer as before, so moving relinks the registered record and
  // pointers kept by callers stay valid.
  EXPECT_EQ(hub.pass_lists[8].front(), reg);
  // A name that is not there moves nothing.
  NamedRecord other = fresh("other", 8);
  // This record was never registered, so the search by name in list 8 finds nothing, although that
  // list is not empty.
  named_record_move(&hub, &other, 8, 2);
  EXPECT_EQ(names(8), Strings{"mover"});
}

// The mark does not depend on whether the key was accepted: with order_writable at 0 the key stays
// 7, yet list 4 is marked for sorting again.
TEST_F(NamedRecords, StoredKeysNeedTheWritableByteButAlwaysMarkTheList) {
  NamedRecord* reg = named_record_create(&hub, fresh("keyed", 4));
  ASSERT_NE(reg, nullptr);
  hub.pass_list_dirty[4] = 0;
  named_record_store_value(reg, 7);
  EXPECT_EQ(reg->order_key, 7);
  EXPECT_EQ(hub.pass_list_dirty[4], 1);
  hub.pass_list_dirty[4] = 0;
  reg->order_writable = 0;
  named_record_store_value(reg, 9);
  EXPECT_EQ(reg->order_key, 7);
  EXPECT_EQ(hub.pass_list_dirty[4], 1);
  // Without an owner nothing is marked.
  NamedRecord local = fresh("local", 4);
  hub.pass_list_dirty[4] = 0;
  named_record_store_value(&local, 3);
  EXPECT_EQ(local.order_key, 3);
  EXPECT_EQ(hub.pass_list_dirty[4], 0);
}

// Lookups ignore case and go through the passes from the lowest up. The index is the position
// inside the list where the record was found, not the pass number.
TEST_F(NamedRecords, FindRemoveAndClear) {
  NamedRecord* a = named_record_create(&hub, fresh("a", 2));
  named_record_create(&hub, fresh("b", 2));
  // Only a direct list edit puts one name in two passes: the lower pass wins.
  auto* twin = new NamedRecord(fresh("A", 7));
  hub.pass_lists[7].push_back(twin);
  int32_t index = -5;
  EXPECT_EQ(named_record_find(&hub, "A", &index), a);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(named_record_find_in_pass(&hub, "a", 7, &index), twin);
  // A miss must leave the caller's index alone, so it is preset to a value that no search returns.
  index = -5;
  EXPECT_EQ(named_record_find(&hub, "missing", &index), nullptr);
  EXPECT_EQ(index, -5);
  EXPECT_EQ(named_record_find_in_pass(&hub, "B", 2, &index), hub.pass_lists[2][1]);
  EXPECT_EQ(index, 1);

  for (uint8_t& d : hub.pass_list_dirty) d = 0;
  // Taking a record out cannot disturb the order of the rest, so no new sort is asked for.
  named_record_remove(&hub, "a", 2);  // keeps the order: no mark
  EXPECT_EQ(names(2), Strings{"b"});
  EXPECT_EQ(hub.pass_list_dirty[2], 0);
  named_record_remove(&hub, "a", 2);  // gone already: nothing
  named_record_create(&hub, fresh("c", 4));
  // The record in pass 2 is already gone, so what this removes is the twin in pass 7, matched
  // without regard to case.
  named_record_remove_everywhere(&hub, "A");
  EXPECT_EQ(names(7), Strings{});

  // The second argument is the enabled value and the third the pass, so this switches off pass 2
  // and leaves pass 4 on.
  pass_list_set_enabled(&hub, 0, 2);
  EXPECT_EQ(hub.pass_lists[2][0]->enabled, 0);
  EXPECT_EQ(hub.pass_lists[4][0]->enabled, 1);
  pass_lists_set_enabled(&hub, 0);
  EXPECT_EQ(hub.pass_lists[4][0]->enabled, 0);
  pass_list_clear(&hub, 9);  // empty: nothing
  pass_list_clear(&hub, 2);
  EXPECT_EQ(names(2), Strings{});
  EXPECT_EQ(names(4), Strings{"c"});
  pass_lists_clear(&hub);
  for (int p = 0; p < 11; ++p) EXPECT_TRUE(hub.pass_lists[p].empty()) << p;
}

// The first owner wins until it is cleared; a second set is ignored rather than replacing it.
TEST_F(NamedRecords, OwnerSettersAndTheNameComparison) {
  NamedRecord r = fresh("r", 1);
  DrawingHub other;
  named_record_set_owner_if_unset(&r, &hub);
  named_record_set_owner_if_unset(&r, &other);
  EXPECT_EQ(r.owner, &hub);
  named_record_clear_owner(&r);
  EXPECT_EQ(r.owner, nullptr);
  EXPECT_EQ(name_compare_nocase("ABC[", "abc["), 0);
  // These two characters differ by the same single bit as an upper and a lower case letter, so a
  // comparison that folded by that bit alone would call them equal.
  EXPECT_NE(name_compare_nocase("a[", "a{"), 0);  // only A-Z fold
  EXPECT_LT(name_compare_nocase("a", "ab"), 0);
}

// Selector 1 runs mask bit 0, selector 2 bit 1; with selector 2 any enabled
// record also runs while play runs and is not suspended.
TEST_F(NamedRecords, InvokeRunsByMaskSelectorAndPlayState) {
  // Declared in the test body and handed over by address, so the fixture must unset it afterwards.
  testing::FakePlaySource play;
  render_play_source_set(&play);
  NamedRecord* r = PassRecorder::add(&hub, 3, "probe");
  struct Case {
    uint8_t mask, enabled;
    uint32_t selector;
    uint8_t running, suspended;
    bool runs;
  } cases[] = {
      {1, 1, 1, 0, 0, true},  {1, 1, 2, 0, 0, false}, {2, 1, 2, 0, 0, true},   {2, 1, 1, 1, 0, false},
      {255, 1, 1, 0, 0, true}, {255, 1, 2, 0, 0, true}, {1, 1, 2, 1, 0, true},  {1, 1, 2, 1, 1, false},
      {0, 1, 2, 1, 0, true},  {255, 0, 1, 0, 0, false}, {255, 0, 2, 1, 0, false},
  };
  // One record is reused with new settings for each row. Mask 0 with selector 2 still runs while
  // play is running, because play state stands in for the bit. Mask 2 with selector 1 does not,
  // since selector 1 takes no account of play. A disabled record runs in neither case.
  for (const Case& c : cases) {
    PassRecorder::calls().clear();
    r->set_mask = c.mask;
    r->enabled = c.enabled;
    play.running = c.running;
    play.suspended = c.suspended;
    named_record_invoke(r, c.selector);
    EXPECT_EQ(PassRecorder::calls().size(), c.runs ? 1u : 0u)
        << int(c.mask) << " " << int(c.enabled) << " " << c.selector << " " << int(c.running) << " "
        << int(c.suspended);
  }
}

// The bit above the low byte must be dropped: 0x102 counts as 2, which combined with the 1 of the
// other handler gives 3, where the full values would give 0x103.
uint32_t returns_two(uint32_t) { return 0x102; }
uint32_t returns_one(uint32_t) { return 1; }

// Running an enabled pass also copies its camera word and value into the globals that the
// handlers' drawing uses, and a pass without records returns 0.
TEST_F(NamedRecords, APassOrsTheLowBytesAndADisabledPassRunsNothing) {
  testing::FakePlaySource play;
  render_play_source_set(&play);
  NamedRecord a = fresh("two", 6), b = fresh("one", 6);
  a.handler = &returns_two;
  b.handler = &returns_one;
  named_record_create(&hub, a);
  named_record_create(&hub, b);
  hub.passes[6].camera_word = 3.0f;
  hub.passes[6].camera_value = 500.0f;
  EXPECT_EQ(render_pass_run(&hub, 6, 1), 3);
  EXPECT_EQ(camera_pass_word, 3.0f);
  EXPECT_EQ(camera_pass_value, 500.0f);
  EXPECT_EQ(render_pass_run(&hub, 5, 1), 0);  // empty

  // Set to something other than the pass's own 3.0, so that a copy made in spite of the disabled
  // pass would be noticed.
  camera_pass_word = 1.0f;
  hub.passes[6].enabled = 0;
  hub.passes[6].clear_depth = 1;
  EXPECT_EQ(render_pass_run(&hub, 6, 1), 0);
  EXPECT_EQ(camera_pass_word, 1.0f) << "a disabled pass leaves the camera alone";
  game_camera_reset();
}

// The keys 5, -3, 12, 0 must come out as k1, k3, k0, k2. An unsigned comparison would put -3 last.
TEST_F(NamedRecords, TheSortOrdersOnlyDirtyListsBySignedKey) {
  const int32_t keys[] = {5, -3, 12, 0};
  for (int i = 0; i < 4; ++i) {
    NamedRecord r = fresh(("k" + std::to_string(i)).c_str(), 2);
    r.order_key = keys[i];
    named_record_create(&hub, r);
    NamedRecord s = fresh(("s" + std::to_string(i)).c_str(), 4);
    s.order_key = keys[i];
    named_record_create(&hub, s);
  }
  // Creation marked both lists. Clearing one mark leaves list 4 in insertion order, while list 2
  // is sorted and its mark taken off.
  hub.pass_list_dirty[4] = 0;
  render_pass_lists_sort(&hub);
  EXPECT_EQ(names(2), (Strings{"k1", "k3", "k0", "k2"}));
  EXPECT_EQ(names(4), (Strings{"s0", "s1", "s2", "s3"})) << "not dirty: kept as it was";
  EXPECT_EQ(hub.pass_list_dirty[2], 0);
  EXPECT_TRUE(named_record_order_less(hub.pass_lists[2][0], hub.pass_lists[2][1]));
}

}  // namespace
}  // namespace vantor
