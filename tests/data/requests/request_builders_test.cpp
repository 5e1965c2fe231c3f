// The sixteen request builders: every body byte for byte, its shape (key
// lengths and value kinds in order), and the figures of the front-end user.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "data/requests/json_requests.h"
#include "data/records/player_record.h"
#include "data/records/profile_store.h"
#include "data/records/progress_tables.h"
#include "data/requests/request_values.h"
#include "platform/system/service_registry.h"
#include "support/request_doubles.h"

namespace vantor {
namespace {

using test::JsonNode;
using test::JsonReader;

// A compact picture of a value: objects as {<key length><value>...}, arrays
// as [...], s string, i signed number, u number above the 32-bit signed
// range, b boolean.
std::string shape(const JsonNode& n) {
  // Keys go in by length and not by text, in the order they were read, so {"platform":"desktop"}
  // becomes {8s}. Arrays and objects recurse.
  switch (n.kind) {
    case JsonNode::String: return "s";
    case JsonNode::Bool: return "b";
    // Ranges decide the letter: 4294967295 gives u, while 2147483647 and every negative number
    // give i. The sign is looked at first, and stoll expects a whole number that fits 64 bits.
    case JsonNode::Number: return (n.text[0] != '-' && std::stoll(n.text) > INT32_MAX) ? "u" : "i";
    case JsonNode::Null: return "n";
    case JsonNode::Array: {
      std::string s = "[";
      for (auto& e : n.elements) s += shape(e);
      return s + "]";
    }
    case JsonNode::Object: {
      std::string s = "{";
      for (auto& m : n.members) s += std::to_string(m.first.size()) + shape(m.second);
      return s + "}";
    }
  }
  // Reached only by a kind outside the cases above; it keeps the function from ending without a
  // value.
  return "?";
}

// The builders take no record: they ask the services for the active front-end user and the profile
// store for that user's record, then queue a body as a main job. SetUp therefore registers this
// set and empties the global job queue. TearDown does the same in reverse, so that no later test
// finds a pointer to a destroyed set or a leftover job.
class Builders : public ::testing::Test {
 protected:
  void SetUp() override {
    test::clear_main_jobs();
    if (!service_registry) service_registry_create();
    record_set_construct(set);
    PlayerRecord& r = set.records[0];
    r.set_i32(rec::play_counter, 12);
    r.set_i32(rec::credits, -5);
    // 3 + 2 + 1: an entry counts only its highest award.
    progress_flags_set_tier1(progress_entry_get(r, 0, 0).data() + pent::flags);
    // Tier2 and tier3 on the same entry still add 2 and not 3, which is what keeps the total at 6.
    progress_flags_set_tier2(progress_entry_get(r, 1, 2).data() + pent::flags);
    progress_flags_set_tier3(progress_entry_get(r, 1, 2).data() + pent::flags);
    progress_flags_set_tier3(progress_entry_get(r, 4, 59).data() + pent::flags);
    // A different counter in the next record: a builder that read the wrong user's record would
    // report 99 instead of 12.
    set.records[1].set_i32(rec::play_counter, 99);
    profile_store_register(&set);
  }
  void TearDown() override {
    profile_store_register(nullptr);
    test::clear_main_jobs();
  }

  // The one body a call queued.
  std::string body_of(const std::function<void()>& call) {
    // Emptying the queue first means that the count of one below speaks for this call alone.
    test::clear_main_jobs();
    call();
    std::vector<std::string> bodies = test::queued_bodies();
    // EXPECT and not ASSERT, since ASSERT returns without a value and can't stand in a function
    // that returns a string. The empty string then stands in for a missing body.
    EXPECT_EQ(bodies.size(), 1u);
    return bodies.empty() ? std::string() : bodies.front();
  }

  test::TestRequestServices services;
  PlayerRecordSet set;
};

// The text every request opens with, for the default time 1700000000, which is 2023-11-14 22:13:20
// UTC. It stops inside eventParams with two objects still open, so each expected body has to end
// with the closing "}}".
std::string head(const char* kind, const std::string& name = "Ann") {
  return std::string("{\"eventName\":\"") + kind + "\",\"player\":\"" + name +
         "\",\"sessionId\":\"Ann-1700000000\",\"eventTimestamp\":\"2023-11-14T22:13:20.000\","
         "\"eventParams\":{\"platform\":\"desktop\"";
}
// These are the figures SetUp stored for user 0: 12 plays, 3 + 2 + 1 = 6 award points and -5
// credits. They start with a comma because they always follow another parameter.
const std::string kFigures = ",\"playCount\":12,\"starTotal\":6,\"wallet\":-5";
// The shape of kFigures: two keys of nine letters and one of six, each with a signed number. A
// change to one of the two constants needs the same change in the other.
const std::string kFigureShape = "9i9i6i";
// One list element without the brackets; the cases add those around it. kCurrencyShape below does
// include them.
std::string currency(int amount) {
  return "{\"virtualCurrency\":{\"virtualCurrencyName\":\"coins\",\"virtualCurrencyAmount\":" +
         std::to_string(amount) + ",\"virtualCurrencyType\":\"grind\"}}";
}
const std::string kCurrencyShape = "[{15{19s21i19s}}]";
// The amount comes as text so that one helper can write both -3 and 4294967295, which doesn't fit
// an int.
std::string item(const std::string& amount, const char* type, const char* name) {
  return "{\"item\":{\"itemAmount\":" + amount + ",\"itemType\":\"" + type + "\",\"itemName\":\"" + name + "\"}}";
}

// Each builder is called with fixed arguments and checked twice: the body must match byte for
// byte, and the shape of the parsed body must match too. The second check also shows that the text
// reads back as JSON with the nesting and number ranges meant.
TEST_F(Builders, EveryBodyByteForByteWithItsShape) {
  struct Case {
    const char* name;
    // The call is kept as a function because it must run inside body_of, after the queue has been
    // emptied.
    std::function<void()> call;
    // The full text, with key order included, so moving a parameter in a builder breaks the
    // comparison even though the JSON would mean the same.
    std::string body;
    std::string params_shape;  // after the platform text
  };
  // The edge cases sit in the arguments. Request 7 leaves out a currency list whose amount is 0
  // but keeps negative amounts. Request 8 reads the low byte of its flag, so 0x101 is true and
  // 0x100 is false. Request 9 cuts the score to 32 bits: 0x1FFFFFFFF becomes 4294967295. For
  // request 10 the cast at the call has already made 0x100000000 into 0, whereas request 16 writes
  // all 4294967296. Request 15 derives the old level as new minus 1, which wraps from INT32_MIN to
  // 2147483647.
  const std::vector<Case> cases = {
      {"1 record load", [] { json_request_build_1(0); }, head("installEvent") + "}}", ""},
      {"2 record load", [] { json_request_build_2(0); }, head("firstPlay") + "}}", ""},
      {"3 record load", [] { json_request_build_3(); }, head("profileLoad") + kFigures + "}}", kFigureShape},
      {"4 teardown", [] { json_request_build_4(); }, head("gameClose") + kFigures + "}}", kFigureShape},
      {"5 screen exit", [] { json_request_build_5("options"); },
       head("backOut") + kFigures + ",\"screen\":\"options\",\"method\":\"close\"}}", kFigureShape + "6s6s"},
      {"5 empty screen name", [] { json_request_build_5(""); },
       head("backOut") + kFigures + ",\"screen\":\"\",\"method\":\"close\"}}", kFigureShape + "6s6s"},
      {"6 action", [] { json_request_build_6(action_name_get(39)); },
       head("menuSelection") + kFigures + ",\"origin\":\"menuUI\",\"category\":\"input\",\"action\":\"ACTION_39\"}}",
       kFigureShape + "6s8s6s"},
      {"6 unknown action", [] { json_request_build_6(action_name_get(40)); },
       head("menuSelection") + kFigures +
           ",\"origin\":\"menuUI\",\"category\":\"input\",\"action\":\"ACTION_NONE\"}}",
       kFigureShape + "6s8s6s"},
      {"7 purchase", [] { json_request_build_7("PURCHASE", 150, 0, 1, "ITEM", enum_name_b(1)); },
       head("transaction") + ",\"currencySpent\":{\"virtualCurrencies\":[" + currency(150) +
           "]},\"productsReceived\":{\"items\":[" + item("1", "ITEM", "UPGRADE_B") +
           "]},\"transactionName\":\"PURCHASE\",\"transactionType\":\"purchase\"}}",
       "13{17" + kCurrencyShape + "}16{5[{4{10i8s8s}}]}15s15s"},
      {"7 earning", [] { json_request_build_7("CREDITS_EARNED", 0, 40, 0, nullptr, nullptr); },
       head("transaction") + ",\"currencySpent\":{},\"productsReceived\":{\"virtualCurrencies\":[" + currency(40) +
           "]},\"transactionName\":\"CREDITS_EARNED\",\"transactionType\":\"purchase\"}}",
       "13{}16{17" + kCurrencyShape + "}15s15s"},
      {"7 nothing", [] { json_request_build_7("", 0, 0, 0, nullptr, nullptr); },
       head("transaction") +
           ",\"currencySpent\":{},\"productsReceived\":{},\"transactionName\":\"\",\"transactionType\":\"purchase\"}}",
       "13{}16{}15s15s"},
      {"7 received and items, negative", [] { json_request_build_7("GIFT", -2, 3, -1, "K", "N"); },
       head("transaction") + ",\"currencySpent\":{\"virtualCurrencies\":[" + currency(-2) +
           "]},\"productsReceived\":{\"virtualCurrencies\":[" + currency(3) + "],\"items\":[" + item("-1", "K", "N") +
           "]},\"transactionName\":\"GIFT\",\"transactionType\":\"purchase\"}}",
       "13{17" + kCurrencyShape + "}16{17" + kCurrencyShape + "5[{4{10i8s8s}}]}15s15s"},
      {"8 play start", [] { json_request_build_8(0, 7, enum_name_a(2), enum_name_b(uint32_t(-1))); },
       head("playStartStats") + ",\"isTutorial\":false,\"missionName\":\"7\"" + kFigures +
           ",\"mainItem\":\"ENTRY_C\",\"addons\":\"NONE\"}}",
       "10b11s" + kFigureShape + "8s6s"},
      {"8 flag low byte", [] { json_request_build_8(0x101, 0, "", ""); },
       head("playStartStats") + ",\"isTutorial\":true,\"missionName\":\"0\"" + kFigures +
           ",\"mainItem\":\"\",\"addons\":\"\"}}",
       "10b11s" + kFigureShape + "8s6s"},
      {"8 flag high byte only", [] { json_request_build_8(0x100, 0, "", ""); },
       head("playStartStats") + ",\"isTutorial\":false,\"missionName\":\"0\"" + kFigures +
           ",\"mainItem\":\"\",\"addons\":\"\"}}",
       "10b11s" + kFigureShape + "8s6s"},
      {"9 cleared with currency", [] { json_request_build_9(25, 0x1FFFFFFFFull, -3, 3, 0, 4); },
       head("missionCompleted") + ",\"isTutorial\":false,\"missionName\":\"4\"" + kFigures +
           ",\"reward\":{\"rewardName\":\"victory\",\"rewardProducts\":{\"virtualCurrencies\":[" + currency(25) +
           "],\"items\":[" + item("4294967295", "scoreValue", "score") + "," +
           item("-3", "resultIndicator", "resultWord") + "," + item("3", "awardValue", "stars") + "]}}}}",
       "10b11s" + kFigureShape + "6{10s14{17" + kCurrencyShape + "5[{4{10u8s8s}}{4{10i8s8s}}{4{10i8s8s}}]}}"},
      {"9 cleared without currency", [] { json_request_build_9(0, 0, 0, 0, 1, 0); },
       head("missionCompleted") + ",\"isTutorial\":true,\"missionName\":\"0\"" + kFigures +
           ",\"reward\":{\"rewardName\":\"victory\",\"rewardProducts\":{\"items\":[" +
           item("0", "scoreValue", "score") + "," + item("0", "resultIndicator", "resultWord") + "," +
           item("0", "awardValue", "stars") + "]}}}}",
       "10b11s" + kFigureShape + "6{10s14{5[{4{10i8s8s}}{4{10i8s8s}}{4{10i8s8s}}]}}"},
      {"10 not cleared, score cut", [] { json_request_build_10(0, 4, -25, uint32_t(0x100000000ull), -1); },
       head("missionFailed") + ",\"isTutorial\":false,\"missionName\":\"4\"" + kFigures +
           ",\"virtualCurrencyAmount\":-25,\"runScore\":\"0\",\"resultWord\":-1}}",
       "10b11s" + kFigureShape + "21i8s10i"},
      {"11 play start", [] { json_request_build_11(enum_name_c(3), "Dunes", 0); },
       head("missionStart") +
           ",\"matchType\":\"PLAY_03\",\"matchName\":\"Dunes\",\"mapName\":\"Dunes\",\"matchMode\":\"0\","
           "\"client\":\"desktopGame\"}}",
       "9s9s7s9s6s"},
      {"12 won", [] { json_request_build_12(enum_name_c(18), "", 1); },
       head("matchWon") +
           ",\"matchType\":\"PLAY_NONE\",\"matchName\":\"\",\"mapName\":\"\",\"matchMode\":\"1\","
           "\"client\":\"desktopGame\"}}",
       "9s9s7s9s6s"},
      {"13 lost", [] { json_request_build_13(enum_name_c(17), "Reef", 2); },
       head("matchLost") +
           ",\"matchType\":\"PLAY_17\",\"matchName\":\"Reef\",\"mapName\":\"Reef\",\"matchMode\":\"2\","
           "\"client\":\"desktopGame\"}}",
       "9s9s7s9s6s"},
      {"14 item state", [] { json_request_build_14("PROFILE_ANNOUNCED", enum_name_a(1)); },
       head("itemStateChange") + ",\"stateChange\":\"PROFILE_ANNOUNCED\",\"itemChanged\":\"ENTRY_B\"}}", "11s11s"},
      {"15 level up", [] { json_request_build_15("UPGRADE_C", 1); },
       head("levelIncrease") +
           ",\"counterId\":\"UPGRADE_C\",\"levelBeforeChange\":0,\"newLevelValue\":1,\"counter\":\"UPGRADE_C\"}}",
       "9s17i13i7s"},
      {"15 wraps", [] { json_request_build_15("X", INT32_MIN); },
       head("levelIncrease") +
           ",\"counterId\":\"X\",\"levelBeforeChange\":2147483647,\"newLevelValue\":-2147483648,\"counter\":\"X\"}}",
       "9s17i13i7s"},
      {"16 whole score", [] { json_request_build_16(4, 0x100000000ull); },
       head("scored") + ",\"scoreTable\":\"levelScores\",\"missionName\":\"4\",\"runScore\":\"4294967296\"}}",
       "10s11s8s"},
  };
  for (const Case& c : cases) {
    // Names the case in every failure message, as all of them share the same two expectations.
    SCOPED_TRACE(c.name);
    const std::string body = body_of(c.call);
    EXPECT_EQ(body, c.body);
    JsonNode root = JsonReader::read(body);
    // The fixed part is the common opening: eventName, player, sessionId and eventTimestamp as
    // strings, then eventParams, which begins with the platform. Each case supplies only what
    // comes after that.
    EXPECT_EQ(shape(root), "{9s6s9s14s11{8s" + c.params_shape + "}}");
  }
}

TEST_F(Builders, NamesAreEscapedAndFiguresFollowTheFrontEndUser) {
  // The active user picks both the player name and the record the figures come from. User 2 must
  // be the first to ask for a session text in this test; one kept from an earlier test would still
  // begin with Ann.
  services.active_user = 2;
  set.records[2].set_i32(rec::play_counter, -1);
  const std::string body = body_of([] { json_request_build_3(); });
  JsonNode root = JsonReader::read(body);
  // The raw body must hold the quotes escaped, and the parsed value on the next line must have
  // them back unescaped.
  EXPECT_NE(body.find("\"player\":\"Cy \\\"Q\\\"\""), std::string::npos) << body;
  EXPECT_EQ(root["player"].text, "Cy \"Q\"");
  // The session text is the first call's, whoever asks later.
  EXPECT_EQ(root["sessionId"].text, "Cy \"Q\"-1700000000");
  // The counter is written as a signed number, so -1 stays -1.
  EXPECT_EQ(root["eventParams"]["playCount"].text, "-1");
  EXPECT_EQ(root["eventParams"]["starTotal"].text, "0");

  // This name ends in a backslash. Left unescaped, it would swallow the closing quote and the body
  // would no longer parse.
  services.active_user = 3;
  root = JsonReader::read(body_of([] { json_request_build_4(); }));
  EXPECT_EQ(root["player"].text, "Dee\\");
  EXPECT_EQ(root["sessionId"].text, "Cy \"Q\"-1700000000");
}

TEST_F(Builders, NoFrontEndUserReportsZeroFigures) {
  // The set holds records 0 to 3, so -1 and 4 lie just outside on either side. A body is still
  // queued for such a user, with zeros for the figures.
  for (int32_t user : {-1, 4, INT32_MIN}) {
    services.active_user = user;
    // The plus sign turns each lambda into a plain function pointer. Without it the four would
    // have different types and the braced list could not be deduced.
    for (auto call : {+[] { json_request_build_3(); }, +[] { json_request_build_5("s"); },
                      +[] { json_request_build_8(0, 1, "a", "b"); }, +[] { json_request_build_10(0, 1, 2, 3, 4); }}) {
      JsonNode root = JsonReader::read(body_of(call));
      EXPECT_EQ(root["eventParams"]["playCount"].text, "0") << user;
      EXPECT_EQ(root["eventParams"]["starTotal"].text, "0");
      EXPECT_EQ(root["eventParams"]["wallet"].text, "0");
    }
  }
  // User 0 is valid again and the set still holds 12 plays, but with nothing registered in the
  // store the figures are 0 as well.
  profile_store_register(nullptr);
  services.active_user = 0;
  EXPECT_EQ(record_figures_front_end_user().play_counter, 0);
}

TEST_F(Builders, FiguresAreThoseAtTheCallNotAtTheSend) {
  // This text is taken from the queue before the credits change. The second call must read the
  // record afresh and report 1000; unlike the session text, the figures are not kept from the
  // first call.
  const std::string before = body_of([] { json_request_build_3(); });
  set.records[0].set_i32(rec::credits, 1000);
  const std::string after = body_of([] { json_request_build_3(); });
  EXPECT_NE(before, after);
  EXPECT_EQ(JsonReader::read(after)["eventParams"]["wallet"].text, "1000");
}

TEST(RequestValues, DateTimeIsUtcWithSevenFields) {
  test::TestRequestServices services;
  char text[64];
  struct Case {
    int64_t now;
    const char* want;
  };
  // The last time is one second before 1 March 2000, which checks the leap day of a century year.
  // The time is in whole seconds, so the milliseconds are 000 in each case.
  for (Case c : {Case{0, "1970-01-01T00:00:00.000"}, Case{1'700'000'000, "2023-11-14T22:13:20.000"},
                 Case{951'868'799, "2000-02-29T23:59:59.000"}}) {
    services.now = c.now;
    date_time_text_format(text, sizeof text);
    EXPECT_STREQ(text, c.want);
  }
  // No calendar date for this time: the text is empty.
  services.now = INT64_MAX;
  // The fill leaves no terminator in the buffer, so the empty string below can only come from the
  // function writing one itself.
  std::memset(text, 'x', sizeof text);
  date_time_text_format(text, sizeof text);
  EXPECT_STREQ(text, "");
}

TEST(RequestValues, NameLookupsAndTheirDefaults) {
  struct Case {
    // The four lookups share one signature, which lets a single loop check them all.
    const char* (*lookup)(uint32_t);
    uint32_t last;
    const char* last_text;
    const char* fallback;
  };
  // Each case gives the last valid index, its text, and the text for anything beyond. The fallback
  // differs by table: NONE for the first two, but PLAY_NONE and ACTION_NONE for the others.
  for (Case c : {Case{enum_name_a, 5, "ENTRY_F", "NONE"}, Case{enum_name_b, 5, "UPGRADE_F", "NONE"},
                 Case{enum_name_c, 17, "PLAY_17", "PLAY_NONE"}, Case{action_name_get, 39, "ACTION_39", "ACTION_NONE"}}) {
    EXPECT_STREQ(c.lookup(c.last), c.last_text);
    // The index is unsigned, so a -1 from a caller arrives as 4294967295 and the upper bound alone
    // catches it.
    for (uint32_t outside : {c.last + 1, 4294967295u, uint32_t(-1)}) EXPECT_STREQ(c.lookup(outside), c.fallback);
  }
}

}  // namespace
}  // namespace vantor
