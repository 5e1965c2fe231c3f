#include "core/text/message_texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/text/keyed_texts.h"
#include "core/text_test_support.h"
#include "kiln/kernel/kernel_debug.h"
#include "kiln/kernel/xconfig.h"
#include "tools/sample_texts.h"
#include "support/source_dir.h"

namespace vantor {
namespace {

// Two records of one id, a key of no file, an empty text, ids past the table.
const MessageKey kKeys[] = {
    {5, "ALPHA"},        {5, "BETA"},       {6, "GAMMA"},      {6, "NO_SUCH_KEY"}, {7, "MISSING_KEY"},
    {8, "EMPTY_TEXT"},   {9, "LONG_TEXT"},  {kMessageTextCount, "ALPHA"}, {-3, "ALPHA"}, {kMessageTextCount - 1, "LAST_SLOT"},
    {0, nullptr},        {11, "ALPHA"},  // past the end of the table
};
constexpr int kRecordsInTable = 8;  // ids in the table before the end record

std::vector<std::string> per_language(const std::string& text) {
  const char* suffix[] = {"", " fr", " it", " de", " es"};
  std::vector<std::string> out;
  for (const char* s : suffix) out.push_back(text + s);
  return out;
}

std::vector<std::string> g_prints;
void capture_print(uint32_t type, const char* text) {
  if (type == kiln::kernel::kTrapDebugPrint) g_prints.push_back(text);
}

class MessageTexts : public test::TextRootTest {
 protected:
  void SetUp() override {
    TextRootTest::SetUp();
    const std::vector<std::string> headings(std::begin(language_names), std::end(language_names));
    tools::TextFile gui{kTextFileFirst, headings, {}};
    for (const char* key : {"ALPHA", "BETA", "GAMMA", "LAST_SLOT"}) gui.rows.push_back({key, per_language(key)});
    gui.rows.push_back({"EMPTY_TEXT", std::vector<std::string>(5)});
    tools::TextFile messages{kTextFileSecond, headings, {{"LONG_TEXT", per_language(std::string(3000, 'x'))}}};
    gui_bytes = tools::text_file_bytes(gui);
    write(gui.name, gui_bytes);
    write(messages.name, tools::text_file_bytes(messages));
    message_keys_set(kKeys);
  }
  void TearDown() override {
    kiln::kernel::SetTrapHandler(nullptr);
    TextRootTest::TearDown();
  }
  static std::string text(int32_t id) { return get_message_text(id); }
  std::string gui_bytes;
};

TEST_F(MessageTexts, InitLoadsTheConsoleLanguage) {
  EXPECT_EQ(text(5), "");  // before any load: empty texts
  message_texts[5].used = 0;
  kiln::kernel::SetConsoleLanguage(4);  // French
  message_texts_init();
  EXPECT_EQ(text_language, 1);
  EXPECT_EQ(text_language_requested, 1);
  EXPECT_EQ(text_language_get(), 1);
  EXPECT_EQ(text(5), "BETA FR");   // the later record of the id wins
  EXPECT_EQ(text(6), "GAMMA FR");  // a later record without text leaves it
  EXPECT_EQ(text(7), "MISSING_KEY");
  EXPECT_EQ(text(8), "EMPTY_TEXT");
  EXPECT_EQ(text(kMessageTextCount - 1), "LAST_SLOT FR");
  EXPECT_EQ(text(11), "");  // named only after the end record
  EXPECT_EQ(std::strlen(message_texts[9].text), kMessageTextSize - 1);
  EXPECT_EQ(message_texts[9].used, 0);  // never overwritten by the cut text
  EXPECT_EQ(text(9), std::string(kMessageTextSize - 1, 'X'));
}

TEST_F(MessageTexts, StepReloadsOnceAfterTheRequestedLanguageChanges) {
  message_texts_init();
  EXPECT_EQ(text(5), "BETA");
  const char* kept = get_message_text(5);
  message_texts_step();
  EXPECT_EQ(text(5), "BETA");
  text_language_requested = 3;
  message_texts_step();
  EXPECT_EQ(text_language_get(), 3);
  EXPECT_STREQ(kept, "BETA DE");  // the same slot, rewritten
  // The step after does nothing: a changed file is not read again.
  write(kTextFileFirst, "KEY,de_DE\nBETA,neu\n");
  message_texts_step();
  EXPECT_EQ(text(5), "BETA DE");
  // An index past the five names loads with the first one.
  write(kTextFileFirst, gui_bytes);
  text_language_requested = 7;
  message_texts_step();
  EXPECT_EQ(text(6), "GAMMA");
}

TEST_F(MessageTexts, IdsOutsideTheTableGiveTheFallbackAndMarkNothing) {
  message_texts_init();
  for (int32_t id : {561, 600, 603, -1, INT32_MIN, INT32_MAX}) EXPECT_EQ(get_message_text(id), kMessageTextFallback) << id;
  for (const MessageTextSlot& slot : message_texts) ASSERT_EQ(slot.used, 0);
  EXPECT_EQ(get_message_text(560), message_texts[560].text);
  EXPECT_EQ(message_texts[560].used, 1);
}

TEST_F(MessageTexts, ReportListsTheKeysNeverAskedFor) {
  message_texts_init();
  kiln::kernel::SetTrapHandler(capture_print);
  g_prints.clear();
  message_texts_report_unused();
  ASSERT_EQ(g_prints.size(), size_t(kRecordsInTable) + 1);
  EXPECT_EQ(g_prints.front(), "message text ALPHA was never asked for\n");
  EXPECT_EQ(g_prints.back(), std::to_string(kRecordsInTable) + " message texts were never asked for\n");
  (void)get_message_text(7);
  g_prints.clear();
  message_texts_report_unused();
  EXPECT_EQ(g_prints.back(), std::to_string(kRecordsInTable - 1) + " message texts were never asked for\n");
}

TEST(MessageTextNames, LanguageNameForIndex) {
  const struct { int32_t index; int entry; } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 0}, {7, 0}, {-1, 0}};
  for (const auto& c : cases) EXPECT_STREQ(language_name_for_index(c.index), language_names[c.entry]) << c.index;
}

// The shipped sample's text files, read as the title reads them.
class SampleTexts : public test::TextRootTest {
 protected:
  void copy_sample_texts() {
    const std::filesystem::path root = std::filesystem::path(VANTOR_SOURCE_DIR) / "sample/game";
    for (const auto& file : tools::sample_text_files()) {
      std::ifstream in(root / file.name, std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      write(file.name, bytes.str());
    }
  }
  static void load_language(int32_t language) {
    message_texts_reset();
    text_language = language;
    message_texts_load();
  }
};

// The labels the two-text rows join to their value with a colon carry none of
// their own in any language, or the row reads "Target: : 1,000".
TEST_F(SampleTexts, TheTwoTextRowsLabelsEndInNoColon) {
  copy_sample_texts();
  for (int32_t language = 0; language < kLanguageCount; ++language) {
    load_language(language);
    for (int32_t id : {44, 125, 227, 354, 355, 438}) {
      std::string label = get_message_text(id);
      while (!label.empty() && label.back() == ' ') label.pop_back();
      ASSERT_FALSE(label.empty()) << language << " " << id;
      EXPECT_NE(label.back(), ':') << language << " " << id << " \"" << label << "\"";
    }
  }
}

// The join screen labels slot n with player number text n (410 to 413), also
// the positions' signed-out names: each names its player by number, so the
// first slot does not read a bare "Player" beside "Player 2".
TEST_F(SampleTexts, ThePlayerNumberTextsEndInTheirNumbers) {
  copy_sample_texts();
  for (int32_t language = 0; language < kLanguageCount; ++language) {
    load_language(language);
    for (int32_t n = 0; n < 4; ++n) {
      const std::string text = get_message_text(410 + n);
      const std::string number = " " + std::to_string(n + 1);
      ASSERT_GT(text.size(), number.size()) << language << " " << 410 + n;
      EXPECT_EQ(text.substr(text.size() - number.size()), number) << language << " \"" << text << "\"";
    }
  }
}

// The sample's text files are the tool's output, and hold a text in every
// language for every default key.
TEST_F(SampleTexts, CommittedFilesAreTheToolsOutputAndCoverEveryKey) {
  const std::filesystem::path root = std::filesystem::path(VANTOR_SOURCE_DIR) / "sample/game";
  for (const auto& file : tools::sample_text_files()) {
    std::ifstream in(root / file.name, std::ios::binary);
    ASSERT_TRUE(in) << file.name;
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), tools::text_file_bytes(file)) << file.name;
    write(file.name, bytes.str());
  }
  for (int32_t language = 0; language < kLanguageCount; ++language) {
    message_texts_reset();
    text_language = language;
    message_texts_load();
    for (const MessageKey* k = default_message_keys; k->id != 0; ++k) {
      EXPECT_TRUE(k->id > 0 && k->id <= 560) << k->key;
      const std::string shown = get_message_text(k->id);
      EXPECT_FALSE(shown.empty()) << k->key;
      EXPECT_NE(shown, k->key) << language << " " << k->key;
    }
  }
  // Ids the code shows, the online services' notices among them.
  for (int32_t id : {178, 179, 183, 184, 270, 271, 272, 273, 274, 326, 348, 357, 360, 361, 362, 363, 367, 370, 376,
                     381, 382, 383, 385, 406, 407, 410, 411, 412, 413, 531, 532, 554}) {
    bool listed = false;
    for (const MessageKey* k = default_message_keys; k->id != 0; ++k) listed |= k->id == id;
    EXPECT_TRUE(listed) << id;
  }
}

}  // namespace
}  // namespace vantor
