#include "core/text/keyed_texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <utf8proc.h>

#include "core/objects/hashes.h"
#include "core/text/text_constants.h"
#include "core/text_test_support.h"

namespace vantor {
namespace {

std::string join(const std::vector<std::string>& lines, const char* end) {
  std::string out;
  for (const auto& l : lines) out += l + end;
  return out;
}

// Three files read in this order. The first has CRLF line ends and headings
// with an underscore-prefixed and two plain codes; the second names other
// columns; the third quotes a heading and ends without a line feed.
const std::string kFileA = join(
    {
        "KEY,en_GB,fr,en",
        "GREETING,\"Hello, you\",\"Salut, toi\",hello",
        "ONLY_KEY",
        "SHORT,short",
        "LONE_CR,gone,parti,",
        "FALLBACK,,repli,prefixed",
        "NO_PREFIX,,x",
        "PLAYER_NAME,Player one,Joueur un,player",
        "MARKERS,Caf\xC3\xA9 %s: %d,x,y",
        "ESCAPES,\"\"\"Hi\"\"\\nthere\\-!\",x,y",
        "\"QUOTED_KEY\",quoted,x,y",
        "BROKEN,\"open quote",
        "NEXT,after,apr\xC3\xA8s,after",
        "SHARED,from gui,de gui,gui",
        "SHORT_QUOTE,\"",
    },
    "\r\n");
const std::string kFileB = join({"KEY,de_DE,en", "SHARED,aus messages,from messages", "", "DE_ONLY,nur deutsch"}, "\n");
const std::string kFileC = "KEY,en_GB,\"fr\",en\nLAST,last line,derni\xC3\xA8re,final";

std::string parse_copy(KeyedTextMap* map, const std::string& file) {
  std::string buffer = file;  // its terminator is the byte past the data
  text_file_parse(map, buffer.data(), file.size());
  return buffer;
}

const char* find(const KeyedTextMap& map, const char* key) { return keyed_text_map_find(&map, string_hash31(key)); }

TEST(TextCsv, SplitRecordTable) {
  const struct {
    std::string data;
    std::vector<std::string> fields;
    size_t consumed;
  } cases[] = {
      {"a,b\nc", {"a", "b"}, 4},
      {"\"x,y\",z\n", {"\"x,y\"", "z"}, 8},            // a comma inside quotes belongs to the field
      {"\"open\nnext,1\n", {"\"open"}, 6},              // a line feed ends the record inside quotes
      {"a,\r\n", {"a", "\r"}, 4},                       // the carriage return stays in the last field
      {"\n", {""}, 1},                                  // an empty line is one empty field
      {"", {""}, 0},                                    // at the end: one empty field
      {std::string("a\0b,c\n", 6), {"a", "c"}, 6},     // a zero byte ends the field's text
      {"a,,b", {"a", "", "b"}, 4},                      // the last field ends at the end of the data
      {"\"\"\"q\"\"\",r", {"\"\"\"q\"\"\"", "r"}, 9},    // doubled quotes stay as they are
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    std::string buffer = c.data;
    buffer.push_back('#');  // must become the terminator when the data ends without a line feed
    char* position = buffer.data();
    std::vector<std::string> fields = {"old"};
    text_csv_split_record(&fields, &position, buffer.data() + c.data.size());
    EXPECT_EQ(fields, c.fields);
    EXPECT_EQ(size_t(position - buffer.data()), c.consumed);
    if (c.consumed == c.data.size() && (c.data.empty() || c.data.back() != '\n')) {
      EXPECT_EQ(buffer.back(), '\0');
    }
  }
}

// ---- The reader as it was first written, byte by byte and a string per
// step, which the faster one must match on every input.
namespace plain {

void split(std::vector<std::string>* fields, char** position, char* end) {
  fields->clear();
  char* p = *position;
  char* start = p;
  bool quoted = false;
  for (;;) {
    if (p >= end) {
      *end = '\0';
      fields->emplace_back(start);
      *position = end;
      return;
    }
    const char c = *p;
    if (c == kTextQuote) {
      quoted = !quoted;
    } else if (c == kTextLineFeed || (c == kTextFieldSeparator && !quoted)) {
      *p = '\0';
      fields->emplace_back(start);
      ++p;
      if (c == kTextLineFeed) {
        *position = p;
        return;
      }
      start = p;
      continue;
    }
    ++p;
  }
}

bool valid_utf8(const std::string& text) {
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  utf8proc_ssize_t left = utf8proc_ssize_t(text.size());
  while (left > 0) {
    utf8proc_int32_t cp = 0;
    const utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
    if (n <= 0 || cp < 0) return false;
    p += n;
    left -= n;
  }
  return true;
}

void upper(char* out, size_t capacity, const char* text) {
  if (capacity == 0) return;
  size_t written = 0;
  const auto* src = reinterpret_cast<const utf8proc_uint8_t*>(text);
  utf8proc_ssize_t left = utf8proc_ssize_t(std::strlen(text));
  while (left > 0) {
    utf8proc_int32_t cp = 0;
    const utf8proc_ssize_t n = utf8proc_iterate(src, left, &cp);
    if (n <= 0 || cp < 0) break;
    cp = utf8proc_toupper(cp);
    if (written + kUpperCodePointRoom > capacity - 1) break;
    written += size_t(utf8proc_encode_char(cp, reinterpret_cast<utf8proc_uint8_t*>(out + written)));
    src += n;
    left -= n;
  }
  out[written] = '\0';
}

void clean_name(std::string* text, const TextMarkers& m) {
  if (text->size() < 2) return;
  if (text->back() == m.trailing) text->pop_back();
  if (text->empty() || text->front() != m.opening || text->back() != m.closing) return;
  *text = text->size() == 1 ? std::string() : text->substr(1, text->size() - 2);
}

void clean_value(std::string* text, const std::string& language_code) {
  if (text->size() < 2) return;
  if (text->back() == kValueMarkers.trailing) text->pop_back();
  if (text->empty() || text->front() != kValueMarkers.opening) return;
  const size_t after_close = language_code == kAlternateCloseLanguage ? 1 : 0;
  if (text->size() < after_close + 2) return;
  const size_t close = text->size() - 1 - after_close;
  if ((*text)[close] != kValueMarkers.closing) return;
  *text = text->substr(1, close - 1);
}

void restore(char* buffer, const char* marker, char letter) {
  for (char* p = std::strstr(buffer, marker); p != nullptr; p = std::strstr(p + 1, marker)) p[1] = letter;
}

void parse(KeyedTextMap* map, char* data, size_t size, TextFileReport* r) {
  *r = TextFileReport{};
  char* position = data;
  char* const end = data + size;
  const bool ends_with_line_feed = size > 0 && data[size - 1] == kTextLineFeed;
  std::vector<std::string> fields;
  split(&fields, &position, end);
  const size_t heading_fields = fields.size();
  for (size_t t = 1; t < fields.size(); ++t) {
    std::string name = fields[t];
    clean_name(&name, kHeadingMarkers);
    if (name == map->language_code) map->language_column = int32_t(t);
    if (name == map->language_prefix) map->prefix_column = int32_t(t);
    if (name == map->language_code || name == map->language_prefix) r->heading_named_language = true;
  }
  if (map->language_column == -1) map->language_column = map->prefix_column;
  if (map->language_column == -1) map->language_column = 2;
  const std::unique_ptr<char[]> work(new char[kUpperWorkBufferSize]);
  const int32_t exact = map->language_column;
  const int32_t prefix = map->prefix_column;
  const auto in_row = [](int32_t column, size_t count) { return column >= 0 && size_t(column) < count; };
  size_t line = 1;
  while (position < end) {
    split(&fields, &position, end);
    ++line;
    ++r->rows;
    const size_t count = fields.size();
    const bool cut = position == end && !ends_with_line_feed && count < heading_fields;
    std::string key = fields[0];
    clean_name(&key, kKeyMarkers);
    const char* refused = cut ? kRefusedCutRow : !valid_utf8(key) ? kRefusedKeyNotUtf8 : nullptr;
    std::string value;
    if (in_row(exact, count) && !fields[size_t(exact)].empty()) {
      value = fields[size_t(exact)];
    } else if (in_row(prefix, count)) {
      value = fields[size_t(prefix)];
    } else if (in_row(exact, count)) {
      value = fields[size_t(exact)];
    } else {
      value = kMissingTextPlaceholder;
    }
    clean_value(&value, map->language_code);
    for (const TextEscape& e : kTextEscapes) string_replace_all(&value, e.sequence, e.replacement);
    if (refused == nullptr && !valid_utf8(value)) refused = kRefusedTextNotUtf8;
    if (refused != nullptr) {
      if (r->refused_rows++ == 0) {
        r->first_refused_line = line;
        r->first_refused_reason = refused;
      }
      continue;
    }
    const uint32_t hash = string_hash31(key.c_str());
    if (!value.empty() && value.front() == kTextCarriageReturn) value.clear();
    if (keyed_text_map_is_verbatim_key(map, hash) == kListedKeysKeepTheirCase) {
      map->texts[hash] = std::move(value);
      continue;
    }
    upper(work.get(), kUpperWorkBufferSize, value.c_str());
    restore(work.get(), kStringConversionMarker, kStringConversionLetter);
    restore(work.get(), kIntegerConversionMarker, kIntegerConversionLetter);
    map->texts[hash] = work.get();
  }
}

}  // namespace plain

// Seeded text files made of the pieces the reader treats apart: separators,
// quotes, line ends, escapes, conversions, zero bytes, multi-byte and broken
// UTF-8, listed keys and the language headings.
std::string seeded_text_file(uint32_t seed) {
  static const char* const kPieces[] = {
      "a",     "Zebra",  " ",    ",",     ",",      "\"",      "\"\"",    "\n",       "\r\n",   "\r",
      "\\n",   "\\-",    "%s",   "%d",    "en_US",  "fr",      "ja",      "en",       "\xC3\xA9", "\xE6\x97\xA5",
      "\xFF",  "\xC3",   "\xF0\x9F\x98\x80", "PLAYER_NAME", "VERSION_TEXT", "KEY", "\"x,y\"", "text, more"};
  std::mt19937 rng(seed);
  std::string file = rng() % 2 ? "KEY,en_US,fr,ja\n" : "\"KEY\",\"fr\",en\r\n";
  const size_t pieces = rng() % 400;
  for (size_t i = 0; i < pieces; ++i) {
    const uint32_t pick = rng() % (std::size(kPieces) + 1);
    if (pick == std::size(kPieces)) {
      file.push_back('\0');
    } else {
      file += kPieces[pick];
    }
  }
  return file;
}

TEST(TextCsv, SplitMatchesTheByteByByteFormOnSeededRecords) {
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    const std::string file = seeded_text_file(seed);
    std::string fast_buffer = file + '#', plain_buffer = file + '#';
    char* fast_at = fast_buffer.data();
    char* plain_at = plain_buffer.data();
    char* const fast_end = fast_buffer.data() + file.size();
    char* const plain_end = plain_buffer.data() + file.size();
    std::vector<std::string> fast = {"left", "from", "before"}, slow;
    while (plain_at < plain_end) {
      text_csv_split_record(&fast, &fast_at, fast_end);
      plain::split(&slow, &plain_at, plain_end);
      ASSERT_EQ(fast, slow);
      ASSERT_EQ(fast_at - fast_buffer.data(), plain_at - plain_buffer.data());
    }
    EXPECT_EQ(fast_at, fast_end);
    EXPECT_EQ(fast_buffer, plain_buffer);  // the same bytes terminated in place
  }
}

TEST(TextCsv, UpperCaseMatchesTheDecoderForm) {
  std::vector<std::string> texts;
  std::string ascii;
  for (int c = 1; c < 128; ++c) ascii.push_back(char(c));
  texts.push_back(ascii);
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    std::string t = seeded_text_file(seed);
    t.erase(std::find(t.begin(), t.end(), '\0'), t.end());
    texts.push_back(t);
  }
  for (const std::string& t : texts) {
    for (size_t capacity : {size_t(1), size_t(5), size_t(6), size_t(9), size_t(64), size_t(4096)}) {
      SCOPED_TRACE(testing::Message() << t.size() << " bytes, capacity " << capacity);
      std::vector<char> fast(capacity, '#'), slow(capacity, '#');
      text_to_upper(fast.data(), capacity, t.c_str());
      plain::upper(slow.data(), capacity, t.c_str());
      EXPECT_STREQ(fast.data(), slow.data());
    }
  }
}

// The whole reader: the same texts under the same keys, columns and report,
// and the same bytes left in the buffer.
TEST(KeyedTexts, ParseMatchesTheFirstFormOnSeededFiles) {
  for (uint32_t seed = 1; seed <= 80; ++seed) {
    SCOPED_TRACE(seed);
    const std::string file = seeded_text_file(seed);
    for (const char* language : {"en_US", "ja", "fr"}) {
      KeyedTextMap fast_map, plain_map;
      keyed_text_map_set_language(&fast_map, language);
      keyed_text_map_set_language(&plain_map, language);
      std::string fast_buffer = file + '#', plain_buffer = file + '#';
      TextFileReport fast, slow;
      for (int pass = 0; pass < 2; ++pass) {
        text_file_parse(&fast_map, fast_buffer.data(), file.size(), &fast);
        plain::parse(&plain_map, plain_buffer.data(), file.size(), &slow);
      }
      EXPECT_EQ(fast_map.texts, plain_map.texts);
      EXPECT_EQ(fast_map.language_column, plain_map.language_column);
      EXPECT_EQ(fast_map.prefix_column, plain_map.prefix_column);
      EXPECT_EQ(fast.rows, slow.rows);
      EXPECT_EQ(fast.refused_rows, slow.refused_rows);
      EXPECT_EQ(fast.first_refused_line, slow.first_refused_line);
      EXPECT_EQ(fast.first_refused_reason, slow.first_refused_reason);
      EXPECT_EQ(fast.heading_named_language, slow.heading_named_language);
      EXPECT_EQ(fast_buffer, plain_buffer);
    }
  }
}

TEST(TextCsv, ReplaceAllGoesOnBehindEachReplacement) {
  const struct {
    std::string text, needle, replacement, result;
    bool ok;
  } cases[] = {
      {"aXbXc", "X", "YY", "aYYbYYc", true},
      {"aaa", "a", "aa", "aaaaaa", true},  // inserted text is not searched again
      {"abab", "ab", "", "", true},
      {"none", "x", "y", "none", true},
      {"abc", "", "x", "abc", false},  // an empty needle is refused
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(string_replace_all(&text, c.needle, c.replacement), c.ok) << c.text;
    EXPECT_EQ(text, c.result) << c.text;
  }
}

TEST(TextCsv, UpperCaseByCodePoint) {
  const struct {
    const char* text;
    size_t capacity;
    const char* result;
  } cases[] = {
      {"h\xC3\xA9llo %s", 64, "H\xC3\x89LLO %S"},
      {"abcdefgh", 8, "ABCD"},       // a code point only while four bytes and the terminator fit
      {"ab\xFF" "cd", 64, "AB"},     // an invalid sequence ends the text
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 8, "\xC3\x89\xC3\x89"},
      {"x", 1, ""},
  };
  for (const auto& c : cases) {
    std::vector<char> out(c.capacity, '#');
    text_to_upper(out.data(), c.capacity, c.text);
    EXPECT_STREQ(out.data(), c.result) << c.text;
  }
}

TEST(KeyedTexts, LanguageCodeAndPrefix) {
  KeyedTextMap map;
  EXPECT_EQ(map.language_column, -1);
  EXPECT_EQ(map.prefix_column, -1);
  EXPECT_EQ(map.verbatim_keys.size(), kVerbatimKeyCount);
  keyed_text_map_set_language(&map, "en_GB");
  EXPECT_EQ(map.language_code, "en_GB");
  EXPECT_EQ(map.language_prefix, "en");
  keyed_text_map_set_language(&map, "fr");  // no underscore: the prefix stays
  EXPECT_EQ(map.language_prefix, "en");
  keyed_text_map_set_language(&map, "a_b_c");
  EXPECT_EQ(map.language_prefix, "a");
}

TEST(KeyedTexts, LoadRulesTable) {
  const struct {
    const char* code;
    const char* key;
    const char* text;
  } cases[] = {
      // By code (column 1), the prefix column 3 where column 1 is empty.
      {"en_GB", "GREETING", "HELLO, YOU"},
      {"en_GB", "ONLY_KEY", "<MISSING>"},
      {"en_GB", "SHORT", "SHORT"},
      {"en_GB", "LONE_CR", "GONE"},
      {"en_GB", "FALLBACK", "PREFIXED"},
      {"en_GB", "NO_PREFIX", ""},  // no prefix column in the row: the empty own field
      {"en_GB", "PLAYER_NAME", "Player one"},
      {"en_GB", "MARKERS", "CAF\xC3\x89 %s: %d"},
      {"en_GB", "ESCAPES", "\"HI\"\nTHERE!"},
      {"en_GB", "QUOTED_KEY", "QUOTED"},
      {"en_GB", "BROKEN", "\"OPEN QUOTE"},
      {"en_GB", "NEXT", "AFTER"},
      {"en_GB", "SHORT_QUOTE", "\""},  // too short for a quote pair: kept
      {"en_GB", "", "<MISSING>"},      // the empty line of the second file
      // The second file names no en_GB column: column 1 stays in force.
      {"en_GB", "SHARED", "AUS MESSAGES"},
      {"en_GB", "DE_ONLY", "NUR DEUTSCH"},
      {"en_GB", "LAST", "LAST LINE"},
      // A plain code.
      {"fr", "GREETING", "SALUT, TOI"},
      {"fr", "SHORT", "<MISSING>"},
      {"fr", "LONE_CR", "PARTI"},
      {"fr", "NO_PREFIX", "X"},
      {"fr", "PLAYER_NAME", "Joueur un"},
      {"fr", "NEXT", "APR\xC3\x88S"},
      {"fr", "SHARED", "FROM MESSAGES"},
      {"fr", "LAST", "DERNI\xC3\x88RE"},
      // By prefix only; in the second file the prefix column moves.
      {"en_US", "GREETING", "HELLO"},
      {"en_US", "LONE_CR", ""},  // a lone carriage return
      {"en_US", "NO_PREFIX", "<MISSING>"},
      {"en_US", "PLAYER_NAME", "player"},
      {"en_US", "SHARED", "FROM MESSAGES"},
      {"en_US", "DE_ONLY", "<MISSING>"},
      {"en_US", "LAST", "FINAL"},
      // Named nowhere in the first file: column 2 there; the second names it.
      {"de_DE", "GREETING", "SALUT, TOI"},
      {"de_DE", "SHARED", "AUS MESSAGES"},
      {"de_DE", "DE_ONLY", "NUR DEUTSCH"},
      {"de_DE", "LAST", "LAST LINE"},
  };
  std::string code;
  KeyedTextMap map;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.key);
    if (code != c.code) {
      code = c.code;
      map = KeyedTextMap{};
      keyed_text_map_set_language(&map, code);
      for (const std::string* file : {&kFileA, &kFileB, &kFileC}) parse_copy(&map, *file);
    }
    const char* text = find(map, c.key);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, c.text);
  }
}

TEST(KeyedTexts, ColumnsAfterEachFile) {
  const struct {
    const char* code;
    int32_t after[3][2];  // language and prefix column after each file
  } cases[] = {
      {"en_GB", {{1, 3}, {1, 2}, {1, 3}}},
      {"fr", {{2, -1}, {2, -1}, {2, -1}}},
      {"en_US", {{3, 3}, {3, 2}, {3, 3}}},
      {"de_DE", {{2, -1}, {1, -1}, {1, -1}}},
  };
  for (const auto& c : cases) {
    KeyedTextMap map;
    keyed_text_map_set_language(&map, c.code);
    const std::string* files[] = {&kFileA, &kFileB, &kFileC};
    for (int i = 0; i < 3; ++i) {
      parse_copy(&map, *files[i]);
      EXPECT_EQ(map.language_column, c.after[i][0]) << c.code << " file " << i;
      EXPECT_EQ(map.prefix_column, c.after[i][1]) << c.code << " file " << i;
    }
  }
  // A fresh store reading only the second file takes the prefix column.
  KeyedTextMap map;
  keyed_text_map_set_language(&map, "en_GB");
  parse_copy(&map, kFileB);
  EXPECT_EQ(map.language_column, 2);
  EXPECT_STREQ(find(map, "SHARED"), "FROM MESSAGES");
}

TEST(KeyedTexts, TextsOfAlternateCloseLanguageDropTheCharacterAfterTheQuote) {
  KeyedTextMap map;
  keyed_text_map_set_language(&map, kAlternateCloseLanguage);
  parse_copy(&map, std::string("KEY,") + kAlternateCloseLanguage + "\nK1,\"text\"!\nK2,\"\"\nK3,\"x\"\n");
  EXPECT_STREQ(find(map, "K1"), "TEXT");
  EXPECT_STREQ(find(map, "K2"), "\"");  // too short for the pair and the character after it
  EXPECT_STREQ(find(map, "K3"), "\"X\"");
}

TEST(KeyedTexts, UpperCaseCutsOnACharacterBoundaryVerbatimTextsStayWhole) {
  std::string long_text;
  for (int i = 0; i < 15000; ++i) long_text += "\xC3\xA9";  // 30,000 bytes
  KeyedTextMap map;
  keyed_text_map_set_language(&map, "en_US");
  parse_copy(&map, "KEY,en_US\nLONG," + long_text + "\nVERSION_TEXT," + long_text + "\n");
  const std::string cut = find(map, "LONG");
  EXPECT_LE(cut.size(), kUpperWorkBufferSize - 1);
  EXPECT_GT(cut.size(), kUpperWorkBufferSize - 8);
  ASSERT_EQ(cut.size() % 2, 0u);
  for (size_t i = 0; i < cut.size(); i += 2) ASSERT_EQ(cut.substr(i, 2), "\xC3\x89") << i;
  EXPECT_EQ(std::string(find(map, "VERSION_TEXT")), long_text);
}

TEST(KeyedTexts, EveryFormOfTheDataEndsInsideTheBuffer) {
  // Each prefix of the first file is a file of its own; the byte after each
  // is the terminator, which the address sanitizer guards.
  for (size_t n = 0; n <= kFileA.size(); ++n) {
    std::vector<char> buffer(kFileA.begin(), kFileA.begin() + ptrdiff_t(n));
    buffer.push_back('\0');
    KeyedTextMap map;
    keyed_text_map_set_language(&map, "en_GB");
    text_file_parse(&map, buffer.data(), n);
  }
}

class KeyedTextFiles : public test::TextRootTest {};

TEST_F(KeyedTextFiles, FilesThroughTheSearchRootsAndLookupsThatNeverInsert) {
  write(kTextFileFirst, kFileA);
  write(kTextFileSecond, kFileB);
  write(kTextFileThird, kFileC);
  write("lang/empty.csv", "");
  KeyedTextMap* map = keyed_text_map_get();
  EXPECT_EQ(keyed_text_map_get(), map);  // one store for the program
  keyed_text_map_set_language(map, "en_GB");
  text_file_load(map, "lang/none.csv");
  text_file_load(map, "lang/empty.csv");
  EXPECT_EQ(map->language_column, -1);  // nothing read, nothing changed
  EXPECT_TRUE(map->texts.empty());

  for (const char* name : {kTextFileFirst, kTextFileSecond, kTextFileThird}) text_file_load(map, name);
  EXPECT_STREQ(text_lookup_by_key("GREETING"), "HELLO, YOU");
  EXPECT_STREQ(text_lookup_by_key("LAST"), "LAST LINE");

  const size_t count = map->texts.size();
  const char* unknown = "NO_SUCH_KEY";
  EXPECT_EQ(text_lookup_by_key(unknown), unknown);  // the very pointer given
  EXPECT_EQ(keyed_text_map_find(map, string_hash31("ALSO_MISSING")), nullptr);
  EXPECT_EQ(map->texts.size(), count);
  // An empty text is a text: the lookup gives it, not the key.
  keyed_text_map_release();
  map = keyed_text_map_get();
  keyed_text_map_set_language(map, "en_US");
  text_file_load(map, kTextFileFirst);
  EXPECT_STREQ(text_lookup_by_key("LONE_CR"), "");
  EXPECT_TRUE(keyed_text_map_is_verbatim_key(map, string_hash31("PLAYER_NAME")));
  EXPECT_FALSE(keyed_text_map_is_verbatim_key(map, string_hash31("GREETING")));
}

TEST(KeyedTexts, ConstructAndDestroyInCallersMemory) {
  alignas(KeyedTextMap) unsigned char memory[sizeof(KeyedTextMap)];
  KeyedTextMap* map = keyed_text_map_construct(memory);
  EXPECT_EQ(static_cast<void*>(map), static_cast<void*>(memory));
  keyed_text_map_slot(map->texts, 7) = "seven";
  EXPECT_STREQ(keyed_text_map_find(map, 7), "seven");
  EXPECT_EQ(&keyed_text_map_slot(map->texts, 7), &map->texts[7]);
  keyed_text_map_destroy(map);  // releases the contents (the leak check sees it)
}

}  // namespace
}  // namespace vantor
