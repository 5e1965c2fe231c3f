// Per-frame cost of the play HUD's texts over the sample root's fonts: the
// four participant cards as the HUD's update sets them, and the floating
// score texts' immediate draws.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "render/loader/draw_pools.h"
#include "bench_device.h"
#include "sample_fonts_frame.h"
#include "tests/ui/ui_services.h"
#include "ui/animation/stage_transitions.h"
#include "ui/hud/hud_cards.h"
#include "ui/text/immediate_text.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_layer.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/toolkit/ui_toolkit.h"
#include "ui/widgets/ui_player_card.h"

namespace {
using namespace vantor;

using bench::SampleFontsFrame;

// Colour, alert off, score and count on each card; a score changes every
// eighth frame.
void BM_ParticipantCards(benchmark::State& st) {
  SampleFontsFrame f;
  auto* page = new UiLayer;
  UiParticipantCard* cards[4];
  for (int i = 0; i < 4; ++i) {
    UiObjectRecord record;
    ui_object_record_fill(&record, nullptr, 0, "PLAYER");
    cards[i] = ui_participant_card_create(&record);
    ui_element_set_position(cards[i], 100.0f + 260.0f * float(i), 640.0f, 0.0f);
    page->add_child(cards[i]);
  }
  ui_stage_show(page, ui_new_element_c());
  const Vec4 colour{0.5f, 0.75f, 1.0f, 1.0f};
  int64_t frame = 0;
  for (auto _ : st) {
    ++frame;
    for (int i = 0; i < 4; ++i) {
      ui_participant_card_set_colour(cards[i], &colour);
      ui_participant_card_set_alert(cards[i], 0);
      ui_participant_card_set_value_and_count(cards[i], 1000 * i + (frame + i) / 8 * 250, 3);
    }
  }
  float b[4];
  ui_element_get_bounds(b, cards[0]);
  st.counters["card_width"] = b[2] - b[0];
}
BENCHMARK(BM_ParticipantCards)->Unit(benchmark::kMicrosecond);

// Sixteen score texts drawn as the floating texts draw them: middle-aligned
// on their point, in their font.
void BM_FloatingTextDraws(benchmark::State& st) {
  SampleFontsFrame f;
  const Vec4 first{1.0f, 0.8f, 0.2f, 1.0f}, second{1.0f, 0.4f, 0.1f, 1.0f}, third{0.0f, 0.0f, 0.0f, 1.0f};
  char texts[16][16];
  for (int i = 0; i < 16; ++i) std::snprintf(texts[i], sizeof texts[i], "+%d", 250 * (i + 1));
  for (auto _ : st) {
    draw_pools_clear();
    for (int i = 0; i < 16; ++i)
      ui_floating_text_draw(80.0f * float(i), 300.0f, texts[i], 1, 2, 1, &first, &second, &third, 1.5f, 480.0f);
  }
  st.counters["quads"] = draw_command_pools()[0].count;
  draw_pools_clear();
}
BENCHMARK(BM_FloatingTextDraws)->Unit(benchmark::kMicrosecond);

}  // namespace
