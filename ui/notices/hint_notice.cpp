/*
 * Picks a random hint from a loaded table and puts its text and icon on a notice page. The table's
 * descriptor carries a bind hook, through which the loader sets and clears the one shared handle.
 * Each read resolves that handle again, so no table pointer is kept between calls. While it does
 * not resolve, the lists are empty and no hint is picked.
 */
#include "ui/notices/hint_notice.h"

#include <algorithm>
#include <cstring>

#include "core/objects/element_registry.h"
#include "core/text/action_queue.h"
#include "core/text/keyed_texts.h"
#include "data/formats/descriptor_build.h"
#include "platform/maths/random.h"
#include "ui/constants.h"
#include "ui/notices/notice_page.h"
#include "ui/text/ui_text.h"

namespace vantor {

namespace uc = ui_constants;
using namespace descriptor_build;

DataHandle hint_table_handle;
uint8_t hint_types_registered = 0;

namespace {

constexpr uint32_t kRegisterCode = 0;
constexpr uint32_t kUnregisterCode = 1;

const HintTable* resolved_table() {
  return static_cast<const HintTable*>(data_handle_resolve_typed(hint_table_handle, "HintTable"));
}

int32_t list_count(int32_t n) { return n > 0 ? n : 0; }

}  // namespace

// Built on the first call and shared afterwards; the table's descriptor uses it as the element
// type of both lists.
TypeDescriptor* hint_entry_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<HintEntry>(
      b, "HintEntry",
      {field("text_key", text(), offsetof(HintEntry, text_key), kFieldPrimitive),
       field("icon_name", text(), offsetof(HintEntry, icon_name), kFieldPrimitive)},
      [](void* a) {
        if (a) *static_cast<HintEntry*>(a) = HintEntry{nullptr, nullptr};
      });
  return d;
}

TypeDescriptor* hint_table_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<HintTable>(
      b, "HintTable",
      {hook_field(&hint_table_bind),
       field("first", hint_entry_descriptor(), offsetof(HintTable, first), kFieldStruct, 1),
       field("second", hint_entry_descriptor(), offsetof(HintTable, second), kFieldStruct, 1)},
      [](void* a) {
        if (a) *static_cast<HintTable*>(a) = HintTable{};
      });
  return d;
}

void hint_types_register() {
  if (hint_types_registered != 0) return;
  hint_types_registered = 1;
  global_table_add(hint_entry_descriptor());
  global_table_add(hint_table_descriptor());
}

void hint_table_bind(uint32_t code, DataBlock* block, void*, void*) {
  if (code == kRegisterCode) {
    DataHandle h;
    node_tree_locate(&h, block, hint_table_descriptor()->compiled);
    hint_table_handle = h;
  } else if (code == kUnregisterCode && data_handle_block(hint_table_handle) == block) {
    // The handle is cleared only by the block it points into. If table B was bound after table A,
    // unloading A leaves the handle on B.
    hint_table_handle = DataHandle{};
  }
}

void hint_table_header_get(HintHeader* out) {
  *out = HintHeader{nullptr, 0, nullptr, 0};
  const HintTable* table = resolved_table();
  if (table == nullptr) return;
  out->first_list = static_cast<const HintEntry*>(table->first.data);
  out->first_count = int32_t(table->first.count);
  out->second_list = static_cast<const HintEntry*>(table->second.data);
  out->second_count = int32_t(table->second.count);
}

void hint_table_first_entry(HintEntry* out, const HintTable* table, int32_t index) {
  *out = static_cast<const HintEntry*>(table->first.data)[index];
}
void hint_table_second_entry(HintEntry* out, const HintTable* table, int32_t index) {
  *out = static_cast<const HintEntry*>(table->second.data)[index];
}

// The index must be below the first list's count, since it is used unchecked. While the table does
// not resolve, out keeps its old contents.
void hint_first_entry_get(HintEntry* out, int32_t index) {
  if (const HintTable* table = resolved_table()) hint_table_first_entry(out, table, index);
}
void hint_second_entry_get(HintEntry* out, int32_t index) {
  if (const HintTable* table = resolved_table()) hint_table_second_entry(out, table, index);
}

const HintEntry* hint_pick(const HintHeader* h, int32_t s) {
  // A negative size would send the uniform draw past the second list.
  const int32_t first = list_count(h->first_count), second = list_count(h->second_count);
  if (first == 0 && second == 0) return nullptr;
  // Drawn before the branch, so a pick from a non-empty header takes two numbers from the
  // generator even where r is not used.
  const int32_t r = runtime_rand() % 100;
  if (s > 8 || first == 0) {
    // Both lists count as one run here, so each entry has about the same chance. With 3 and 5
    // entries x runs from 0 to 7: x = 2 gives first_list[2] and x = 6 gives second_list[3].
    const int32_t x = runtime_rand() % (first + second);
    return x < first ? &h->first_list[x] : &h->second_list[x - first];
  }
  // The selector sets the second list's share. With s = 3, r from 0 to 30 picks the second list,
  // 31 of 100 values; s = 0 leaves it only r = 0, and s = 8 gives it 81. A negative s always picks
  // the first list.
  if (r > 10 * s || second == 0) return &h->first_list[runtime_rand() % first];
  return &h->second_list[runtime_rand() % second];
}

void ui_notice_page_pick_hint(UiNoticePage* page, int32_t selector) {
  HintHeader header;
  hint_table_header_get(&header);
  const HintEntry* hint = hint_pick(&header, selector);
  // Without a hint the page keeps the text and icon it already has.
  if (hint == nullptr) return;
  ui_text_set_string(page->text, text_lookup_by_key(hint->text_key ? hint->text_key : ""));
  ui_notice_page_layout(page);
  // A null name is treated like the no-icon name: set_icon() is not called.
  if (hint->icon_name != nullptr && std::strcmp(hint->icon_name, uc::kHintNoIconName) != 0)
    page->set_icon(hint->icon_name);
}

UiNoticePage* hint_page_create(int32_t selector, uint8_t show_now, float seconds) {
  (void)action_queue_get();
  // This runs before the new page is created, so the new page is not among the notices being
  // closed.
  element_registry_visit_all();
  auto* page = new UiNoticePage;
  ui_notice_page_build(page, selector, show_now, seconds);
  return page;
}

}  // namespace vantor
