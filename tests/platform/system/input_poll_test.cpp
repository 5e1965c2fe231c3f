/*
 * Steps the pad check with fake users and a fake page host to see when the missing-pad page opens,
 * stays and closes, then covers identity lookup, message texts and the friends list. A test
 * registers its FakeUsers, changes connections or buttons, and calls input_and_user_step once for
 * each step it wants to observe. The step reads the pads through the registered source and opens
 * or pops pages through the registered host, and FakePages records those calls. Source, host,
 * option byte, countdown and acknowledgements are global, so the fixture resets them between
 * tests.
 */
#include "platform/system/input_poll.h"

#include "platform/system/user_slot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantor {
namespace {

// Users with a slot each; a pad is connected or not, A pressed or not.
class FakeUsers : public UserSlotSource {
 public:
  explicit FakeUsers(int users) : records(users), pads(users), states(users) {
    for (int i = 0; i < users; ++i) {
      records[i].slot = i;
      records[i].identity.length = 4;
      // The first byte differs from user to user, which keeps the identities distinct until a test
      // copies one over another.
      records[i].identity.block[0] = uint8_t(i);
      // The pad keeps a pointer into states, so that vector must not be resized after
      // construction.
      pads[i] = PadSlot{0, i, 1, &states[i]};
    }
  }
  void pad_poll_all() override { ++polls; }
  int32_t user_index_end() override { return int32_t(records.size()); }
  const UserRecord* get_user_record(int32_t i) override {
    return (i >= 0 && size_t(i) < records.size()) ? &records[i] : nullptr;
  }
  const PadSlot* get_user_slot_entry(int32_t i) override {
    // A user whose slot is negative has no pad entry at all, which differs from a pad that is
    // present but not connected.
    const UserRecord* r = get_user_record(i);
    return (r && r->slot >= 0) ? &pads[r->slot] : nullptr;
  }
  float gamepad_control_value(const PadSlot& s, int control) override {
    return (control == kControlButtonA && (s.state->gamepad.buttons & 0x1000)) ? 1.0f : 0.0f;
  }
  uint32_t platform_engagement_state() override { return engagement; }

  void set_connected(int user, bool on) { pads[user].connected = on ? 1 : 0; }
  // Overwrites the whole button word with the one bit that gamepad_control_value looks at, so
  // releasing A clears everything.
  void press_a(int user, bool on) { states[user].gamepad.buttons = on ? 0x1000 : 0; }

  std::vector<UserRecord> records;
  std::vector<PadSlot> pads;
  std::vector<PadInputState> states;
  // The page may open in the states 6 and 7, so tests that do not care about engagement start in
  // one of them.
  uint32_t engagement = 6;
  int polls = 0;
};

// Hands out serials from 100 upwards and remembers the newest as the open page. Popping another
// serial is recorded but leaves that page open, so closing with a stale serial would show up as a
// page still open.
class FakePages : public MissingPadPageHost {
 public:
  uint32_t missing_pad_page_open(uint8_t kind) override {
    kinds.push_back(kind);
    open = next_serial;
    return next_serial++;
  }
  void ui_modal_pop_by_serial(uint32_t serial) override {
    popped.push_back(serial);
    if (serial == open) open = kNoPageSerial;
  }
  std::vector<uint8_t> kinds;
  std::vector<uint32_t> popped;
  uint32_t open = kNoPageSerial;
  uint32_t next_serial = 100;
};

class InputPollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input_poll_reset();
    missing_pad_page_host_set(&pages);
    missing_pad_option_byte_set(nullptr);
  }
  // The host is a member of the fixture, so it is unregistered here, before it is destroyed.
  void TearDown() override {
    user_slot_source_set(nullptr);
    missing_pad_page_host_set(nullptr);
    missing_pad_option_byte_set(nullptr);
  }
  void use(FakeUsers& users) { user_slot_source_set(&users); }
  bool page_open() const { return pages.open != kNoPageSerial; }

  FakePages pages;
};

TEST_F(InputPollTest, PrimaryPadMissingOpensKindZeroUntilItReturns) {
  FakeUsers users(1);
  use(users);
  users.set_connected(0, false);
  input_and_user_step();
  ASSERT_TRUE(page_open());
  EXPECT_EQ(pages.kinds, std::vector<uint8_t>{0});
  EXPECT_EQ(missing_pad_page_serial, 100u);

  users.press_a(0, true);  // a button cannot dismiss the primary user's page
  input_and_user_step();
  EXPECT_TRUE(page_open());

  users.set_connected(0, true);
  // Closing takes two steps: this one sets the countdown to 1, and the next pops the page and puts
  // the countdown back to -1.
  input_and_user_step();  // starts the countdown
  EXPECT_TRUE(page_open());
  EXPECT_EQ(missing_pad_close_countdown, 1);
  input_and_user_step();  // closes
  EXPECT_FALSE(page_open());
  EXPECT_EQ(missing_pad_page_serial, kNoPageSerial);
  EXPECT_EQ(missing_pad_close_countdown, -1);
  // Four steps, four polls: the pads are polled once a step whether or not a page is open.
  EXPECT_EQ(users.polls, 4);
}

TEST_F(InputPollTest, OtherUserPageClosesWhenAcknowledgedAndStaysClosed) {
  FakeUsers users(3);
  use(users);
  // Without this a missing further user opens no page, as the second row of NoPageCases shows.
  set_all_controllers_required(1);
  users.set_connected(2, false);
  input_and_user_step();
  ASSERT_TRUE(page_open());
  EXPECT_EQ(pages.kinds, std::vector<uint8_t>{1});

  // The button comes from user 0, while the acknowledgement is stored for user 2, whose pad is
  // missing. The page then closes one step later.
  users.press_a(0, true);
  input_and_user_step();
  EXPECT_EQ(missing_pad_acknowledged(2), 1);
  EXPECT_TRUE(page_open());
  input_and_user_step();
  EXPECT_FALSE(page_open());

  users.press_a(0, false);
  for (int i = 0; i < 3; ++i) input_and_user_step();
  EXPECT_FALSE(page_open());  // acknowledged: no new page
  EXPECT_EQ(pages.kinds.size(), 1u);

  // The pad has to be seen connected during a step for the acknowledgement to end; after that,
  // losing it again opens a second page.
  users.set_connected(2, true);  // seen again: the acknowledgement ends
  input_and_user_step();
  EXPECT_EQ(missing_pad_acknowledged(2), 0);
  users.set_connected(2, false);
  input_and_user_step();
  EXPECT_TRUE(page_open());
  EXPECT_EQ(pages.kinds.size(), 2u);
}

TEST_F(InputPollTest, NoPageCases) {
  struct Case {
    const char* name;
    int users;
    std::vector<int> missing;
    uint8_t all_required;
    uint32_t engagement;
    uint8_t option;
    // The user whose slot is taken away, or -1 to leave all slots in place.
    int without_slot;
  };
  // In the first row no page opens although user 0 is missing, because user 2 is missing as well.
  // The last row takes the slot from the same user who is disconnected.
  const std::vector<Case> cases = {
      {"users 0 and 2 missing, only primary required", 3, {0, 2}, 0, 6, 0, -1},
      {"further user missing, only primary required", 3, {2}, 0, 7, 0, -1},
      {"engagement state not 6 or 7", 1, {0}, 1, 2, 0, -1},
      {"option byte turns it off", 1, {0}, 1, 6, 1, -1},
      {"user without a slot is never missing", 2, {1}, 1, 6, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    input_poll_reset();
    // Assigned in place, because the host registered in SetUp is the address of this object.
    pages = FakePages{};
    FakeUsers users(c.users);
    use(users);
    for (int m : c.missing) users.set_connected(m, false);
    if (c.without_slot >= 0) users.records[c.without_slot].slot = -1;
    set_all_controllers_required(c.all_required);
    users.engagement = c.engagement;
    // The option byte is passed by address, so it has to stay alive during the step; cases does.
    missing_pad_option_byte_set(&c.option);
    input_and_user_step();
    EXPECT_FALSE(page_open());
    EXPECT_TRUE(pages.kinds.empty());
  }
}

TEST_F(InputPollTest, LeavingEngagementClosesAnOpenPage) {
  FakeUsers users(1);
  use(users);
  users.set_connected(0, false);
  input_and_user_step();
  ASSERT_TRUE(page_open());
  users.engagement = 2;
  // Two steps are given because a close goes through the countdown, even though the pad is still
  // missing.
  input_and_user_step();
  input_and_user_step();
  EXPECT_FALSE(page_open());
}

TEST_F(InputPollTest, IdentityLookup) {
  FakeUsers users(3);
  use(users);
  users.records[2].identity = users.records[1].identity;
  UserIdBlob key = users.records[1].identity;
  EXPECT_EQ(find_user_index_by_identity(key), 1);  // the lower of two equal records
  EXPECT_EQ(is_known_user(key), 1);
  // Lies far beyond the identity's length of 4, yet it breaks the match: the whole block is
  // compared, not just the first length bytes.
  key.block[127] = 9;
  EXPECT_EQ(find_user_index_by_identity(key), -1);
  EXPECT_EQ(find_user_record_by_identity(key), nullptr);
}

// The static string keeps the returned pointer valid, but only until the next call, so a result
// has to be compared before another text is looked up.
const char* numbered_text(int32_t id) {
  static std::string text;
  text = "text " + std::to_string(id);
  return text.c_str();
}

TEST(InputPollTexts, LookupsGoThroughTheRegisteredSource) {
  message_text_source_set(nullptr);
  EXPECT_STREQ(default_user_name_text(1), "");  // nothing registered: empty, not null
  message_text_source_set(numbered_text);
  // Slots 1 to 3 have names of their own; 0 and anything outside that range fall back to text 410.
  const struct { int32_t slot; const char* text; } names[] = {
      {-1, "text 410"}, {0, "text 410"}, {1, "text 411"}, {2, "text 412"}, {3, "text 413"}, {4, "text 410"}};
  for (const auto& n : names) EXPECT_STREQ(default_user_name_text(n.slot), n.text) << n.slot;

  EXPECT_STREQ(message_text_from_id_table(0, 0), "text 364");
  EXPECT_STREQ(message_text_from_id_table(1, 1), "text 368");
  EXPECT_STREQ(message_text_from_id_table(4, 0), "text 378");  // the ten-line pages' last row
  EXPECT_STREQ(message_text_from_id_table(4, 1), "text 379");
  // The table has five rows of two columns. The largest row number would overflow if it were used
  // in index arithmetic before the range check.
  const int32_t outside[][2] = {{-1, 0}, {0, -1}, {0, 2}, {5, 0}, {0x7FFFFFFF, 1}};
  for (const auto& o : outside) EXPECT_STREQ(message_text_from_id_table(o[0], o[1]), "") << o[0] << "," << o[1];
  message_text_source_set(nullptr);
}

TEST(InputPollTexts, FriendsListReady) {
  FriendsList list;
  EXPECT_EQ(friends_list_ready(&list), 0);
  list.enumeration_complete = 1;
  EXPECT_EQ(friends_list_ready(&list), 1);
  EXPECT_EQ(friends_list_ready(nullptr), 0);
}

TEST(InputPollTexts, ClearingTheFriendsListKeepsItsStorageAndResetsBothFlags) {
  for (size_t records : {size_t(0), size_t(3)}) {
    FriendsList list;
    list.entries.resize(records);
    // Gives the list room even when it has no records, so the capacity check has something to
    // compare in both rounds.
    list.entries.reserve(8);
    const size_t capacity = list.entries.capacity();
    list.enumeration_complete = 1;
    list.second_flag = 1;
    record_list_clear(list);
    EXPECT_TRUE(list.entries.empty()) << records;
    EXPECT_EQ(list.entries.capacity(), capacity) << records;
    EXPECT_EQ(list.enumeration_complete, 0) << records;
    EXPECT_EQ(list.second_flag, 0) << records;
  }
}

}  // namespace
}  // namespace vantor
