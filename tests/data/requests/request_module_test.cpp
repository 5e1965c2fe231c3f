// The request module's services: keyed texts, handler slots, the reply
// reader and the one-line services.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/requests/request_module.h"
#include "support/request_doubles.h"

namespace vantor {
namespace {

// Left at its default, length means "measure the text". Any other value is stored as given, so a
// test can make the length shorter than the characters copied. At most sizeof k.text characters
// are copied, with no terminating NUL.
KeyText key(const char* text, uint32_t length = UINT32_MAX) {
  KeyText k;
  std::memcpy(k.text, text, std::min(std::strlen(text), sizeof k.text));
  k.length = length == UINT32_MAX ? uint32_t(std::strlen(text)) : length;
  return k;
}

TEST(KeyedTexts, KeysShareEntriesByHash) {
  keyed_text_clear();
  std::string out = "stale";
  KeyText a = key("Aa");
  KeyText b = key("BB");  // 'A'*31+'a' == 'B'*31+'B'
  // Both hash to 2112: 65 * 31 + 97 and 66 * 31 + 66. The checks below rest on this collision, so
  // the test stops here if it fails.
  ASSERT_EQ(key_text_hash(&a), key_text_hash(&b));
  keyed_text_set(&a, "first");
  keyed_text_get(&out, &b);
  EXPECT_EQ(out, "first");
  keyed_text_set(&b, "second");
  keyed_text_get(&out, &a);
  // The set through b replaced the text stored through a: the table tells keys apart by hash alone
  // and keeps one text per hash.
  EXPECT_EQ(out, "second");

  // Characters past the length, and past 128 whatever the length says, do
  // not count; a byte above 127 counts as negative.
  KeyText longer = key("Aa-ignored", 2);
  keyed_text_get(&out, &longer);
  EXPECT_EQ(out, "second");
  KeyText full = key(std::string(128, 'k').c_str());
  KeyText overlong = full;
  // Assigned directly, because passing this value to key() would ask it to measure the text
  // instead.
  overlong.length = 0xFFFFFFFFu;
  EXPECT_EQ(key_text_hash(&overlong), key_text_hash(&full));
  KeyText high = key("\xE9");
  // 0xE9 is 233 unsigned and -23 as a signed char, and the sum then wraps to 4294967273.
  EXPECT_EQ(key_text_hash(&high), uint32_t(-23));
  KeyText empty = key("");
  EXPECT_EQ(key_text_hash(&empty), 0u);

  // Setting texts one by one does not raise the loaded flag; only the explicit mark does, and a
  // clear lowers it again.
  EXPECT_EQ(keyed_texts_loaded(), 0);
  keyed_texts_mark_loaded();
  EXPECT_EQ(keyed_texts_loaded(), 1);
  keyed_text_clear();
  EXPECT_EQ(keyed_texts_loaded(), 0);
  // A miss overwrites the output with an empty string; out still held "second" from the earlier
  // lookup.
  keyed_text_get(&out, &a);
  EXPECT_EQ(out, "");
}

// A downloaded document of keyed texts: its text members fill the table;
// anything but one object leaves the table as it was.
TEST(KeyedTexts, ADocumentOfTextsFillsTheTable) {
  struct Case {
    const char* name;
    std::string document;
    bool read;
    const char* greeting;
  };
  const Case cases[] = {
      {"texts", R"({"greeting":"Hello","other":"x"})", true, "Hello"},
      {"other members passed over", R"({"greeting":7,"list":["a"]})", true, "before"},
      {"root not an object", R"(["greeting","Hello"])", false, "before"},
      {"not JSON", "{\"greeting\":", false, "before"},
      {"empty", "", false, "before"},
  };
  KeyText greeting = key("greeting");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keyed_text_clear();
    // A text set beforehand tells a table left alone from one that was emptied or refilled.
    keyed_text_set(&greeting, "before");
    EXPECT_EQ(keyed_texts_document_read(c.document.data(), uint32_t(c.document.size())), c.read);
    // The flag follows the return value, not the number of texts stored: an object with no text
    // members still counts as loaded.
    EXPECT_EQ(keyed_texts_loaded(), c.read ? 1 : 0);
    std::string out;
    keyed_text_get(&out, &greeting);
    EXPECT_EQ(out, c.greeting);
  }
  keyed_text_clear();
}

// Both handlers write to one shared log, so it shows the order across slots. The log is borrowed
// and must outlive them.
class RecordingHandler : public RequestHandler {
 public:
  RecordingHandler(std::vector<std::string>* log, const char* name) : log_(log), name_(name) {}
  void handler_operation_a(int32_t v) override { log_->push_back(name_ + "A" + std::to_string(v)); }
  void handler_operation_b(int32_t v) override { log_->push_back(name_ + "B" + std::to_string(v)); }

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

TEST(HandlerSlots, NotifyOrder) {
  std::vector<std::string> log;
  RecordingHandler first(&log, "1"), second(&log, "2");
  handler_slot_second_set(nullptr);
  handler_slot_first_set(nullptr);
  // With both slots null, a notification is simply passed over.
  handlers_notify_a(0);
  handlers_notify_b(0);
  EXPECT_TRUE(log.empty());
  handler_slot_second_set(&second);
  handler_slot_first_set(&first);
  handlers_notify_a(1);
  handlers_notify_b(2);
  handlers_notify_c(3);
  // The second slot is called before the first. Notify b reaches the second slot's operation b but
  // the first slot's operation a, and notify c reaches only the first slot's operation a.
  EXPECT_EQ(log, (std::vector<std::string>{"2A1", "1A1", "2B2", "1A2", "1A3"}));
  // The handlers live on this test's stack, so the slots are emptied before they go away.
  handler_slot_second_set(nullptr);
  handler_slot_first_set(nullptr);
}

TEST(ReplyReader, ReadsOnlyAWellFormedReplyWithinItsLength) {
  struct Case {
    std::string text;
    int32_t length;
    int32_t want;  // 77 = untouched
  };
  const std::string good = R"({"result":1,"code":200,"value":-12})";
  const std::vector<Case> cases = {
      {good, int32_t(good.size()), -12},
      {good, int32_t(good.size()) - 1, 77},  // cut short
      {good + "garbage", int32_t(good.size()), -12},
      {good, 0, 77},
      {good, -5, 77},
      {R"({"code":200,"value":5})", 22, 77},
      {R"({"result":0,"code":"200","value":5})", 36, 77},
      {R"({"result":0,"code":2.5,"value":5})", 34, 5},  // any number will do
      {R"({"result":0,"code":1,"value":"5"})", 34, 77},
      {R"({"result":0,"code":1,"value":5.5})", 34, 77},
      {R"({"result":0,"code":1,"value":4294967295})", 41, 77},
      {R"({"result":0,"code":1})", 21, 77},
      {R"([{"result":0,"code":1,"value":3}])", 34, 77},
      {"not json", 8, 77},
  };
  for (const Case& c : cases) {
    // Set afresh for each case, so a value read by one cannot pass for another's.
    int32_t out = 77;
    reply_int_read(&out, c.text.c_str(), c.length);
    EXPECT_EQ(out, c.want) << c.text << " " << c.length;
  }
  int32_t out = 77;
  reply_int_read(&out, nullptr, 10);
  EXPECT_EQ(out, 77);
  // The text need not end in a NUL: nothing past the length is read.
  const char unterminated[] = {'{', '"', 'r', 'e', 's', 'u', 'l', 't', '"', ':', '1', '}'};
  // These 12 bytes are a complete object, but it has no code or value, so out keeps its 77.
  reply_int_read(&out, unterminated, int32_t(sizeof unterminated));
  EXPECT_EQ(out, 77);
}

TEST(RequestModule, OneLineServices) {
  test::TestRequestServices services;
  EXPECT_TRUE(user_signed_in(0));   // online
  EXPECT_TRUE(user_signed_in(1));   // local
  EXPECT_FALSE(user_signed_in(2));  // none
  EXPECT_FALSE(user_signed_in(3));  // level 1 is not signed in
  EXPECT_FALSE(user_signed_in(-1));
  EXPECT_EQ(constant_two(), 2);

  request_service_step();
  request_service_step();
  EXPECT_EQ(services.session_steps, 2);
  std::vector<uint8_t> contents = {1, 2, 3};
  session_buffer_submit(contents, 9);
  EXPECT_TRUE(contents.empty());
  // Zero capacity shows that the storage itself left the caller's vector; a plain clear() would
  // usually keep it.
  EXPECT_EQ(contents.capacity(), 0u);
  ASSERT_EQ(services.submitted.size(), 1u);
  EXPECT_EQ(services.submitted[0].first, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(services.submitted[0].second, 9u);

  uint8_t enabled = 0;
  online_enable_set(&enabled, 1, 4);
  online_enable_set(&enabled, 2, 5);  // already on: no new enumeration
  online_enable_set(&enabled, 0, 6);
  online_enable_set(&enabled, 1, 7);
  EXPECT_EQ(enabled, 1);
  // Only a change from off to on enumerates, with the last argument of that call: 4 at first, then
  // 7 after the switch-off. The calls with 5 and 6 add nothing.
  EXPECT_EQ(services.enumerations, (std::vector<uint32_t>{4, 7}));
}

}  // namespace
}  // namespace vantor
