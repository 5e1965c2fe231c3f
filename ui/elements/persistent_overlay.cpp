/*
 * Joins the countdown and the message log to the game's notifications. ui_overlay_setup creates
 * both children and registers the overlay as an online listener; until it has run the child
 * pointers are null, and the ui_overlay_ calls that reach for a child test for that. Each update
 * advances the children and then places them again from the current screen rectangle. Notices
 * arrive through the listener overrides, which write a log line, pass the notice to the observer,
 * or do both.
 */
#include "ui/elements/persistent_overlay.h"

#include <algorithm>

#include "core/session/session_services.h"
#include "core/text/message_texts.h"
#include "core/text/text_copy.h"
#include "ui/constants.h"
#include "ui/elements/message_log.h"
#include "ui/elements/ui_countdown.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_toolkit.h"

namespace vantor {

namespace uc = ui_constants;

UiPersistentOverlay::UiPersistentOverlay() : UiElement(uc::kOverlayElementName) {}

UiPersistentOverlay::~UiPersistentOverlay() {
  // The flag is raised by ui_overlay_setup, so an overlay that was never set up skips the removal.
  if (listening != 0) ui_game_services().online_listener_remove(this);
  // No session event may reach the part once the overlay is gone.
  std::vector<LobbyServiceListener*>& members = online_services_record()->session_listeners;
  // member_listener lives inside the overlay, so a pointer left in this list would dangle.
  // Removing one that was never added changes nothing.
  members.erase(std::remove(members.begin(), members.end(), &member_listener), members.end());
  // Clears the global pointer only if it still names this overlay; another element installed since
  // then stays.
  if (ui_persistent_element_get() == this) ui_persistent_element_set(nullptr);
}

void UiPersistentOverlay::update(float dt) {
  if (countdown != nullptr) {
    // The children are driven from here directly. The throb runs even while the clock is stopped,
    // and before the tick, so it works from the time as it stood before this frame's dt.
    countdown->update(dt);
    if (countdown_running != 0) ui_countdown_tick(countdown, dt);
  }
  if (log != nullptr) log->update(dt);
  // Repeated every frame, so a changed screen rectangle or countdown size needs no separate
  // notice.
  ui_overlay_layout(this);
}

int32_t UiPersistentOverlay::forward_notice(const UiOnlineNotice* record) {
  return observer != nullptr ? observer->forward_notice(record) : 0;
}

void UiPersistentOverlay::log_message(int32_t message, const UiOnlineNotice* record) {
  // The format comes from the language files: it takes the name and nothing
  // else.
  char line[256];
  // A null record gives an empty name.
  format_one_string(line, sizeof line, get_message_text(message), record != nullptr ? record->name : "");
  line[sizeof line - 1] = '\0';
  if (log != nullptr) ui_message_log_add_line(log, line);
  // The connection changes carry no record of their own for the observer.
  if ((message == 170 || message == 171) && observer != nullptr) observer->forward_notice(nullptr);
}

void UiPersistentOverlay::log_formatted(const UiOnlineNotice* record) {
  char line[256];
  format_one_string(line, sizeof line, uc::kOverlayLineFormat, record != nullptr ? record->name : "");
  line[sizeof line - 1] = '\0';
  if (log != nullptr) ui_message_log_add_line(log, line);
}

// Call once per overlay: each call makes new children and registers the listener again.
int32_t ui_overlay_setup(UiPersistentOverlay* o) {
  o->countdown = new UiCountdown;
  ui_countdown_build(o->countdown, uc::kOverlayWidth);
  o->add_child(o->countdown);
  ui_element_set_visible(o->countdown, 0);
  o->log = new UiMessageLog;
  ui_message_log_setup(o->log, uc::kLogLineSpacing, uc::kOverlayWidth, uc::kLogHeight, uc::kLogFont);
  o->add_child(o->log);
  ui_element_set_visible(o->log, 0);
  float m[2];
  ui_float_pair_init(m);
  // Only a starting position; the first ui_overlay_layout replaces x and y.
  ui_element_set_position(o->log, m[0], m[1], 0.0f);
  // With no top root the overlay stays without a parent but still listens.
  if (UiElement* top = ui_manager_word_get()) top->add_child(o);
  ui_element_set_layer(o, uc::kOverlayElementLayer);
  ui_game_services().online_listener_add(o);
  o->listening = 1;
  return 1;
}

// The cast also gives null when the persistent element is of some other type.
UiPersistentOverlay* ui_overlay_get() { return dynamic_cast<UiPersistentOverlay*>(ui_persistent_element_get()); }

void ui_overlay_show_countdown(UiPersistentOverlay* o, uint8_t visible) {
  if (o->countdown != nullptr) ui_element_set_visible(o->countdown, visible);
}

void ui_overlay_set_countdown_time(UiPersistentOverlay* o, float seconds) {
  if (o->countdown != nullptr) ui_countdown_set_time(o->countdown, seconds);
}

void ui_overlay_set_countdown_warning(UiPersistentOverlay* o, float seconds) {
  if (o->countdown != nullptr) ui_countdown_set_warning(o->countdown, seconds);
}

uint8_t ui_overlay_countdown_over(const UiPersistentOverlay* o) {
  // Comparing with exactly 0.0 works because ui_countdown_tick clamps to that value. A missing
  // countdown counts as over.
  return o->countdown == nullptr || o->countdown->time == 0.0f ? 1 : 0;
}

// Not the opposite of ui_overlay_countdown_over: with 5 seconds left and the clock stopped, both
// return 0.
uint8_t ui_overlay_countdown_running(const UiPersistentOverlay* o) {
  return o->countdown != nullptr && o->countdown_running != 0 && o->countdown->time != 0.0f ? 1 : 0;
}

void ui_overlay_show_log(UiPersistentOverlay* o, uint8_t visible) {
  if (o->log == nullptr) return;
  ui_element_set_visible(o->log, visible);
  ui_message_log_clear(o->log);
}

void ui_overlay_add_log_line(UiPersistentOverlay* o, const char* text) {
  if (o->log != nullptr) ui_message_log_add_line(o->log, text);
}

void ui_overlay_layout(UiPersistentOverlay* o) {
  float area[4];
  ui_game_services().screen_rect(2, area);
  const float left = area[0], right = area[2], bottom = area[3];
  if (o->countdown != nullptr) {
    float b[4];
    ui_element_get_bounds(b, o->countdown);
    // Subtracting the countdown's own size puts its far corner on the corner of the area: a right
    // edge of 1240 and a width of 200 give x = 1040.
    ui_element_set_position(o->countdown, right - (b[2] - b[0]), bottom - (b[3] - b[1]), 0.0f);
  }
  if (o->log != nullptr) {
    o->log_top = bottom - uc::kLogHeight;
    ui_element_set_position(o->log, left, o->log_top, 0.0f);
    ui_message_log_set_size(o->log, uc::kOverlayWidth, uc::kLogHeight);
  }
}

}  // namespace vantor
