// The platform helpers of the primary user on the stand-ins: the gamer-card
// dialog, the communications privilege, the presence modes, the lookup
// table, the content scan's flags, the voice library's optional entries,
// the inert hooks' answers, the notice page operations, the match awards
// and the slot labels; and the title launch in a process of its own.
#include <gtest/gtest.h>

#include <spdlog/sinks/ostream_sink.h>

#include <iostream>
#include <string>
#include <vector>

#include "kiln/logging/logging.h"
#include "kiln/xam/xam_people.h"
#include "online/platform/match_awards.h"
#include "online/platform/system_dialogs.h"
#include "platform/bytes/byte_io.h"
#include "../platform_fixture.h"

namespace vantor {
namespace {

class Helpers : public test::PlatformTest {
 protected:
  Helpers() {
    sign_in_primary();
  }
};

TEST_F(Helpers, GamerCardPrivilegesAndPresence) {
  UserIdBlob card;
  store_be64(card.block, 0x4242);
  card.length = 8;
  EXPECT_EQ(show_gamer_card_ui(card), 0u);
  EXPECT_EQ(show_gamer_card_ui(UserIdBlob{}), 0u);
  EXPECT_EQ(xam::GamerCardsShown(), (std::vector<std::pair<uint64_t, uint64_t>>{{0, 0x4242}, {0, 0}}));

  struct Case {
    bool comms, friends_only;
    uint8_t blocked;
  };
  for (const Case c : {Case{true, false, 0}, Case{false, true, 0}, Case{false, false, 1}}) {
    xam::UserPrivilegeSet(0, 252, c.comms);
    xam::UserPrivilegeSet(0, 251, c.friends_only);
    EXPECT_EQ(user_communications_blocked(), c.blocked);
  }
  // A failing check counts as not granted.
  xam::SetXamFault("XamUserCheckPrivilege", {0x80004005u, 0, 2});
  EXPECT_EQ(user_communications_blocked(), 1);
  pad_slots[0].system_user_index = -1;
  user_records[0].slot = -1;
  EXPECT_EQ(user_communications_blocked(), 0);

  user_set_presence_mode(2, 1);
  EXPECT_EQ(xam::UserContextGet(1, 0x8001), 3u);
  for (uint32_t mode : {7u, 0xFFFFFFFFu}) {
    user_set_presence_mode(mode, 2);
    EXPECT_FALSE(xam::UserContextGet(2, 0x8001).has_value());
  }
}

TEST_F(Helpers, LookupsFlagsAndVoiceEntries) {
  EXPECT_EQ(id_pair_lookup(2), 3);
  EXPECT_EQ(id_pair_lookup(34), -1);
  EXPECT_EQ(id_pair_lookup(99), -1);
  content_scan_start();
  content_scan_settle();
  EXPECT_EQ(content_scan_busy_get(), 1);
  content_scan_done = 1;
  content_scan_found = 1;
  content_scan_settle();
  EXPECT_EQ(content_scan_busy_get(), 0);
  EXPECT_EQ(content_scan_found_get(), 1);

  EXPECT_EQ(voice_state_query(), 0u);  // not offered: the record stays zero
  xam::VoiceEntriesOfferForTest(std::pair<uint32_t, uint32_t>{0, 7}, 0);
  EXPECT_EQ(voice_state_query(), 7u);
  xam::VoiceEntriesOfferForTest(std::pair<uint32_t, uint32_t>{0x807D0003u, 7}, 0);
  EXPECT_EQ(voice_state_query(), 0u);
  voice_primary_user_call();  // no game session: nothing
  EXPECT_EQ(xam::VoiceEntryBCalls(), 0u);
}

TEST(InertHooks, AnswerOnlyWhatTheyAnswer) {
  EXPECT_EQ(hook_answer_zero(), 0);
  EXPECT_EQ(hook_answer_minus_one(), -1);
  EXPECT_EQ(hook_answer_minus_one_second(), -1);
  EXPECT_EQ(hook_answer_zero_third() + hook_answer_zero_fourth() + hook_answer_zero_second(), 0);
  EXPECT_EQ(hook_u64_equal(0x100000001ull, 0x100000001ull), 1u);
  EXPECT_EQ(hook_u64_equal(0x100000001ull, 0x200000001ull), 0u);
  uint32_t words[3] = {5, 6, 7};
  hook_value_reset(&words[1]);
  EXPECT_EQ(words[0], 5u);
  EXPECT_EQ(words[1], 0u);
  EXPECT_EQ(words[2], 7u);
}

class RecordingPage : public NoticePageOps {
 public:
  void set_up(int32_t argument) override { calls.push_back("set_up " + std::to_string(argument)); }
  void set_text(const char* text) override { calls.push_back(std::string("text ") + text); }
  void close_with_sound(uint32_t sound) override { calls.push_back("close " + std::to_string(sound)); }
  std::vector<std::string> calls;
};

TEST_F(Helpers, TheNoticePageOperations) {
  RecordingPage page;
  notice_page_open(&page, 4);
  EXPECT_EQ(notice_page_confirm(&page), 1);
  EXPECT_EQ(page.calls, (std::vector<std::string>{"set_up 4", "text ok", "close 27"}));
}

TEST(MatchAwards, BestPerStatisticTiesClearAndOneAwardEach) {
  int a = 0, b = 0, c = 0;
  MatchAwards awards;
  match_awards_compute(&awards, {});
  for (const void* s : awards.slots) EXPECT_EQ(s, nullptr);

  MatchAwardStats first{&a}, second{&b}, third{&c};
  first.score = 500;
  second.score = 500;  // ties the highest score: slot 10 cleared
  third.score = 20000;
  first.count_b = 20;  // not above the bound of 20
  second.count_b = 21;
  match_awards_compute(&awards, {first, second, third});
  EXPECT_EQ(awards.slots[2], &b);
  EXPECT_EQ(awards.slots[1], nullptr);  // 500 twice: a tie
  // The third is lowest in count_b (slot 3) and highest in score: it keeps
  // its lowest-numbered award, and slot 10 goes to nobody.
  EXPECT_EQ(awards.slots[3], &c);
  EXPECT_EQ(awards.slots[10], nullptr);
  // The first holds nothing (its lowest counts tie with the second's): slot 11.
  EXPECT_EQ(awards.slots[11], &a);

  // Best in slots 1 and 10 keeps slot 1 only.
  MatchAwardStats lone{&a};
  lone.score = 9000;
  match_awards_compute(&awards, {lone});
  EXPECT_EQ(awards.slots[1], &a);
  EXPECT_EQ(awards.slots[10], nullptr);
  EXPECT_EQ(slot_label_value(3), 25);
  EXPECT_STREQ(slot_label_text(3), "award_idlest");  // no text loaded: the key itself
}

TEST(TitleLaunch, LogsItsPathAndEndsTheProcessWithCodeZero) {
  EXPECT_EXIT(
      {
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(std::cerr);
        kiln::AddSink(sink);
        title_launch();
      },
      ::testing::ExitedWithCode(0), "Launching title game:.default.xex");
}

}  // namespace
}  // namespace vantor
