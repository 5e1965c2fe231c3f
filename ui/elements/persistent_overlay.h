// The persistent overlay: the one element made at UI start-up and kept for
// the whole run, on layer 6 under the UI manager's top root, so it stays on
// screen across screen changes. It carries the countdown in the safe area's
// bottom-right corner and the message log in its bottom-left corner, which
// screens show and hide, and it listens to the online services: their
// notifications become log lines, formatted from message texts with the
// notification's name.
#pragma once

#include <cstdint>

#include "core/objects/callback_list.h"
#include "ui/toolkit/ui_element.h"
#include "ui/toolkit/ui_game_services.h"

namespace vantor {

class UiCountdown;
class UiMessageLog;

// Told to bind the member panels to the session layer's lists again.
class LobbyRefreshListener {
 public:
  virtual ~LobbyRefreshListener() = default;
  virtual void refresh() {}
};

// The overlay's part among the member listeners: a changed roster asks the
// installed refresh listener to bind its panels again.
class OverlayMemberListener : public LobbyServiceListener {
 public:
  void member_created(SessionMember*) override { tell(); }
  void roster_changed() override { tell(); }
  void member_departed(SessionMember*) override { tell(); }
  void tell() {
    if (refresh_listener != nullptr) refresh_listener->refresh();
  }

  LobbyRefreshListener* refresh_listener = nullptr;  // not owned: the lobby's
};

class UiPersistentOverlay : public UiElement, public UiOnlineListener {
 public:
  UiPersistentOverlay();  // ui_overlay_construct
  // Leaves the online services' listeners, so no notification reaches it
  // once it is gone.
  ~UiPersistentOverlay() override;
  void update(float dt) override;  // ui_overlay_update

  int32_t forward_notice(const UiOnlineNotice* record) override;  // ui_overlay_forward_notice
  void log_message(int32_t message, const UiOnlineNotice* record) override;
  void log_formatted(const UiOnlineNotice* record) override;  // ui_overlay_log_formatted

  UiCountdown* countdown = nullptr;  // child
  UiMessageLog* log = nullptr;       // child
  UiOnlineListener* observer = nullptr;  // not owned: the screen on show's
  // The listener part; its refresh listener is the overlay's listener word.
  OverlayMemberListener member_listener;
  float log_top = 0.0f;
  uint8_t countdown_running = 0;
  uint8_t listening = 0;
};

// The children (hidden), the overlay under the top root on layer 6 and
// among the online services' listeners; 1.
int32_t ui_overlay_setup(UiPersistentOverlay* overlay);
// The persistent element as the overlay, null before start-up.
UiPersistentOverlay* ui_overlay_get();
void ui_overlay_show_countdown(UiPersistentOverlay* overlay, uint8_t visible);
void ui_overlay_set_countdown_time(UiPersistentOverlay* overlay, float seconds);
void ui_overlay_set_countdown_warning(UiPersistentOverlay* overlay, float seconds);
uint8_t ui_overlay_countdown_over(const UiPersistentOverlay* overlay);
uint8_t ui_overlay_countdown_running(const UiPersistentOverlay* overlay);
// Shown or hidden, the log starts empty.
void ui_overlay_show_log(UiPersistentOverlay* overlay, uint8_t visible);
void ui_overlay_add_log_line(UiPersistentOverlay* overlay, const char* text);
// The countdown at the safe area's bottom right, the log at its bottom left.
void ui_overlay_layout(UiPersistentOverlay* overlay);
inline void ui_overlay_log_message_170(UiPersistentOverlay* o, const UiOnlineNotice* r) { o->log_message(170, r); }
inline void ui_overlay_log_message_171(UiPersistentOverlay* o, const UiOnlineNotice* r) { o->log_message(171, r); }
inline void ui_overlay_log_message_172(UiPersistentOverlay* o, const UiOnlineNotice* r) { o->log_message(172, r); }
inline void ui_overlay_log_message_173(UiPersistentOverlay* o, const UiOnlineNotice* r) { o->log_message(173, r); }
inline void ui_overlay_log_message_174(UiPersistentOverlay* o, const UiOnlineNotice* r) { o->log_message(174, r); }

}  // namespace vantor
