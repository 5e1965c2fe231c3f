#include "ui/dialogs/ui_notice.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

namespace vantor {
namespace {

struct NoticeList {
  std::mutex mutex;
  std::vector<UiNotice*> shown;
};

NoticeList& notice_list() {
  static NoticeList list;
  return list;
}

}  // namespace

UiNotice* ui_notice_create(int32_t style, int32_t message_id, float scale) {
  UiNotice* notice = new (std::nothrow) UiNotice;
  if (!notice) return nullptr;
  notice->style = style;
  notice->message_id = message_id;
  notice->scale = scale;
  return notice;
}

void ui_notice_show(UiNotice* notice) {
  if (!notice) return;
  NoticeList& list = notice_list();
  std::lock_guard<std::mutex> lock(list.mutex);
  notice->shown = 1;
  if (std::find(list.shown.begin(), list.shown.end(), notice) == list.shown.end())
    list.shown.push_back(notice);
}

void ui_notice_close(UiNotice* notice, int32_t value) {
  if (!notice) return;
  NoticeList& list = notice_list();
  std::lock_guard<std::mutex> lock(list.mutex);
  notice->shown = uint8_t(value);
  notice->close = 1;
  // Nothing draws notices yet, so the element goes at once.
  std::erase(list.shown, notice);
  delete notice;
}

size_t ui_notice_count() {
  NoticeList& list = notice_list();
  std::lock_guard<std::mutex> lock(list.mutex);
  return list.shown.size();
}

}  // namespace vantor
