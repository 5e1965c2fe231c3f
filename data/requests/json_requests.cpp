/*
 * Builds one JSON document per game event and passes its compact text on for sending. A builder
 * reads the record figures if it needs them, creates a RequestHead that fills the common members,
 * adds its own values to the parameters object and calls submit once. Texts are held by pointer,
 * not copied, until submit writes the document out, so number texts and argument strings have to
 * stay alive until then. Nested objects are moved into their parents, so a child is filled first
 * and attached afterwards.
 */
#include "data/requests/json_requests.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "data/records/json_document.h"
#include "data/records/player_record.h"
#include "data/records/profile_store.h"
#include "data/records/progress_tables.h"
#include "data/requests/request_constants.h"
#include "data/requests/request_pipeline.h"
#include "data/requests/request_services.h"
#include "data/requests/request_values.h"

namespace vantor {

using namespace request_text;

namespace {

using StringRef = rapidjson::GenericStringRef<char>;

// Uses the stored length, so a fixed text is not measured at run time.
StringRef ref(JsonText text) { return rapidjson::StringRef(text.text, text.length); }
// A text that is not fixed: its length is counted now; null reads as empty.
StringRef ref(const char* text) {
  if (!text) return rapidjson::StringRef("", 0);
  return rapidjson::StringRef(text, rapidjson::SizeType(std::strlen(text)));
}

// Selects the unsigned overload of add. A bare uint32_t would convert to the int32_t overload, and
// 3000000000 would be written as -1294967296.
struct Unsigned {
  uint32_t value;
};
// Keeps a flag from being promoted to int32_t, which would write 1 or 0 instead of true or false.
struct Boolean {
  bool value;
};

// A number printed with a fixed format into a zero-cleared 128-byte buffer.
struct NumberText {
  char text[kNumberTextBytes] = {};
};
template <typename... Args>
NumberText number_text(const char* format, Args... args) {
  NumberText t;
  // snprintf cuts a longer result to 127 characters plus the terminator, so the text cannot run
  // past the buffer.
  std::snprintf(t.text, sizeof t.text, format, args...);
  t.text[sizeof t.text - 1] = '\0';
  return t;
}

void add(JsonValue& object, JsonAllocator& a, JsonText key, const char* text) {
  object.AddMember(ref(key), JsonValue(ref(text)), a);
}
void add(JsonValue& object, JsonAllocator& a, JsonText key, JsonText text) {
  object.AddMember(ref(key), JsonValue(ref(text)), a);
}
// The document keeps a pointer into the caller's buffer. The NumberText must therefore be a named
// local that lives until submit; a temporary would be gone before the text is written.
void add(JsonValue& object, JsonAllocator& a, JsonText key, const NumberText& text) {
  object.AddMember(ref(key), JsonValue(ref(text.text)), a);
}
void add(JsonValue& object, JsonAllocator& a, JsonText key, int32_t number) {
  object.AddMember(ref(key), JsonValue(number), a);
}
void add(JsonValue& object, JsonAllocator& a, JsonText key, Unsigned number) {
  object.AddMember(ref(key), JsonValue(number.value), a);
}
void add(JsonValue& object, JsonAllocator& a, JsonText key, Boolean flag) {
  object.AddMember(ref(key), JsonValue(flag.value), a);
}
// Moves the value in; the local is left null.
void add(JsonValue& object, JsonAllocator& a, JsonText key, JsonValue& value) {
  object.AddMember(ref(key), value, a);
}

// Appends one member per key, in the table's order.
template <size_t N, typename... Values>
void members(JsonValue& object, JsonAllocator& a, const JsonText (&keys)[N], Values&&... values) {
  static_assert(sizeof...(Values) == N, "one value per member");
  // The comma fold runs left to right, so the first value meets keys[0], the second keys[1], and
  // so on. Swapping two values of the same type at a call still compiles but files them under each
  // other's keys.
  size_t i = 0;
  (add(object, a, keys[i++], std::forward<Values>(values)), ...);
}

// The common head: event kind, display name and session text of the
// front-end user, date-time text; then the parameters object, which starts
// with the platform text and goes into the root last.
class RequestHead {
 public:
  // The builder number picks the event kind and must be 1 to 16; entry 0 of the table is an empty
  // text. The name, session and platform texts are stored as pointers, so they have to stay valid
  // until submit.
  explicit RequestHead(uint32_t builder) {
    json_document_new_empty(document_);
    RequestServices& services = request_services();
    const int32_t user = services.active_user_index_get();
    date_time_text_format(date_time_, sizeof date_time_);
    JsonAllocator& a = document_.GetAllocator();
    add(document_, a, kKeyEventKind, kEventKind[builder]);
    add(document_, a, kKeyDisplayName, services.user_display_name(user));
    add(document_, a, kKeySession, session_text_get(user));
    add(document_, a, kKeyDateTime, static_cast<const char*>(date_time_));
    add(params_, a, kKeyPlatform, services.platform_text_get());
  }

  // Values added below this request must take their memory from this allocator, because the
  // document they end up in owns it.
  JsonAllocator& a() { return document_.GetAllocator(); }
  JsonValue& params() { return params_; }

  // Call once, after the last parameter is added: attaching params_ moves it into the document and
  // leaves it null. The body is a separate string, so the head and the texts it points to may go
  // away once this returns.
  void submit(RequestCompletion completion = {}) {
    add(document_, a(), kKeyParams, params_);
    std::string body;
    json_write_compact(document_, body);
    request_submit(body, std::move(completion));
  }

 private:
  // Declared before params_ and so destroyed after it, which keeps the allocator alive as long as
  // the values that use it.
  JsonDocument document_;
  JsonValue params_{rapidjson::kObjectType};
  // A member rather than a constructor local, because the document points into it until submit.
  char date_time_[kDateTimeBytes] = {};
};

// Same order as the values passed in add_figures; change both together.
constexpr JsonText kFigureMembers[] = {kKeyPlayCounter, kKeyAwardPoints, kKeyBalance};

void add_figures(RequestHead& head, const RecordFigures& f) {
  members(head.params(), head.a(), kFigureMembers, f.play_counter, f.award_points, f.balance);
}

// A currency wrapper {currency: {name, amount, type}} in a one-element array.
JsonValue currency_array(JsonAllocator& a, int32_t amount) {
  static constexpr JsonText kCurrencyMembers[] = {kKeyCurrencyName, kKeyCurrencyAmount, kKeyCurrencyType};
  JsonValue currency(rapidjson::kObjectType);
  // An amount of 250 gives an array with one virtualCurrency object that holds the name coins, the
  // amount 250 and the type grind.
  members(currency, a, kCurrencyMembers, kCurrencyNameText, amount, kCurrencyTypeText);
  JsonValue wrapper(rapidjson::kObjectType);
  add(wrapper, a, kKeyCurrencyWrapper, currency);
  JsonValue array(rapidjson::kArrayType);
  array.PushBack(wrapper, a);
  return array;
}

// An item wrapper {item: {amount, type, name}}.
template <typename Amount, typename Type, typename Name>
JsonValue item_wrapper(JsonAllocator& a, Amount amount, Type type, Name name) {
  // The amount may be an int32_t or an Unsigned, and the texts fixed or plain pointers; the
  // argument types choose the matching add overload.
  static constexpr JsonText kItemMembers[] = {kKeyItemAmount, kKeyItemType, kKeyItemName};
  JsonValue item(rapidjson::kObjectType);
  members(item, a, kItemMembers, amount, type, name);
  JsonValue wrapper(rapidjson::kObjectType);
  add(wrapper, a, kKeyItemWrapper, item);
  return wrapper;
}

// Shared body of builders 11 to 13, which differ only in the event kind. The play name is sent
// twice, under matchName and mapName.
void play_report(uint32_t builder, const char* play_kind, const char* play_name, uint32_t mode_word) {
  static constexpr JsonText kPlayMembers[] = {kKeyPlayKind, kKeyPlayName, kKeyPlayNameAgain, kKeyPlayMode,
                                              kKeyClient};
  RequestHead head(builder);
  NumberText mode = number_text(kModeFormat, unsigned(mode_word));
  members(head.params(), head.a(), kPlayMembers, play_kind, play_name, play_name, mode, kClientText);
  head.submit();
}

// Looks the record set up again at the time of the call instead of keeping a pointer from when the
// request was built. With no set, or a slot outside 0 to kRecordSlots - 1, nothing is marked.
void mark_sent(int32_t record_slot, size_t flag) {
  PlayerRecordSet* set = profile_store_get();
  if (!set || record_slot < 0 || record_slot >= kRecordSlots) return;
  set->records[size_t(record_slot)].set_u8(flag, 1);
}

}  // namespace

RecordFigures record_figures_front_end_user() {
  const int32_t user = request_services().active_user_index_get();
  PlayerRecordSet* set = profile_store_get();
  // No user controls the front end: there is no record to read.
  if (!set || user < 0 || user >= kRecordSlots) return {};
  // The figures are read from one copy of the record, made on the heap to keep it off the stack.
  auto snapshot = std::make_unique<PlayerRecord>(set->records[size_t(user)]);
  RecordFigures f;
  f.play_counter = snapshot->i32(rec::play_counter);
  // Sums the points of progress tables 0 to 9. The sum is unsigned, so an overflow wraps instead
  // of being undefined as it would be for int32_t.
  uint32_t points = 0;
  for (uint32_t t = 0; t < 10; ++t) points += progress_table_points(*snapshot, t);
  f.award_points = int32_t(points);
  f.balance = snapshot->i32(rec::credits);
  return f;
}

void request_1_mark_sent(int32_t record_slot) { mark_sent(record_slot, rec::request_1_done); }
void request_2_mark_sent(int32_t record_slot) { mark_sent(record_slot, rec::request_2_done); }

// Sends no parameters beyond the platform text. The slot is captured by value, so the completion
// can still use it after this function has returned.
void json_request_build_1(int32_t record_slot) {
  RequestHead head(1);
  head.submit([record_slot] { request_1_mark_sent(record_slot); });
}

// Same shape as builder 1, but its completion sets the second request's flag, so the two are
// tracked separately.
void json_request_build_2(int32_t record_slot) {
  RequestHead head(2);
  head.submit([record_slot] { request_2_mark_sent(record_slot); });
}

// The parameters are the platform text followed by the three figures. Without an active user the
// figures are still sent, as zeros.
void json_request_build_3() {
  RecordFigures f = record_figures_front_end_user();
  RequestHead head(3);
  add_figures(head, f);
  head.submit();
}

void json_request_build_4() {
  RecordFigures f = record_figures_front_end_user();
  RequestHead head(4);
  add_figures(head, f);
  head.submit();
}

// The parameters come out as platform, the three figures, screen, then method. A null screen name
// is written as an empty text.
void json_request_build_5(const char* screen_name) {
  static constexpr JsonText kMembers[] = {kKeyScreen, kKeyExitMethod};
  RecordFigures f = record_figures_front_end_user();
  RequestHead head(5);
  add_figures(head, f);
  members(head.params(), head.a(), kMembers, screen_name, kExitMethodText);
  head.submit();
}

// Only the action name varies; origin and category are fixed texts. The name is held by pointer
// until submit, and null is written as an empty text.
void json_request_build_6(const char* action_name) {
  static constexpr JsonText kMembers[] = {kKeyActionOrigin, kKeyActionCategory, kKeyAction};
  RecordFigures f = record_figures_front_end_user();
  RequestHead head(6);
  add_figures(head, f);
  members(head.params(), head.a(), kMembers, kActionOriginText, kActionCategoryText, action_name);
  head.submit();
}

// Both groups are sent even when empty; a zero amount only leaves out the list inside. With spent
// 500, received 0 and item_count 1, currencySpent holds one currency entry of 500, while
// productsReceived holds an items list and no currencies.
void json_request_build_7(const char* transaction_text, int32_t spent, int32_t received, int32_t item_count,
                          const char* item_kind_text, const char* item_name_text) {
  static constexpr JsonText kMembers[] = {kKeySpentGroup, kKeyReceivedGroup, kKeyTransactionName,
                                          kKeyTransactionType};
  RequestHead head(7);
  JsonAllocator& a = head.a();
  JsonValue spent_group(rapidjson::kObjectType);
  // Only zero is skipped; a negative amount would be sent as it is.
  if (spent != 0) {
    JsonValue currencies = currency_array(a, spent);
    add(spent_group, a, kKeyCurrencies, currencies);
  }
  JsonValue received_group(rapidjson::kObjectType);
  if (received != 0) {
    JsonValue currencies = currency_array(a, received);
    add(received_group, a, kKeyCurrencies, currencies);
  }
  // With a count of 0 the item's kind and name are not used at all.
  if (item_count != 0) {
    JsonValue items(rapidjson::kArrayType);
    JsonValue wrapper = item_wrapper(a, item_count, item_kind_text, item_name_text);
    items.PushBack(wrapper, a);
    add(received_group, a, kKeyItems, items);
  }
  // The groups are moved into the parameters here, so they must be complete by now; afterwards
  // both locals are null.
  members(head.params(), a, kMembers, spent_group, received_group, transaction_text, kTransactionTypeText);
  head.submit();
}

// Only the low byte of flag counts: 1 is sent as true, while 0x100 is sent as false. The figures
// are listed here instead of going through add_figures because they sit between other members.
void json_request_build_8(uint32_t flag, uint32_t start_word, const char* first_item_name,
                          const char* second_item_name) {
  static constexpr JsonText kMembers[] = {kKeyFlag,        kKeyLevelText, kKeyPlayCounter, kKeyAwardPoints,
                                          kKeyBalance,     kKeyFirstItem, kKeySecondItem};
  RecordFigures f = record_figures_front_end_user();
  RequestHead head(8);
  NumberText start = number_text(kStartWordFormat, unsigned(start_word));
  members(head.params(), head.a(), kMembers, Boolean{(flag & 0xFF) != 0}, start, f.play_counter, f.award_points,
          f.balance, first_item_name, second_item_name);
  head.submit();
}

// Two award values are sent: the award_points argument goes into the reward's stars item, while
// starTotal comes from the user's record. The reward is built from the inside out: items into
// group, group into reward, reward into the parameters.
void json_request_build_9(int32_t amount_earned, uint64_t score, int32_t result_word, int32_t award_points,
                          uint32_t flag, uint32_t entry_index) {
  static constexpr JsonText kMembers[] = {kKeyFlag,    kKeyLevelText, kKeyPlayCounter, kKeyAwardPoints,
                                          kKeyBalance, kKeyReward};
  static constexpr JsonText kRewardMembers[] = {kKeyRewardName, kKeyRewardProducts};
  RecordFigures f = record_figures_front_end_user();
  RequestHead head(9);
  JsonAllocator& a = head.a();
  // The index is printed as signed, so 0xFFFFFFFF appears as -1.
  NumberText entry = number_text(kEntryFormat, int(int32_t(entry_index)));

  JsonValue group(rapidjson::kObjectType);
  if (amount_earned != 0) {
    JsonValue currencies = currency_array(a, amount_earned);
    add(group, a, kKeyCurrencies, currencies);
  }
  JsonValue items(rapidjson::kArrayType);
  // The item carries the low 32 bits of the score as a JSON number: 4294967301 is sent as 5.
  // Builder 16 sends all 64 bits as text.
  JsonValue score_item = item_wrapper(a, Unsigned{uint32_t(score)}, kScoreItemType, kScoreItemName);
  JsonValue result_item = item_wrapper(a, result_word, kResultItemType, kResultItemName);
  JsonValue award_item = item_wrapper(a, award_points, kAwardItemType, kAwardItemName);
  // The list holds score, result and award in this order, and zero values are kept, unlike the
  // currency list above.
  items.PushBack(score_item, a);
  items.PushBack(result_item, a);
  items.PushBack(award_item, a);
  add(group, a, kKeyItems, items);
  JsonValue reward(rapidjson::kObjectType);
  members(reward, a, kRewardMembers, kRewardNameText, group);

  members(head.params(), a, kMembers, Boolean{(flag & 0xFF) != 0}, entry, f.play_counter, f.award_points,
          f.balance, reward);
  head.submit();
}

// The amount earned is a plain number directly in the parameters, sent even when 0, not a currency
// list as in builder 9. The score goes out as text, the result word as a number.
void json_request_build_10(uint32_t flag, uint32_t entry_index, int32_t amount_earned, uint32_t score_low,
                           int32_t result_word) {
  static constexpr JsonText kMembers[] = {kKeyFlag,    kKeyLevelText,      kKeyPlayCounter, kKeyAwardPoints,
                                          kKeyBalance, kKeyCurrencyAmount, kKeyScoreText,   kKeyResultWord};
  RecordFigures f = record_figures_front_end_user();
  RequestHead head(10);
  NumberText entry = number_text(kEntryFormat, int(int32_t(entry_index)));
  NumberText score = number_text(kScoreLowFormat, unsigned(score_low));
  members(head.params(), head.a(), kMembers, Boolean{(flag & 0xFF) != 0}, entry, f.play_counter, f.award_points,
          f.balance, amount_earned, score, result_word);
  head.submit();
}

// Builders 11 to 13 pass their own number on, and play_report uses it to select the event kind.
void json_request_build_11(const char* play_kind, const char* play_name, uint32_t mode_word) {
  play_report(11, play_kind, play_name, mode_word);
}
void json_request_build_12(const char* play_kind, const char* play_name, uint32_t mode_word) {
  play_report(12, play_kind, play_name, mode_word);
}
void json_request_build_13(const char* play_kind, const char* play_name, uint32_t mode_word) {
  play_report(13, play_kind, play_name, mode_word);
}

// Reads no record figures; both texts are written as given, with null as an empty text.
void json_request_build_14(const char* change_text, const char* item_name) {
  static constexpr JsonText kMembers[] = {kKeyItemChange, kKeyItemChanged};
  RequestHead head(14);
  members(head.params(), head.a(), kMembers, change_text, item_name);
  head.submit();
}

void json_request_build_15(const char* subject_text, int32_t new_value) {
  static constexpr JsonText kMembers[] = {kKeySubject, kKeyPreviousValue, kKeyNewValue, kKeySubjectAgain};
  RequestHead head(15);
  // The subtraction is unsigned because signed overflow would be undefined. A new value of 5 gives
  // 4 as the previous one.
  const int32_t previous = int32_t(uint32_t(new_value) - 1u);  // wraps at the smallest value
  members(head.params(), head.a(), kMembers, subject_text, previous, new_value, subject_text);
  head.submit();
}

void json_request_build_16(uint32_t entry_index, uint64_t score) {
  static constexpr JsonText kMembers[] = {kKeyScoreTable, kKeyLevelText, kKeyScoreText};
  RequestHead head(16);
  NumberText entry = number_text(kEntryFormat, int(int32_t(entry_index)));
  // The cast matches the %llu format whatever type uint64_t is on the platform; the longest value
  // has 20 digits and fits the buffer.
  NumberText score_text = number_text(kScoreFormat, static_cast<unsigned long long>(score));
  members(head.params(), head.a(), kMembers, kScoreTableText, entry, score_text);
  head.submit();
}

}  // namespace vantor
