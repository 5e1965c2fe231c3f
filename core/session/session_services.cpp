#include "core/session/session_services.h"

#include <cstring>

#include "core/session/session_context.h"

namespace vantor {

namespace {

SessionServices* installed_services = nullptr;
OnlineSessionRecord* installed_record = nullptr;

void copy_text(char* destination, const char* text) {
  const size_t size = session_constants::kTextRecordTextSize;
  std::memset(destination, 0, size);
  if (text) std::memcpy(destination, text, strnlen(text, size - 1));
}

}  // namespace

void text_record_make(NetTextRecord* record, const char* a, const char* b, const char* c) {
  copy_text(record->texts[0], a);
  copy_text(record->texts[1], b);
  copy_text(record->texts[2], c);
}

SessionServices* session_services() {
  if (SessionServices* own = session_context_current()->services) return own;
  if (installed_services) return installed_services;
  static SessionServices neutral;
  return &neutral;
}

OnlineSessionRecord* online_services_record() {
  if (OnlineSessionRecord* own = session_context_current()->online) return own;
  if (installed_record) return installed_record;
  // The fields live somewhere even before the online services install theirs.
  static OnlineSessionRecord* neutral = new OnlineSessionRecord;
  return neutral;
}

void session_services_install(SessionServices* services) { installed_services = services; }
void online_services_record_install(OnlineSessionRecord* record) { installed_record = record; }

void session_listeners_notify(void (*function)(LobbyServiceListener*, SessionMember*), SessionMember* member) {
  CallbackList<LobbyServiceListener, SessionMember*> list;
  list.elements = &online_services_record()->session_listeners;
  list.function = function;
  callback_list_each_arg(&list, member);
}

}  // namespace vantor
