/*
 * Runs a screen that carries sub-stages and two texts, and keeps them in step with the play and
 * the front-end panel host. The update and stage overrides only pass on to the free functions
 * below, which hold the work. build fills the child slots; each update then compares the play's
 * suspended state with the stored one, shows or hides the first sub-stages and updates the host.
 * stage_host_current follows construction and destruction, not which screen is on view.
 */
#include "ui/toolkit/stage_host_screen.h"

#include <new>

#include "ui/constants.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/toolkit/ui_substage.h"
#include "ui/text/ui_text.h"

namespace vantor {

namespace uc = ui_constants;

StageHostScreen* stage_host_current = nullptr;

namespace {
void empty_hook() {}
}  // namespace

StageHostScreen::StageHostScreen() : UiElement(uc::kStageHostName) { stage_host_current = this; }

StageHostScreen::~StageHostScreen() {
  // A newer screen may have taken the pointer over, and it must stay current when an older one
  // goes.
  if (stage_host_current == this) stage_host_current = nullptr;
}

void StageHostScreen::update(float) { stage_host_update(this); }
void StageHostScreen::on_stage_enter_begin(UiStageRef* stage) { stage_host_pass_down(this, stage); }
void StageHostScreen::on_stage_leave_end(UiStageRef* stage) { stage_host_forward_a(this, stage); }
void StageHostScreen::on_stage_enter_end(UiStageRef* stage) { stage_host_forward_b(this, stage); }
void StageHostScreen::on_stage_leave_begin(UiStageRef* stage) { stage_host_forward_c(this, stage); }

void StageHostScreen::build() {
  // A failed allocation leaves a null slot, which the loops here and the visibility pass in
  // stage_host_update skip. Only the stages that the panel host can cover get the layer set here.
  for (int32_t i = 0; i < uc::kStageHostStages; ++i) {
    stages[i] = new (std::nothrow) UiSubStage(i);
    if (stages[i] != nullptr && i < uc::kStageHostPanelStages) ui_element_set_layer(stages[i], uc::kStageHostStageLayer);
  }
  for (UiSubStage* s : stages)
    if (s != nullptr) add_child(s);
  selection = 0;
  for (int32_t i = 0; i < 2; ++i) {
    auto* text = new UiText(uc::kStageHostTextNames[i]);
    const Vec4 colour{uc::kStageHostTextColour[0], uc::kStageHostTextColour[1], uc::kStageHostTextColour[2],
                      uc::kStageHostTextColour[3]};
    const Vec4 colour_b{uc::kStageHostTextColourB[0], uc::kStageHostTextColourB[1], uc::kStageHostTextColourB[2],
                        uc::kStageHostTextColourB[3]};
    ui_text_set_colour(text, &colour);
    ui_text_set_colour2(text, &colour_b);
    ui_text_set_font(text, uc::kStageHostTextFont);
    ui_text_set_halign(text, uc::kStageHostTextAlign);
    ui_element_set_visible(text, 0);
    // The state word is the element's order word.
    if (i == 0) ui_element_set_depth_offset(text, uc::kStageHostFirstTextState);
    add_child(text);
    texts[i] = text;
  }
  // Starting from 0, a play that is already suspended is reported by the first update, while a
  // running one is not reported.
  suspended = 0;
  reserved = 0;
}

StageHostScreen* stage_host_construct(void* memory) { return new (memory) StageHostScreen; }
void stage_host_build(StageHostScreen* screen) { screen->build(); }

void stage_host_update(StageHostScreen* screen) {
  empty_hook();
  UiGameServices& game = ui_game_services();
  if (game.play_is_suspended() != screen->suspended) {
    // Stored before the hook runs, so a derived screen reads the new state in it and each change
    // is told once.
    screen->suspended = game.play_is_suspended();
    if (screen->suspended)
      screen->on_play_suspended();
    else
      screen->on_play_resumed();
  }
  UiPanelHost* host = ui_panel_host_get();
  // The order matches the stage indices: title 0, subtitle 1, footer 2, so kStageHostPanelStages
  // must not exceed 3. Without a host nothing is taken and these stages are shown. They are set on
  // every update, so a visibility given elsewhere lasts only until the next one.
  const bool taken[3] = {host != nullptr && ui_panel_host_has_title(host),
                         host != nullptr && ui_panel_host_has_subtitle(host),
                         host != nullptr && ui_panel_host_has_footer(host)};
  for (int32_t i = 0; i < uc::kStageHostPanelStages; ++i)
    if (screen->stages[i] != nullptr) ui_element_set_visible(screen->stages[i], taken[i] ? 0 : 1);
  // Runs after the host was read, so what this changes in it reaches the sub-stages on the next
  // update.
  if (host != nullptr) ui_panel_host_update(host, 0.0f);
}

uint8_t stage_host_status_byte(const StageHostScreen* screen) { return screen->status_byte; }

int32_t stage_host_stage_value(const StageHostScreen* screen, int32_t index) {
  if (index < 0 || index >= uc::kStageHostStages || screen->stages[index] == nullptr) return 0;
  return ui_substage_value(screen->stages[index]);
}

// Uses the broadcast directly: calling the screen's own on_stage_enter_begin would lead straight
// back here.
void stage_host_pass_down(StageHostScreen* screen, UiStageRef* stage) {
  ui_element_broadcast_stage_enter_begin(screen, stage);
  for (UiSubStage* s : screen->stages) ui_substage_step(s);
}

void stage_host_forward_a(StageHostScreen* screen, UiStageRef* stage) {
  ui_element_broadcast_stage_leave_end(screen, stage);
}

void stage_host_forward_b(StageHostScreen* screen, UiStageRef* stage) {
  ui_element_broadcast_stage_enter_end(screen, stage);
  empty_hook();
}

void stage_host_forward_c(StageHostScreen* screen, UiStageRef* stage) {
  ui_element_broadcast_stage_leave_begin(screen, stage);
  empty_hook();
}

void stage_host_close_panels(StageHostScreen*) {
  if (UiPanelHost* host = ui_panel_host_get()) ui_panel_host_close(host, 0);
}

void stage_host_marker_update(StageHostScreen*) {
  empty_hook();
  participant_marker_update();
}

// Ends the object but leaves its memory to the caller, as the counterpart of stage_host_construct,
// which builds in memory it is given.
void stage_host_destroy(StageHostScreen* screen) { screen->~StageHostScreen(); }

void stage_host_delete(StageHostScreen* screen, uint32_t flags) {
  if (screen != nullptr) screen->destroy(flags);
}

// With v 150, start 100 and end 300 this is 50 / 200 = 0.25. Nothing is clamped: v 350 gives 1.25.
// The subtraction is done in integers first, so large counters close together keep their exact
// difference.
float progress_ratio(uint64_t v, uint64_t start, uint64_t end) {
  const float done = float(double(v - start));
  const float span = float(double(end - start));
  return done / span;
}

void stage_host_empty_a(StageHostScreen*) {}
void stage_host_empty_b(StageHostScreen*) {}

void participant_marker_update() {}

}  // namespace vantor
