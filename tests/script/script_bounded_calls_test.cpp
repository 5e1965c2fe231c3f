// The library calls a play's script makes whose work in C the run's budget
// bounds. The string library's pattern functions are the host's own: they
// answer what Lua 5.1's own answer (results, captures, positions, errors),
// over a table of patterns and a run of generated ones, compared with a
// plain Lua state's library; a match that takes without end, a pattern
// nested too deep, a sort and a repetition of nothing stay within the run.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "script/constants.h"
#include "script_fixture.h"
#include "support/log_capture.h"

namespace vantor {
namespace {

namespace sk = script_constants;

// Every answer of the four functions for one subject and pattern, as text.
constexpr const char kProbe[] = R"(
local function show(...)
  local out = {}
  for i = 1, select('#', ...) do out[i] = type((select(i, ...))) .. ':' .. tostring((select(i, ...))) end
  return table.concat(out, ',')
end
local function each(f, ...)
  local r = {pcall(f, ...)}
  return show(unpack(r, 1, table.maxn(r)))
end
function probe(s, p, init)
  local out = {}
  out[#out + 1] = each(string.find, s, p, init)
  out[#out + 1] = each(string.find, s, p, init, true)
  out[#out + 1] = each(string.match, s, p, init)
  out[#out + 1] = each(function()
    local got = {}
    for a, b in string.gmatch(s, p) do got[#got + 1] = tostring(a) .. '|' .. tostring(b) end
    return table.concat(got, ';')
  end)
  out[#out + 1] = each(string.gsub, s, p, '<%0%1>')
  out[#out + 1] = each(string.gsub, s, p, '%%')
  out[#out + 1] = each(string.gsub, s, p, function(a, b) if a == 'a' then return false end return b end)
  out[#out + 1] = each(string.gsub, s, p, {a = 'A', b = 7}, 2)
  out[#out + 1] = each(string.gsub, s, p, {a = true})
  out[#out + 1] = each(function() return s:find(p) end)
  return table.concat(out, '\n')
end
)";

class BoundedCallsTest : public test::ScriptContextTest {
 protected:
  void SetUp() override {
    test::ScriptContextTest::SetUp();
    plain = luaL_newstate();
    luaL_openlibs(plain);
    for (lua_State* s : {L(), plain}) ASSERT_EQ(luaL_dostring(s, kProbe), 0) << lua_tostring(s, -1);
  }
  void TearDown() override {
    lua_close(plain);
    test::ScriptContextTest::TearDown();
  }

  static std::string probe(lua_State* s, const std::string& subject, const std::string& pattern, int init) {
    lua_getglobal(s, "probe");
    lua_pushlstring(s, subject.data(), subject.size());
    lua_pushlstring(s, pattern.data(), pattern.size());
    lua_pushinteger(s, init);
    std::string out = lua_pcall(s, 3, 1, 0) == 0 ? "" : "probe failed: ";
    out += lua_tostring(s, -1);
    lua_settop(s, 0);
    return out;
  }
  void expect_same(const std::string& subject, const std::string& pattern, int init) {
    EXPECT_EQ(probe(L(), subject, pattern, init), probe(plain, subject, pattern, init))
        << "subject '" << subject << "' pattern '" << pattern << "' from " << init;
  }

  lua_State* plain = nullptr;
};

TEST_F(BoundedCallsTest, ThePatternFunctionsAnswerAsLuasOwn) {
  const struct {
    const char* subject;
    const char* pattern;
  } cases[] = {
      {"hello world", "o"},
      {"hello world", "(o)(r)"},
      {"hello world", "^(h)(.-)o"},
      {"hello world", "l+"},
      {"hello world", "l*"},
      {"hello world", "x*"},
      {"hello world", "o?w"},
      {"hello world", "%a+"},
      {"hello world", "%A+"},
      {"key = value, other = 12", "(%w+)%s*=%s*(%w+)"},
      {"  trim me  ", "^%s*(.-)%s*$"},
      {"THE (quick) fox", "%((%a+)%)"},
      {"f(a(b)c)d", "%b()"},
      {"f(a(b)c", "%b()"},
      {"THE (quick) fox", "%f[%a]%a+"},
      {"THE (quick) fox", "%f[%A]"},
      {"abcabc", "(abc)%1"},
      {"abcab", "(abc)%1"},
      {"aaa", "()a()"},
      {"aaa", "()"},
      {"a.b-c", "[%.%-]"},
      {"a]b", "[]]"},
      {"a^b", "[a^]+"},
      {"abc", "[^b]+"},
      {"a-z", "[a-]"},
      {"x$y", "$y"},
      {"end$", "d$"},
      {"end", "d$"},
      {"abc", "^b"},
      {"", ""},
      {"", ".*"},
      {"abc", ""},
      {"ab\0cd", "b%zc"},
      {"ab\0cd", "[%z]"},
      {"12 34 56", "%d+"},
      {"aXbXc", "%u"},
      {"tab\there", "%c"},
      {"x=1,y=2", "(%w)=(%w)"},
      // Errors, with Lua's own messages.
      {"abc", "%"},
      {"abc", "[a"},
      {"abc", "[a%"},
      {"abc", "(a"},
      {"abc", "a)"},
      {"abc", "%b"},
      {"abc", "%ba"},
      {"abc", "%f"},
      {"abc", "%fa"},
      {"abc", "(a)%2"},
      {"abc", "%1"},
      {"abc", "(a%1)"},
      {"abc", "%0"},
      {"a", "((((((((((((((((((((((((((((((((((a))))))))))))))))))))))))))))))))))"},
  };
  for (const auto& c : cases)
    for (int init : {1, 2, -2, 0, 100}) expect_same(c.subject, c.pattern, init);
  // A subject with a zero byte inside, and one that is a number.
  expect_same(std::string("ab\0ab", 5), "b", 1);
  expect_same(std::string("ab\0ab", 5), std::string("\0a", 2), 1);
  EXPECT_EQ(eval("select(2, string.gsub(12345, 3, 'x'))"), "1");
}

TEST_F(BoundedCallsTest, GeneratedPatternsAnswerAsLuasOwn) {
  // Small subjects and patterns of every item kind: no generated match can
  // take long, so Lua's own matcher stands as the reference.
  const std::vector<std::string> items = {"a", "b", ".", "%a", "%d", "%s", "[ab]", "[^a]", "[a-c]", "(", ")", "()",
                                          "%1", "%b()", "%f[%a]", "^", "$", "%", "[", "x"};
  const char* quantifiers[] = {"", "", "", "*", "+", "-", "?"};
  const char subject_bytes[] = "ab 1(c)";
  std::mt19937 random(149);
  for (int i = 0; i < 3000; ++i) {
    std::string pattern, subject;
    const int n = 1 + int(random() % 5);
    for (int k = 0; k < n; ++k) pattern += items[random() % items.size()] + quantifiers[random() % 7];
    const int m = int(random() % 9);
    for (int k = 0; k < m; ++k) subject += subject_bytes[random() % (sizeof subject_bytes - 1)];
    expect_same(subject, pattern, int(random() % 4) - 1);
    if (HasFailure()) break;
  }
}

// The calls on a play's thread, under its budget: a stop by the budget is
// not the script's to catch (its thread ends, logged); any other error is.
TEST_F(BoundedCallsTest, EachCallStaysWithinTheRun) {
  LogCapture log;
  const struct {
    const char* name;
    const char* code;
    const char* message;  // null: the call finishes
  } cases[] = {
      {"backtracking find", "return string.find(string.rep('a', 200), string.rep('a-', 10) .. 'b')", "ran too long"},
      {"backtracking match", "return ('a'):rep(200):match(('a*'):rep(10) .. 'b')", "ran too long"},
      {"backtracking gsub", "return string.gsub(string.rep('a', 200), string.rep('a?', 20) .. 'b', '')",
       "ran too long"},
      {"backtracking gmatch", "for x in string.gmatch(string.rep('a', 300), string.rep('a-', 8) .. 'b') do end",
       "ran too long"},
      {"nested too deep", "return string.find(string.rep('a', 500), string.rep('a?', 500))", "pattern too complex"},
      {"a long plain find", "return string.find(string.rep('a', 1000000), string.rep('a', 500000) .. 'b', 1, true)",
       nullptr},
      {"a long text through gsub", "return #string.gsub(string.rep('ab', 200000), 'b', 'c')", nullptr},
      {"nothing repeated", "return string.rep('', 2147483647) .. string.rep('x', -5)", nullptr},
      {"a sort past the budget", "local t = {} for i = 1, 150000 do t[i] = (i * 7919) % 150000 end table.sort(t)",
       "ran too long"},
      {"a sort within it", "local t = {5, 3, 9} table.sort(t) table.sort(t, function(a, b) return a > b end) "
                           "return table.concat(t, ',')",
       nullptr},
      {"an order function that fails", "table.sort({3, 2, 1}, function(a, b) error('cannot order') end)",
       "cannot order"},
      {"an order function that loops", "table.sort({3, 2, 1}, function(a, b) while true do end end)",
       "ran too long"},
      {"an inconsistent order", "local t = {} for i = 1, 100 do t[i] = i end table.sort(t, function() return true end)",
       "invalid order function for sorting"},
      {"values that do not compare", "table.sort({1, 'x', {}})", "attempt to compare"},
      {"a sort caught and tried again", "while true do pcall(table.sort, {3, 2, 1}, function() while true do end end) end",
       "ran too long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(run(std::string("function subject() ") + c.code + " end"), "");
    // Named by the case: the log tells each failure once.
    ASSERT_EQ(run(std::string("-- ") + c.name + "\nfunction runner() ok, message = pcall(subject) end"), "");
    ASSERT_TRUE(script_host_start_global(context.host, "runner"));
    script_host_step_threads(context.host, 1.0f / 60.0f);
    const std::string logged = log.take();
    if (c.message == nullptr) {
      EXPECT_EQ(eval("ok"), "true") << eval("message");
    } else if (std::string(c.message) == sk::kRanTooLong) {
      EXPECT_EQ(eval("ok"), "nil");
      EXPECT_NE(logged.find("ran too long"), std::string::npos) << logged;
    } else {
      EXPECT_EQ(eval("ok"), "false");
      EXPECT_NE(eval("message").find(c.message), std::string::npos) << eval("message");
    }
    EXPECT_TRUE(pool()->active.empty());
    ASSERT_EQ(run("ok, message = nil, nil"), "");
  }
}

}  // namespace
}  // namespace vantor
