/*
 * Supplies text values for requests: a formatted UTC time, a session text built once and then
 * cached, and names looked up in fixed tables. Time and user name both come from
 * request_services(). The session text lives in one shared string, whose emptiness means that it
 * has yet to be built.
 */
#include "data/requests/request_values.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "data/requests/request_constants.h"
#include "data/requests/request_services.h"
#include "platform/system/exit_table.h"

namespace vantor {

using namespace request_text;

namespace {
// Built by its start-up entry; its exit thunk frees the text.
constinit FirstUseObject<std::string> g_session_text("request_session_text");
std::string& session_text() { return g_session_text.get(); }
}  // namespace

void request_session_text_init() { (void)session_text(); }

// A null buffer or a size of zero leaves memory untouched. The buffer is cleared before the
// conversion, so a time that gmtime_r rejects leaves an empty text.
void date_time_text_format(char* buffer, uint32_t size) {
  if (!buffer || size == 0) return;
  std::time_t now = std::time_t(request_services().time_now());
  std::memset(buffer, 0, size);
  std::tm utc{};
  if (!gmtime_r(&now, &utc)) return;
  // The tm fields count years from 1900 and months from 0, hence the offsets: tm_year 125 with
  // tm_mon 0 prints as year 2025, month 1.
  std::snprintf(buffer, size, kDateTimeFormat, utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                utc.tm_min, utc.tm_sec, 0);
  buffer[size - 1] = '\0';
}

// The user matters only to the call that builds the text; later calls return the cached one
// whoever is asked for. The pointer refers to the shared string, so don't keep it across
// session_text_reset.
const char* session_text_get(int32_t user) {
  std::string& text = session_text();
  if (!text.empty()) return text.c_str();
  RequestServices& services = request_services();
  char time_text[kNumberTextBytes] = {};
  std::snprintf(time_text, sizeof time_text, kSessionTimeFormat, static_cast<long long>(services.time_now()));
  const char* name = services.user_display_name(user);
  // A null name counts as empty, leaving the separator and the time.
  text = name ? name : "";
  text += kSessionSeparator;
  text += time_text;
  return text.c_str();
}

void session_text_reset() { session_text().clear(); }

// The index is unsigned, so a negative number converted to it becomes huge and takes the default
// as well. Here 5 is the last table entry and 6 gives the default; each bound must match its
// table's length.
const char* enum_name_a(uint32_t value) { return value < 6 ? kItemNamesA[value] : kItemNameDefault; }
const char* enum_name_b(uint32_t value) { return value < 6 ? kItemNamesB[value] : kItemNameDefault; }
const char* enum_name_c(uint32_t value) { return value < 18 ? kPlayKindNames[value] : kPlayKindDefault; }
const char* action_name_get(uint32_t value) { return value < 40 ? kActionNames[value] : kActionNameDefault; }

}  // namespace vantor
