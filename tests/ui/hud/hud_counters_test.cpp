// The counter pair's layout: a pair found laid out is not laid out again,
// and after every change a full layout moves nothing, leaves every bound as
// it is and every kept world matrix as the full layout makes it again.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

#include "ui/hud/hud_cards.h"
#include "ui/hud/hud_constants.h"
#include "ui/hud/hud_counters.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/ui_stack.h"
#include "../ui_content_support.h"

namespace vantor {
namespace {

namespace hc = hud_constants;

// Feeds counter pairs and participant cards long pseudo-random runs of calls and checks that the
// shorter routes end in the same state, byte for byte, as the plain ones. The first test compares
// each pair with itself after a full layout; the second compares twin cards, one given value and
// count in two calls and the other in one. State is flattened into byte vectors by two helpers,
// the card helper building on the element one, and seeds and step numbers in the messages let a
// failure be found again.
class HudCounterPair : public UiContentTest {};

// The local and world matrices and the bounds of the element and all below
// it, as bytes; each kept world matrix is the one the tree makes now.
void state_of(UiElement* e, std::vector<uint8_t>* out) {
  // Appends and never clears, so a caller that reuses a vector has to empty it first.
  const auto put = [out](const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    out->insert(out->end(), b, b + n);
  };
  put(&e->local_transform, sizeof(Mat44));
  const Mat44* world = ui_element_world_matrix(e);
  Mat44 fresh;
  // Built anew from the element up through all its ancestors, as a reference for the kept matrix.
  // The comparison is bitwise, so even 0.0 against -0.0 counts as a difference.
  ui_element_transform_to_ancestor(&fresh, e, nullptr);
  EXPECT_EQ(std::memcmp(world, &fresh, sizeof(Mat44)), 0);
  put(world, sizeof(Mat44));
  put(e->bounds, sizeof(e->bounds));
  // Depth first, with no marker between elements; two states can be compared because both come
  // from trees of the same shape.
  for (UiElement* c : e->children) state_of(c, out);
}

// Each step makes one random change through the pair's setters, records the state, then forces the
// full layout on the same pair and records again. Had a setter wrongly skipped its layout, the
// forced one would move something.
TEST_F(HudCounterPair, AKeptLayoutIsTheFullLayout) {
  const char* texts[] = {"", "wait", "X", "a longer text", "0"};
  const int32_t fonts[] = {0, 1, 2, 3, 4};
  int kept = 0, changed = 0;
  for (uint32_t seed : {1u, 7u, 42u, 1234u}) {
    std::mt19937 random(seed);
    const auto next = [&random](uint32_t n) { return uint32_t(random() % n); };
    auto* holder = new UiElement;
    ui_manager_screen_parent_get()->add_child(holder);
    ui_element_set_position(holder, 64.0f, 36.0f, 0.0f);
    UiHudCounterPair* pair = ui_hud_counter_pair_create(hc::kHudFont, 120.0f + float(next(300)));
    holder->add_child(pair);
    int64_t number = 0, value = 0;
    std::vector<uint8_t> last;
    for (int step = 0; step < 300; ++step) {
      switch (next(10)) {
        case 0:
        case 1:
          // One call in four repeats the earlier value, so that steps with nothing to lay out
          // occur often enough.
          value = next(4) == 0 ? value : int64_t(next(13));
          ui_hud_counter_pair_set_value(pair, value);
          break;
        case 2:
        case 3:
          // The inner draw picks a power of two from 1 to 2^30 and the outer one a number below
          // it; an inner 4 gives 0 to 15. Short and long numbers both turn up, where a plain draw
          // would nearly always give long ones.
          number = next(3) == 0 ? number : int64_t(next(1u << next(31)));
          ui_hud_counter_pair_set_number(pair, number);
          break;
        case 4:
          // The locals number and value are not updated here, so a later call that repeats them
          // can still change the pair.
          ui_hud_counter_pair_set_values(pair, int64_t(next(100000)), int64_t(next(50)));
          break;
        case 5:
          ui_hud_counter_pair_set_text(pair, texts[next(std::size(texts))]);
          break;
        case 6: {
          const Vec4 colour{float(next(2)), 0.5f, 0.25f, 1.0f};
          ui_hud_counter_pair_set_highlight(pair, &colour);
          ui_hud_counter_pair_set_colour2(pair, &colour);
          ui_hud_counter_pair_set_number(pair, number);
          break;
        }
        case 7:
          // The font is changed on the text itself, behind the pair's back. The setter call after
          // it gives the pair its chance to notice, even when the value is one it already has.
          ui_text_set_font(next(2) ? pair->first->number : pair->second->label, fonts[next(std::size(fonts))]);
          ui_hud_counter_pair_set_value(pair, value);
          break;
        case 8:
          // A plain field write lays out nothing by itself; the setter on the next line has to
          // pick up the new width.
          pair->width = next(3) == 0 ? 0.0f : 40.0f + float(next(400));
          ui_hud_counter_pair_set_number(pair, number);
          break;
        default:
          // Moving the holder leaves every local matrix below it alone but changes all the world
          // matrices, so a kept one must not go stale.
          ui_element_set_position(holder, float(next(200)), float(next(100)), 0.0f);
          ui_text_set_max_width(pair->first->number, next(2) ? 0.0f : float(8 + next(60)));
          ui_hud_counter_pair_set_value(pair, value);
          break;
      }
      std::vector<uint8_t> before;
      state_of(pair, &before);
      (before == last ? kept : changed) += 1;
      ui_hud_counter_pair_layout_plain(pair);
      last.clear();
      state_of(pair, &last);
      ASSERT_EQ(before, last) << "seed " << seed << " step " << step;
    }
    ui_element_release(holder);
  }
  // Guards the test itself: of 1200 steps, both kinds must be common, or the equality above would
  // prove little.
  EXPECT_GT(kept, 100);
  EXPECT_GT(changed, 100);
}

// A card's numbers and flags besides its elements' matrices and bounds.
void card_state(UiParticipantCard* card, std::vector<uint8_t>* out) {
  state_of(card, out);
  const auto put = [out](const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    out->insert(out->end(), b, b + n);
  };
  UiHudCounterPair* pair = card->numbers;
  for (UiText* t : {pair->first->number, pair->second->number, pair->second->label}) {
    // The ending zero goes in as well, so that neighbouring texts cannot run together and compare
    // equal.
    put(t->text.c_str(), t->text.size() + 1);
    put(&t->colour, sizeof(Vec4));
    put(&t->colour2, sizeof(Vec4));
  }
  // The casts bring both counters to one pointer type, which the braced list needs.
  for (UiHudCounter* c : {static_cast<UiHudCounter*>(pair->first), static_cast<UiHudCounter*>(pair->second)}) {
    put(&c->value, sizeof(c->value));
    put(&c->flash, sizeof(c->flash));
    put(&c->text_mode, 1);
  }
  put(&pair->pair_text_mode, 1);
  put(&card->alert, 1);
  put(&card->count, sizeof(card->count));
}

// The HUD's card update with the value and the count set together leaves
// every card as the two separate calls do, frame after frame of changing
// totals, counts, blinks and cards left out while their entry is missing.
TEST_F(HudCounterPair, AValueAndCountTogetherAreTheTwoCalls) {
  const Vec4 colours[] = {{1.0f, 1.0f, 1.0f, 1.0f}, {0.5f, 0.75f, 1.0f, 1.0f}, {1.0f, 0.25f, 0.0f, 1.0f}};
  int changed = 0;
  for (uint32_t seed : {3u, 19u, 2024u}) {
    std::mt19937 random(seed);
    const auto next = [&random](uint32_t n) { return uint32_t(random() % n); };
    UiParticipantCard* plain[4];
    UiParticipantCard* merged[4];
    for (int i = 0; i < 4; ++i) {
      UiObjectRecord record;
      ui_object_record_fill(&record, nullptr, 0, "PLAYER");
      for (UiParticipantCard** set : {plain, merged}) {
        set[i] = ui_participant_card_create(&record);
        ui_manager_screen_parent_get()->add_child(set[i]);
        // Both twins stand at the same place, overlapping, because their world matrices are
        // compared byte for byte.
        ui_element_set_position(set[i], 100.0f + 260.0f * float(i), 640.0f, 0.0f);
      }
    }
    int64_t totals[4] = {};
    int32_t counts[4] = {};
    std::vector<uint8_t> last[4];
    for (int frame = 0; frame < 250; ++frame) {
      for (int i = 0; i < 4; ++i) {
        // Left before anything is set, so neither twin is touched this frame; both are still
        // compared below.
        if (next(8) == 0) continue;  // no entry this frame
        switch (next(6)) {
          case 0: totals[i] = int64_t(next(1u << next(31))); break;
          case 1: counts[i] = int32_t(next(40)); break;
          case 2:
            totals[i] += int64_t(next(500));
            counts[i] += 1;
            break;
          default: break;
        }
        // Colour and blink are drawn once, outside the loop over the twins, so that both get the
        // same input.
        const Vec4* colour = &colours[next(std::size(colours))];
        const bool blink = next(5) == 0;
        for (UiParticipantCard* card : {plain[i], merged[i]}) {
          ui_hud_counter_update(card->numbers->first);
          ui_hud_counter_update(card->numbers->second);
          ui_participant_card_set_colour(card, colour);
        }
        if (blink) {
          ui_participant_card_set_alert(plain[i], 1);
          ui_participant_card_set_alert(merged[i], 1);
          // The new total and count are not passed on during a blink; the cards catch up at the
          // next frame without one.
          continue;
        }
        // The alert goes off first, since a card keeps its old count while the alert is on.
        ui_participant_card_set_alert(plain[i], 0);
        ui_participant_card_set_value(plain[i], totals[i]);
        ui_participant_card_set_count(plain[i], counts[i]);
        ui_participant_card_set_alert(merged[i], 0);
        ui_participant_card_set_value_and_count(merged[i], totals[i], counts[i]);
      }
      for (int i = 0; i < 4; ++i) {
        std::vector<uint8_t> a, b;
        card_state(plain[i], &a);
        card_state(merged[i], &b);
        ASSERT_EQ(a, b) << "seed " << seed << " frame " << frame << " card " << i;
        // The widget's own arranges move nothing either.
        UiHudCounterPair* pair = merged[i]->numbers;
        // The inner stacks come before the pair's own, so that the outer one arranges contents
        // already settled. Only the merged card is arranged; the plain card's bytes remain the
        // reference.
        for (UiStack* stack : {pair->second->stack, pair->first->stack, pair->stack}) ui_hstack_arrange(stack);
        b.clear();
        card_state(merged[i], &b);
        ASSERT_EQ(a, b) << "seed " << seed << " frame " << frame << " card " << i << " arranged";
        // The first frame counts for all four cards, as their last states are empty. Three seeds
        // of 250 frames and four cards make 3000 comparisons, of which over a third must show a
        // change.
        changed += a != last[i];
        last[i] = std::move(b);
      }
    }
    // The alert kept on: the count is kept, the value still shown.
    for (UiParticipantCard* card : {plain[0], merged[0]}) ui_participant_card_set_alert(card, 1);
    ui_participant_card_set_value(plain[0], 77777);
    ui_participant_card_set_count(plain[0], 9);
    ui_participant_card_set_value_and_count(merged[0], 77777, 9);
    std::vector<uint8_t> a, b;
    card_state(plain[0], &a);
    card_state(merged[0], &b);
    EXPECT_EQ(a, b) << "seed " << seed;
    for (int i = 0; i < 4; ++i) {
      ui_element_release(plain[i]);
      ui_element_release(merged[i]);
    }
  }
  EXPECT_GT(changed, 1000);
}

}  // namespace
}  // namespace vantor
