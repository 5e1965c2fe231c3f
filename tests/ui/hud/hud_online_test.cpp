// The HUD variants: which one the layer makes, the online HUD of a team
// match (team rows led by the higher total, one roster entry per own-team
// participant, name tags fading with distance, the feed that slides in with
// a sound), the participants HUD's cards, and the target bar's ratio.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/maths/float_convert.h"
#include "ui/elements/message_log.h"
#include "ui/hud/hud_cards.h"
#include "ui/hud/hud_caption.h"
#include "ui/hud/hud_constants.h"
#include "ui/hud/hud_counters.h"
#include "ui/hud/hud_layer.h"
#include "ui/hud/hud_mode_panels.h"
#include "ui/hud/hud_team_rows.h"
#include "ui/hud/hud_online.h"
#include "ui/hud/hud_participants.h"
#include "ui/hud/hud_roster.h"
#include "ui/hud/hud_root.h"
#include "ui/hud/hud_slot.h"
#include "ui/text/ui_text.h"
#include "ui/ui_test_support.h"

namespace vantor {
namespace {

namespace hc = hud_constants;

// Two teams: the own participant and a team mate on team 0 (the mate has
// left when asked), two rivals on team 1 (one without a session player).
class FakeMatchGame : public FakeUiGame {
 public:
  uint32_t flow_state_id() override { return flow; }
  uint8_t play_single_record() override { return single; }
  int32_t play_game_type() override { return type; }
  int32_t own_team() override { return 0; }
  void team_totals(int64_t* t0, int64_t* t1) override {
    *t0 = totals[0];
    *t1 = totals[1];
  }
  int32_t team_member_count(int32_t team) override { return team == 0 ? 2 : 2; }
  // Writes at most capacity entries but returns the full count, so the two can differ: with count
  // at 10 and a capacity of 8, eight entries are filled and 10 comes back. The caller has to clamp
  // the result itself.
  int32_t match_participants(UiMatchParticipant* out, int32_t capacity) override {
    for (int32_t i = 0; i < count && i < capacity; ++i) out[i] = people[i];
    return count;
  }
  // The reference object stands at the origin, so participant i of the constructor is i * 1000
  // units away from it. On false the outputs stay untouched.
  bool target_find_lowest(Vec4* position, int32_t* team) override {
    if (!reference) return false;
    *position = Vec4{0.0f, 0.0f, 0.0f, 1.0f};
    *team = 0;
    return true;
  }
  uint32_t frontend_request_value() override { return request; }
  bool user_record_exists(int32_t user) override { return user != 3; }
  int32_t play_entry_count() override { return entry_count; }
  // The index is ignored: any index gives the one entry, which a test sets before it updates the
  // HUD.
  bool play_entry_view(int32_t index, UiPlayEntryView* out) override {
    *out = entry;
    return true;
  }
  uint8_t blink_suppressed() override { return suppressed; }

  // Fills the first four of the ten places: keys 100 to 103, scores 1000 to 4000, and positions
  // 1000 units apart along x. GHOST is the only one not linked.
  FakeMatchGame() {
    const char* names[4] = {"ME", "MATE", "RIVAL", "GHOST"};
    for (int32_t i = 0; i < 4; ++i) {
      UiMatchParticipant& p = people[i];
      p.key = uint32_t(100 + i);
      p.team = i < 2 ? 0 : 1;
      p.linked = i == 3 ? 0 : 1;
      p.score = 1000 * (i + 1);
      p.counter = 3;
      std::strcpy(p.name, names[i]);
      p.in_world = 1;
      p.position = Vec4{float(i) * 1000.0f, 0.0f, 0.0f, 1.0f};
    }
  }

  uint32_t flow = 0;
  uint8_t single = 1;
  int32_t type = 0;
  // Team 1 is ahead, so a panel that lists the teams in index order fails the check on its rows.
  int64_t totals[2] = {500, 900};
  UiMatchParticipant people[10];
  int32_t count = 4;
  bool reference = true;
  // One bit per user, bit 0 for user 0.
  uint32_t request = 0;
  int32_t entry_count = 0;
  UiPlayEntryView entry;
  uint8_t suppressed = 0;
};

class HudVariantTest : public UiTest {
 protected:
  void SetUp() override {
    ui_game_services_set(&game_);
    ui_setup();
  }
  // The cast is unchecked, so single and flow must be set before the call to values for which the
  // layer makes a T. The defaults give a UiMatchOverlay; UiHudParticipants needs single 0 and flow
  // 6.
  template <typename T>
  T* make() {
    auto* hud = static_cast<T*>(ui_hud_layer_make_hud());
    ui_manager_screen_parent_get()->add_child(hud);
    return hud;
  }
  FakeMatchGame game_;
  SoundRecorder sounds_;
};

TEST_F(HudVariantTest, TheLayerChoosesTheHudByFlowAndSingleRecordPlay) {
  // Single-record play decides first, whatever the flow. Without it flow 6 alone gives the
  // participants HUD, and flows 5 and 7 pin down both neighbours.
  struct Case {
    uint8_t single;
    uint32_t flow;
    const char* kind;
  } cases[] = {{1, 6, "online"}, {1, 0, "online"}, {0, 6, "participants"}, {0, 5, "local"}, {0, 7, "local"}, {0, 0, "local"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.single) << " flow " << c.flow);
    game_.single = c.single;
    game_.flow = c.flow;
    PlayHud* hud = ui_hud_layer_make_hud();
    ui_manager_screen_parent_get()->add_child(hud);
    // The layer hands back a PlayHud pointer, so the kind is found from the object's real type.
    const std::string kind = dynamic_cast<UiMatchOverlay*>(hud)       ? "online"
                             : dynamic_cast<UiHudParticipants*>(hud) ? "participants"
                             : dynamic_cast<UiHudRoot*>(hud)         ? "local"
                                                                     : "?";
    EXPECT_EQ(kind, c.kind);
    ui_element_release(hud);
    step(0.0f);
  }
}

TEST_F(HudVariantTest, TheOnlineHudShowsTheTeamsTheOwnTeamsRosterAndTheNameTags) {
  auto* hud = make<UiMatchOverlay>();
  hud->on_stage_enter_begin(nullptr);
  // Slots for all four, a roster entry for the two linked team-0 players,
  // a name tag for every linked participant.
  EXPECT_EQ(hud->slot_count, 4);
  ASSERT_NE(hud->bottom_row, nullptr);
  EXPECT_EQ(hud->bottom_row->entry_count, 2);
  EXPECT_EQ(ui_hud_slot_get_content(hud->slots[4]), hud->bottom_row);
  // match_slots runs in the order of the participants: 0 and 1 are the own team, 2 is the linked
  // rival, who gets a tag but no row, and 3 is the one without a link.
  EXPECT_NE(hud->match_slots[0].row, nullptr);
  EXPECT_EQ(hud->match_slots[2].row, nullptr);
  EXPECT_NE(hud->match_slots[2].name_tag, nullptr);
  EXPECT_EQ(hud->match_slots[3].name_tag, nullptr);
  ASSERT_NE(hud->team_panel, nullptr);
  ASSERT_NE(hud->clock_panel, nullptr);

  game_.people[0].score = 1234567;
  game_.people[0].talking = 1;
  hud->update(0.125f);
  // Team 1 leads: its total on the first row.
  EXPECT_STREQ(ui_text_get_string(hud->team_panel->rows[0].values->first->number), "900");
  EXPECT_STREQ(ui_text_get_string(hud->team_panel->rows[1].values->first->number), "500");
  UiParticipantCard* own_card = hud->match_slots[0].row->card;
  EXPECT_STREQ(ui_text_get_string(own_card->numbers->first->number), "1,234,567");
  EXPECT_EQ(hud->match_slots[0].row->marker_shown, 1);
  EXPECT_EQ(hud->match_slots[1].row->marker_shown, 0);
  // Tags: each linked participant's, alpha falling with distance.
  EXPECT_EQ(hud->match_slots[0].name_tag->visible, 1);
  // The own participant stands on the reference point, so its squared distance is 0 and nothing is
  // faded. The rival in slot 2 is 2000 units away, a squared distance of 4,000,000.
  EXPECT_FLOAT_EQ(hud->match_slots[0].name_tag->text->colour.w, 1.0f);
  EXPECT_LT(hud->match_slots[2].name_tag->text->colour.w, 1.0f);

  // The mate leaves: its row and its tag go.
  game_.people[1].left = 1;
  hud->update(0.125f);
  // The row is hidden, not deleted: the slot's pointers must stay valid after the participant has
  // left.
  EXPECT_EQ(hud->match_slots[1].row->visible, 0);
  EXPECT_EQ(hud->match_slots[1].name_tag->visible, 0);
  // No reference object: every tag hidden.
  game_.reference = false;
  hud->update(0.125f);
  EXPECT_EQ(hud->match_slots[0].name_tag->visible, 0);
}

TEST_F(HudVariantTest, AMessageOfTheOnlineServicesAppearsInTheFeedWithItsSound) {
  auto* hud = make<UiMatchOverlay>();
  UiOnlineNotice notice;
  notice.name = "LINK LOST";
  hud->log_formatted(&notice);
  notice.name = "SECOND";
  hud->log_formatted(&notice);  // only the later one waits
  // Drops the sounds made so far, so that what is taken below comes from the update.
  SoundRecorder::clear();
  // A step of zero time is enough to move the waiting message into the feed and to empty
  // pending_message. The sound belongs to this step, not to log_formatted.
  hud->update(0.0f);
  EXPECT_EQ(hud->feed->visible, 1);
  ASSERT_EQ(ui_message_log_line_count(hud->feed), 1);
  EXPECT_NE(std::string(hud->feed->lines.back()->text).find("SECOND"), std::string::npos);
  EXPECT_EQ(hud->pending_message[0], '\0');
  const auto ids = SoundRecorder::take();
  EXPECT_NE(std::find(ids.begin(), ids.end(), uint32_t(hc::kFeedSound)), ids.end());
  // Hidden once the feed's time has run out.
  for (int i = 0; i < 600 && hud->feed_shown; ++i) hud->update(0.05f);
  // The loop above gives up after 600 updates, 30 seconds of HUD time, so a feed that never runs
  // out fails here instead of hanging the test.
  EXPECT_EQ(hud->feed->visible, 0);
}

TEST_F(HudVariantTest, PostingRewindsTheFeedsSlideAndSoundsOnceItIsIn) {
  const float in = hc::kFeedSlideInEnd, out = hc::kFeedSlideOutStart, hide = hc::kFeedHideTime;
  // Posting rewinds so that the slide does not jump. A feed 0.1 into its slide out goes to 0.1
  // before the end of its slide in, which is in - (time - out); a fully shown one goes back to in,
  // and a hidden one starts from 0.
  struct Case {
    float time;
    float after;
    bool sound;
  } cases[] = {{hide, 0.0f, true}, {in * 0.5f, in * 0.5f, false}, {in, in, true}, {(in + out) * 0.5f, in, true},
               {out + 0.1f, in - 0.1f, true}};
  auto* hud = make<UiMatchOverlay>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    hud->feed_time = c.time;
    SoundRecorder::clear();
    ui_hud_online_post_message(hud, "x");
    EXPECT_NEAR(hud->feed_time, c.after, 1e-6f);
    // The sound depends on the time before the post. The last case lands at in - 0.1, inside the
    // slide in, and still sounds, while the one that was already sliding in at in * 0.5 stays
    // silent.
    EXPECT_EQ(!SoundRecorder::take().empty(), c.sound);
  }
  // With the five posts of the table this makes 30 lines, of which the log keeps 20.
  for (int i = 0; i < 25; ++i) ui_hud_online_post_message(hud, "line");
  EXPECT_EQ(ui_message_log_line_count(hud->feed), 20);
}

TEST_F(HudVariantTest, ARosterEntryKeepsItsNumberWhileItShowsItsMessage) {
  UiObjectRecord record;
  ui_object_record_fill(&record, nullptr, 0, "ME");
  UiHudRosterEntry* entry = ui_hud_roster_entry_create(&record);
  ui_manager_screen_parent_get()->add_child(entry);
  // The second counter has two uses: it shows the count, or the message while message mode is on.
  UiHudLabelCounter* count = entry->card->numbers->second;
  ui_hud_roster_entry_set_number(entry, 4);
  EXPECT_STREQ(ui_text_get_string(count->number), "4");
  ui_hud_roster_entry_set_message_mode(entry, 1);
  ui_hud_roster_entry_set_number(entry, 7);  // kept, not shown
  EXPECT_EQ(count->text_mode, 1);
  ui_hud_roster_entry_set_message_mode(entry, 0);
  // Leaving message mode brings back the latest number, 7, not the 4 that was showing when the
  // mode began.
  EXPECT_STREQ(ui_text_get_string(count->number), "7");
  // Both numbers show even in message mode, which stays set.
  ui_hud_roster_entry_set_message_mode(entry, 1);
  ui_hud_roster_entry_set_numbers(entry, 12345, 9);
  EXPECT_STREQ(ui_text_get_string(entry->card->numbers->first->number), "12,345");
  EXPECT_STREQ(ui_text_get_string(count->number), "9");
  EXPECT_EQ(entry->message_mode, 1);
  // The marker follows only a change.
  ui_hud_roster_entry_show_marker(entry, 1);
  // Hides the marker behind the entry's back. The entry still holds it as shown, so the repeated
  // call is no change and must leave the image alone.
  ui_element_set_visible(entry->marker, 0);
  ui_hud_roster_entry_show_marker(entry, 1);
  EXPECT_EQ(entry->marker->visible, 0);
}

TEST_F(HudVariantTest, BeyondEightParticipantsTheTableTakesTheFirstEight) {
  for (int32_t i = 4; i < 10; ++i) {
    game_.people[i] = game_.people[2];
    // The copies need keys of their own, 104 to 109; otherwise the ten participants would carry
    // only four different keys.
    game_.people[i].key = uint32_t(100 + i);
  }
  game_.count = 10;
  auto* hud = make<UiMatchOverlay>();
  EXPECT_EQ(hud->slot_count, hc::kMatchSlots);
  EXPECT_EQ(hud->slot_of_participant.size(), size_t(hc::kMatchSlots));
  // The update reads the ten participants again with eight slots to put them in. No check follows,
  // since getting through it is the test.
  hud->update(0.125f);
}

TEST_F(HudVariantTest, TheParticipantsHudMakesACardForEachTakingPartUserWithARecord) {
  game_.single = 0;
  game_.flow = 6;
  game_.request = 0x0D;  // users 0, 2 and 3; user 3 has no record
  auto* hud = make<UiHudParticipants>();
  // Entries are packed in user order, so an entry's index is not the user's number: user 2 sits in
  // entry 1. An unused entry holds -1.
  EXPECT_EQ(hud->entries[0].user_index, 0);
  EXPECT_EQ(hud->entries[1].user_index, 2);
  EXPECT_EQ(hud->entries[2].user_index, 3);
  EXPECT_EQ(hud->entries[3].user_index, -1);
  EXPECT_NE(hud->entries[1].card, nullptr);
  // A user without a record still takes an entry but gets no card, so the list counts two cards
  // for three entries.
  EXPECT_EQ(hud->entries[2].card, nullptr);
  ASSERT_NE(hud->card_list, nullptr);
  EXPECT_EQ(hud->card_list->entry_count, 2);
  EXPECT_EQ(ui_hud_slot_get_content(hud->slots[4]), hud->card_list);
}

TEST_F(HudVariantTest, AMarkedParticipantsCardBlinksItsMessageInPlaceOfTheCount) {
  game_.single = 0;
  game_.flow = 6;
  game_.request = 0x1;
  game_.entry_count = 1;
  auto* hud = make<UiHudParticipants>();
  UiParticipantCard* card = hud->entries[0].card;
  ASSERT_NE(card, nullptr);
  // The message needs state 0, a long enough delay and no suppression together. Each later case
  // breaks one of these: a delay of 1.0 is too short where 2.0 is enough.
  struct Case {
    int32_t state;
    float delay;
    uint8_t suppressed;
    int32_t colour_index;
    bool alert;
  } cases[] = {{0, 2.0f, 0, 1, true}, {0, 1.0f, 0, 1, false}, {1, 2.0f, 0, 1, false}, {0, 2.0f, 1, 7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.delay << " " << int(c.suppressed));
    game_.entry = UiPlayEntryView{c.colour_index, c.state, c.delay, 4321, 5};
    game_.suppressed = c.suppressed;
    // Starts each case at the same point of the blink, so the update below always lands on 0.5.
    hud->entries[0].blink_time = 0.0f;
    hud->update(0.5f);  // sin(0.5) > 0: the blink's shown half
    EXPECT_EQ(card->alert, c.alert ? 1 : 0);
    // The count can be read only while the message is not standing in its place.
    if (!c.alert) { EXPECT_STREQ(ui_text_get_string(card->numbers->second->number), "5"); }
  }
  // Colour index 7 tints as colour 0.
  EXPECT_EQ(card->numbers->second->number->colour2.x, hc::kParticipantColours[0].x);
}

TEST(HudValues, TheTargetBarIsTheUnclampedShareAndEmptyForAZeroMaximum) {
  // A maximum of 0 gives 0 even for a current value of 7, where a plain division would be
  // infinite. A negative maximum is divided as it is: 6 over -3 gives -2.
  struct Case {
    int32_t current, maximum;
    float ratio;
  } cases[] = {{5, 10, 0.5f}, {0, 0, 0.0f}, {7, 0, 0.0f}, {30, 10, 3.0f}, {-4, 10, -0.4f}, {10, 10, 1.0f}, {6, -3, -2.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(hud_target_ratio(c.current, c.maximum), c.ratio) << c.current << "/" << c.maximum;
}

TEST(HudValues, NameTagsFadeWithTheSquaredDistance) {
  // The squared distance at which a tag is gone, from alpha = 1 - d2 * kNameTagFade. A quarter of
  // it leaves 0.75, and four times it would give -3, which is held at 0.
  const float full = 1.0f / hc::kNameTagFade;
  struct Case {
    float d2;
    float alpha;
  } cases[] = {{0.0f, 1.0f}, {full * 0.25f, 0.75f}, {full, 0.0f}, {full * 4.0f, 0.0f}};
  for (const Case& c : cases) EXPECT_NEAR(hud_name_tag_alpha(c.d2), c.alpha, 1e-6f) << c.d2;
}

TEST(HudValues, RatiosConvertTowardsZeroAndSaturate) {
  const float inf = std::numeric_limits<float>::infinity();
  // A plain cast is undefined in C++ for values outside the integer's range and for NaN, so those
  // results are pinned here; NaN goes to the minimum.
  EXPECT_EQ(float_to_int32_saturating(2.9f), 2);
  EXPECT_EQ(float_to_int32_saturating(-2.9f), -2);
  EXPECT_EQ(float_to_int32_saturating(inf), INT32_MAX);
  EXPECT_EQ(float_to_int32_saturating(-inf), INT32_MIN);
  EXPECT_EQ(float_to_int32_saturating(std::numeric_limits<float>::quiet_NaN()), INT32_MIN);
}

}  // namespace
}  // namespace vantor
