// The counter pair's layout: a pair found laid out is not laid out again,
// and after every change a full layout moves nothing, leaves every bound as
// it is and every kept world matrix as the full layout makes it again.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <vector>

#include "ui/hud/hud_constants.h"
#include "ui/hud/hud_counters.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/ui_stack.h"
#include "../ui_content_support.h"

namespace vantor {
namespace {

namespace hc = hud_constants;

class HudCounterPair : public UiContentTest {};

// The local and world matrices and the bounds of the element and all below
// it, as bytes; each kept world matrix is the one the tree makes now.
void state_of(UiElement* e, std::vector<uint8_t>* out) {
  const auto put = [out](const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    out->insert(out->end(), b, b + n);
  };
  put(&e->local_transform, sizeof(Mat44));
  const Mat44* world = ui_element_world_matrix(e);
  Mat44 fresh;
  ui_element_transform_to_ancestor(&fresh, e, nullptr);
  EXPECT_EQ(std::memcmp(world, &fresh, sizeof(Mat44)), 0);
  put(world, sizeof(Mat44));
  put(e->bounds, sizeof(e->bounds));
  for (UiElement* c : e->children) state_of(c, out);
}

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
          value = next(4) == 0 ? value : int64_t(next(13));
          ui_hud_counter_pair_set_value(pair, value);
          break;
        case 2:
        case 3:
          number = next(3) == 0 ? number : int64_t(next(1u << next(31)));
          ui_hud_counter_pair_set_number(pair, number);
          break;
        case 4:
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
          ui_text_set_font(next(2) ? pair->first->number : pair->second->label, fonts[next(std::size(fonts))]);
          ui_hud_counter_pair_set_value(pair, value);
          break;
        case 8:
          pair->width = next(3) == 0 ? 0.0f : 40.0f + float(next(400));
          ui_hud_counter_pair_set_number(pair, number);
          break;
        default:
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
  EXPECT_GT(kept, 100);
  EXPECT_GT(changed, 100);
}

}  // namespace
}  // namespace vantor
