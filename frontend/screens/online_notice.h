// The front end's listener of the online services: a notice becomes a modal
// page with the notice's message; accepting it steers the front end back
// through the actions the screens preset.
#pragma once

#include <cstdint>

#include "online/services/online_services.h"
#include "ui/widgets/ui_list_row.h"

namespace vantor {

class OnlineNoticePage;

class OnlineNoticeListener : public OnlineListener {
 public:
  ~OnlineNoticeListener() override;
  void on_result(uint8_t flag, uint32_t message) override;  // online_notice_notify

  int32_t accept_action = -1;
  int32_t queued_action = -1;
  int32_t default_action = -1;
  OnlineNoticePage* open_notice = nullptr;
};

class OnlineNoticePage : public UiListRow {
 public:
  OnlineNoticePage(int32_t accept, int32_t queued);
  ~OnlineNoticePage() override;
  int32_t confirm() override;  // online_notice_page_accept
  // B takes the notice's one way out as well: the page it stands over (a
  // ranking page an offline player opened) closes with B as with its OK.
  int32_t cancel() override;

  int32_t accept_action;
  int32_t queued_action;
};

OnlineNoticeListener* front_global_object_get();
void online_notice_set(OnlineNoticeListener* listener, int32_t accept, int32_t queued, int32_t fallback);
void online_notice_set_global(int32_t accept, int32_t queued, int32_t fallback);
void online_notice_preset_menu();
void online_notice_preset_lobby();
void online_notice_clear_open(OnlineNoticeListener* listener);
int32_t online_notice_page_accept(OnlineNoticePage* page);
void online_notice_show_fixed();

}  // namespace vantor
