/*
 * Turns calls with typed arguments into compact JSON texts and passes them to one shared callback.
 * Each builder gives its request number and its arguments to send, which joins them in that order
 * and calls the channel before returning. The text carries no argument names, so a receiver can
 * tell the values apart by position alone.
 */
#include "data/json_requests.h"

#include <cstdio>
#include <string>
#include <type_traits>
#include <utility>

namespace vantor {

namespace {

JsonRequestChannel& channel() {
  // Built on first use, so the channel can be set even while other static objects are still being
  // constructed.
  static JsonRequestChannel c;
  return c;
}

constexpr const char* kNamesA[6] = {"ENTRY_A", "ENTRY_B", "ENTRY_C", "ENTRY_D", "ENTRY_E", "ENTRY_F"};
constexpr const char* kNamesB[6] = {"UPGRADE_A", "UPGRADE_B", "UPGRADE_C", "UPGRADE_D", "UPGRADE_E", "UPGRADE_F"};
constexpr const char* kDefaultName = "NONE";

void append_text(std::string& out, const char* v) {
  out += '"';
  // A null text is written as an empty one. Bytes from 0x20 up, UTF-8 sequences included, pass
  // through unchanged apart from the quote and the backslash.
  for (const char* c = v ? v : ""; *c; ++c) {
    unsigned char ch = static_cast<unsigned char>(*c);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += char(ch);
    } else if (ch < 0x20) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", ch);
      out += esc;
    } else {
      out += char(ch);
    }
  }
  out += '"';
}

// Builds {"request":kind,"args":[...]} and sends it. Written directly: these
// run on every load, and this rapidjson release's writer pushes its first
// level onto a null stack.
template <typename... Args>
void send(int kind, Args... args) {
  std::string text = "{\"request\":" + std::to_string(kind) + ",\"args\":[";
  bool first = true;
  // With no arguments the fold below expands to nothing and push goes unused, hence the attribute.
  // As a worked case, send(15, "a", 3) gives {"request":15,"args":["a",3]}.
  [[maybe_unused]] auto push = [&](auto v) {
    if (!first) text += ',';
    first = false;
    using T = decltype(v);
    if constexpr (std::is_same_v<T, const char*>) {
      append_text(text, v);
    } else {
      text += std::to_string(v);
    }
  };
  (push(args), ...);
  text += "]}";
  // Without a channel the text is dropped; calling an empty std::function would throw.
  if (channel()) channel()(kind, text);
}

}  // namespace

void json_request_channel_set(JsonRequestChannel c) { channel() = std::move(c); }

void json_document_new_empty(rapidjson::Document& document) {
  // The template is an empty object; building it directly spares a parse
  // whose first stack push this rapidjson release does on a null stack.
  document.SetObject();
}

// Values 0 to 5 pick a name; 6 and -1 alike give the default.
const char* enum_name_a(int32_t v) { return (v >= 0 && v < 6) ? kNamesA[v] : kDefaultName; }
const char* enum_name_b(int32_t v) { return (v >= 0 && v < 6) ? kNamesB[v] : kDefaultName; }

void json_request_build_1() { send(1); }
void json_request_build_2() { send(2); }
void json_request_build_3() { send(3); }
void json_request_build_7(const char* text, int32_t number, int32_t amount, int32_t flag, const char* text2,
                          const char* text3) {
  send(7, text, number, amount, flag, text2, text3);
}
void json_request_build_9(int32_t credits_earned, uint64_t score, int32_t report_value, int32_t tier_code,
                          int32_t zero, int32_t entry, const char* name_a, const char* name_b) {
  send(9, credits_earned, score, report_value, tier_code, zero, entry, name_a, name_b);
}
void json_request_build_10(int32_t zero, int32_t entry, int32_t credits_earned, uint64_t score,
                           int32_t report_value) {
  send(10, zero, entry, credits_earned, score, report_value);
}
void json_request_build_14(const char* category, const char* name) { send(14, category, name); }
void json_request_build_15(const char* text, int32_t number) { send(15, text, number); }
void json_request_build_16(int32_t entry, uint64_t score) { send(16, entry, score); }

}  // namespace vantor
