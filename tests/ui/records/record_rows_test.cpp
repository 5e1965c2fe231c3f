// The record rows: an item's icon is named after its key, a missing or
// empty key takes its list's default key, indices past a list change
// nothing, and the two creators read their entries' words where their
// layouts keep them.
#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

#include "ui/constants.h"
#include "ui/records/record_rows.h"
#include "ui/text/ui_text.h"
#include "ui/widgets/ui_stack.h"
#include "../ui_test_support.h"

namespace vantor {
namespace {

namespace uc = ui_constants;

std::string icon(const char* key) {
  char name[160];
  std::snprintf(name, sizeof name, uc::kRecordItemIconFormat, key);
  return name;
}

class UiRecordRowTest : public UiTest {};

TEST_F(UiRecordRowTest, ItemsTakeTheirListsDefaultKeyForAMissingOrEmptyKey) {
  auto* row = new UiRecordRow(1, nullptr, "label");
  ui_record_row_build(row);
  const struct {
    const char* name;
    bool second;
    int32_t index;
    const char* key;
    std::string icon;
  } cases[] = {
      {"first list, no key", false, 0, nullptr, icon(uc::kRecordListDefaultKeyA)},
      {"first list, the empty key", false, 1, uc::kRecordListEmptyKeyA, icon(uc::kRecordListDefaultKeyA)},
      {"first list, a key", false, 3, "gold", icon("gold")},
      {"second list, no key", true, 0, nullptr, icon(uc::kRecordListDefaultKeyB)},
      {"second list, the empty key", true, 1, uc::kRecordListEmptyKeyB, icon(uc::kRecordListDefaultKeyB)},
  };
  for (const auto& c : cases) {
    if (c.second)
      ui_record_row_set_item_b(row, c.index, "caption", c.key);
    else
      ui_record_row_set_item_a(row, c.index, "caption", c.key);
    UiRecordItem* item = c.second ? row->second_items[c.index] : row->first_items[c.index];
    ASSERT_NE(item, nullptr) << c.name;
    EXPECT_EQ(item->icon_name, c.icon) << c.name;
    EXPECT_EQ(std::string(ui_text_get_string(item->caption)), "caption") << c.name;
  }
  EXPECT_EQ(ui_element_get_visible_flag(row->second_heading), 1) << "the second list's heading shows with its items";
  // Past a list's items nothing is added.
  const size_t children = row->first_stack->children.size();
  ui_record_row_set_item_a(row, 4, "caption", "gold");
  ui_record_row_set_item_a(row, -1, "caption", "gold");
  EXPECT_EQ(row->first_stack->children.size(), children);
  ui_element_release(row);
}

TEST_F(UiRecordRowTest, TheCreatorsReadTheirEntriesWords) {
  // Words 1 to 19; each creator reads its own icon words.
  std::vector<std::string> words(19);
  for (size_t i = 0; i < words.size(); ++i) words[i] = "w" + std::to_string(i + 1);
  std::vector<const char*> entry;
  for (const std::string& w : words) entry.push_back(w.c_str());
  entry[15] = uc::kRecordListEmptyKeyA;  // word 16
  entry[12] = nullptr;                   // word 13, a caption of A
  const UiRecordRowRecord record{};
  UiRecordRow* a = ui_record_row_create_a(1, &record, entry.data());
  EXPECT_EQ(a->first_items[0]->icon_name, icon(uc::kRecordListDefaultKeyA));
  EXPECT_EQ(a->first_items[1]->icon_name, icon("w17"));
  EXPECT_EQ(a->first_items[3]->icon_name, icon("w19"));
  UiRecordRow* b = ui_record_row_create_b(2, &record, entry.data());
  EXPECT_EQ(b->first_items[0]->icon_name, icon("w11"));
  EXPECT_EQ(b->first_items[3]->icon_name, icon("w14"));
  EXPECT_EQ(b->row_id, 2);
  ui_element_release(a);
  ui_element_release(b);
}

}  // namespace
}  // namespace vantor
