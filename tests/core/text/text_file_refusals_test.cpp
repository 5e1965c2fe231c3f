// Damaged language text files: each says once in the log what was refused
// and in which file (missing, empty, cut short, random bytes, no line
// ends), keeps what it could read, and a whole file logs nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "core/objects/hashes.h"
#include "core/text/font_descriptor.h"
#include "core/text/keyed_texts.h"
#include "core/text/text_constants.h"
#include "support/log_capture.h"
#include "core/text_test_support.h"

namespace vantor {
namespace {

class TextFileRefusals : public test::TextRootTest {};

constexpr const char kWhole[] =
    "KEY,en_US,fr_FR\n"
    "FIRST,One,Un\n"
    "SECOND,Two,Deux\n"
    "THIRD,Three,Trois\n";

TEST_F(TextFileRefusals, EachDamagedFileSaysOnceWhatWasRefused) {
  std::string random(600, '\0');
  std::mt19937 gen(11);
  for (char& c : random) c = char(gen());
  const std::string whole = kWhole;
  const struct {
    const char* name;
    const char* contents;  // null: no file
    std::string bytes;
    const char* phrase;  // null: nothing logged
    bool second_kept;
  } cases[] = {
      {"whole", "", whole, nullptr, true},
      {"missing", nullptr, "", "not found", false},
      {"empty", "", "", "empty or unreadable", false},
      {"truncated", "", whole.substr(0, whole.find("Trois") - 3), "cut short", true},
      {"random", "", random, "not UTF-8", false},
      {"no line ends", "", "KEY,en_US,fr_FR FIRST,One,Un SECOND,Two,Deux", "no rows", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = std::string("lang/") + c.name + ".csv";
    if (c.contents != nullptr) write(file, c.bytes);
    KeyedTextMap map;
    keyed_text_map_set_language(&map, "en_US");
    LogCapture log;
    text_file_load(&map, file);
    const std::string logged = log.take();
    if (c.phrase == nullptr) {
      EXPECT_EQ(logged, "");
    } else {
      EXPECT_EQ(LogCapture::count(logged, "\n"), 1u) << logged;
      EXPECT_EQ(LogCapture::count(logged, file), 1u) << logged;
      EXPECT_EQ(LogCapture::count(logged, c.phrase), 1u) << logged;
    }
    const char* second = keyed_text_map_find(&map, string_hash31("SECOND"));
    EXPECT_EQ(second != nullptr && std::string(second) == "TWO", c.second_kept);
    // The cut row's partial text is not taken for its text.
    EXPECT_EQ(keyed_text_map_find(&map, string_hash31("THIRD")) != nullptr, c.phrase == nullptr);
  }
}

// A quote left open is logged with its line; the row keeps the Part's
// reading (the quote and the commas after it stay in its field) and the
// rows after it are read as before.
TEST_F(TextFileRefusals, AQuoteLeftOpenIsLoggedWithItsLine) {
  write("lang/open_quote.csv", "KEY,en_US,fr_FR\nFIRST,One,Un\nSECOND,\"Two,Deux\nTHIRD,\"Three\",Trois\n");
  KeyedTextMap map;
  keyed_text_map_set_language(&map, "en_US");
  LogCapture log;
  text_file_load(&map, "lang/open_quote.csv");
  const std::string logged = log.take();
  EXPECT_EQ(LogCapture::count(logged, "\n"), 1u) << logged;
  EXPECT_EQ(LogCapture::count(logged, "lang/open_quote.csv"), 1u) << logged;
  EXPECT_EQ(LogCapture::count(logged, "quote that is not closed"), 1u) << logged;
  EXPECT_EQ(LogCapture::count(logged, "line 3)"), 1u) << logged;
  const char* second = keyed_text_map_find(&map, string_hash31("SECOND"));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(std::string(second), "\"TWO,DEUX");
  const char* third = keyed_text_map_find(&map, string_hash31("THIRD"));
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(std::string(third), "THREE");
}

// Both kinds are read whole: a file past the limit (sparse here, so the
// test writes nothing) is refused before anything is taken for it.
TEST_F(TextFileRefusals, ALanguageFileOrFontPastTheLimitIsRefusedUnread) {
  for (const char* name : {"lang/huge.csv", "fonts/huge.fnt"})
    std::filesystem::resize_file(write(name, kWhole), kTextFileLimit + 1);
  std::filesystem::resize_file(write("lang/limit.csv", kWhole), kTextFileLimit);
  KeyedTextMap map;
  keyed_text_map_set_language(&map, "en_US");
  LogCapture log;
  text_file_load(&map, "lang/huge.csv");
  std::string logged = log.take();
  EXPECT_NE(logged.find("text file lang/huge.csv: 16777217 bytes is more than the 16777216"), std::string::npos)
      << logged;
  EXPECT_EQ(keyed_text_map_find(&map, string_hash31("SECOND")), nullptr);
  text_file_load(&map, "lang/limit.csv");
  EXPECT_NE(keyed_text_map_find(&map, string_hash31("SECOND")), nullptr) << "one at the limit is read";
  log.take();
  FontDescriptor font;
  EXPECT_EQ(font_descriptor_load(&font, "fonts/huge.fnt"), 0);
  logged = log.take();
  EXPECT_NE(logged.find("font descriptor fonts/huge.fnt: 16777217 bytes is more than"), std::string::npos) << logged;
}

}  // namespace
}  // namespace vantor
