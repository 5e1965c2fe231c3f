/*
 * Each pass list owns its records: create puts a heap copy into one list, and removing or clearing
 * deletes it, so a pointer from create or from a lookup is good only until then. Lookups walk the
 * lists by name, and move and remove find their record the same way. Creating a record, moving it
 * or storing a key on an owned one raises the list's dirty byte, which the driver's sort reads
 * before the passes run. While a record has no owner, its key and pass can be set without touching
 * a list.
 */
#include "render/passes/named_record.h"

#include <algorithm>
#include <cstring>

#include "render/passes/constants.h"

namespace vantor {
namespace pc = pass_constants;

namespace {
bool pass_valid(int32_t pass) { return pass >= 0 && pass < pc::kPassCount; }

int fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }
}  // namespace

// Stops at the first difference or at a shared end of string, so "Ab" against "aC" gives 'b' - 'c'
// = -1. Reading through unsigned char keeps bytes above 127 positive, and neither pointer may be
// null.
int32_t name_compare_nocase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const int ca = fold(static_cast<unsigned char>(*a));
    const int cb = fold(static_cast<unsigned char>(*b));
    if (ca != cb || ca == 0) return ca - cb;
  }
}

void named_record_init(NamedRecord* r, const char* name) {
  *r = NamedRecord{};
  const char* text = name ? name : pc::kDefaultRecordName;
  const size_t n = std::min(std::strlen(text), size_t(pc::kRecordNameSize - 1));
  std::memcpy(r->name, text, n);
  r->name[n] = 0;
}

void named_record_noop(NamedRecord*) {}

void named_record_store_value(NamedRecord* r, int32_t key) {
  if (r->order_writable) r->order_key = key;
  if (r->owner != nullptr && pass_valid(r->pass)) r->owner->pass_list_dirty[r->pass] = 1;
}

// The first assignment only fills both fields: an unassigned record set to pass 3 has
// previous_pass 3 and pass 3. Setting it to 5 afterwards leaves previous_pass 3 and pass 5, and
// moves the registered record between the lists if it has an owner.
void named_record_set_mode(NamedRecord* r, int32_t pass) {
  if (r->previous_pass == pc::kPassUnassigned) {
    r->previous_pass = pass;
  } else {
    const int32_t old = r->pass;
    r->previous_pass = old;
    if (r->owner != nullptr) named_record_move(r->owner, r, old, pass);
  }
  r->pass = pass;
}

NamedRecord* named_record_create(DrawingHub* owner, NamedRecord record) {
  if (std::strcmp(record.name, pc::kReservedRecordName) == 0) return nullptr;
  int32_t index = 0;
  // The search covers every pass list, so a name is unique in the whole hub and not just within
  // its pass.
  if (named_record_find(owner, record.name, &index) != nullptr) return nullptr;
  // An unassigned pass has no list to join.
  if (!pass_valid(record.pass)) return nullptr;
  auto* copy = new NamedRecord(record);
  if (copy->owner == nullptr) copy->owner = owner;
  owner->pass_lists[copy->pass].push_back(copy);
  owner->pass_list_dirty[copy->pass] = 1;
  return copy;
}

void named_record_move(DrawingHub* owner, const NamedRecord* record, int32_t from, int32_t to) {
  if (from == to || !pass_valid(from) || !pass_valid(to)) return;
  int32_t index = 0;
  NamedRecord* found = named_record_find_in_pass(owner, record->name, from, &index);
  if (found == nullptr) return;
  std::vector<NamedRecord*>& list = owner->pass_lists[from];
  // Only the pointer changes lists; the record stays where it is in memory, so pointers to it
  // remain valid.
  list.erase(list.begin() + index);
  owner->pass_lists[to].push_back(found);
  owner->pass_list_dirty[from] = 1;
  owner->pass_list_dirty[to] = 1;
}

NamedRecord* named_record_find_in_pass(DrawingHub* owner, const char* name, int32_t pass, int32_t* index) {
  if (!pass_valid(pass) || name == nullptr) return nullptr;
  const std::vector<NamedRecord*>& list = owner->pass_lists[pass];
  for (size_t i = 0; i < list.size(); ++i) {
    if (name_compare_nocase(list[i]->name, name) == 0) {
      if (index) *index = int32_t(i);
      return list[i];
    }
  }
  return nullptr;
}

NamedRecord* named_record_find(DrawingHub* owner, const char* name, int32_t* index) {
  for (int32_t p = 0; p < pc::kPassCount; ++p)
    if (NamedRecord* r = named_record_find_in_pass(owner, name, p, index)) return r;
  return nullptr;
}

void named_record_remove(DrawingHub* owner, const char* name, int32_t pass) {
  int32_t index = 0;
  NamedRecord* r = named_record_find_in_pass(owner, name, pass, &index);
  if (r == nullptr) return;
  named_record_clear_owner(r);
  delete r;
  std::vector<NamedRecord*>& list = owner->pass_lists[pass];
  list.erase(list.begin() + index);
}

void named_record_remove_everywhere(DrawingHub* owner, const char* name) {
  for (int32_t p = 0; p < pc::kPassCount; ++p) named_record_remove(owner, name, p);
}

void named_record_set_owner_if_unset(NamedRecord* r, DrawingHub* owner) {
  if (r->owner == nullptr) r->owner = owner;
}

void named_record_clear_owner(NamedRecord* r) { r->owner = nullptr; }

// Changes only records already in the list; one registered later keeps its own enabled byte.
void pass_list_set_enabled(DrawingHub* owner, uint8_t enabled, int32_t pass) {
  if (!pass_valid(pass)) return;
  for (NamedRecord* r : owner->pass_lists[pass]) r->enabled = enabled;
}

void pass_lists_set_enabled(DrawingHub* owner, uint8_t enabled) {
  for (int32_t p = 0; p < pc::kPassCount; ++p) pass_list_set_enabled(owner, enabled, p);
}

void pass_list_clear(DrawingHub* owner, int32_t pass) {
  if (!pass_valid(pass)) return;
  std::vector<NamedRecord*>& list = owner->pass_lists[pass];
  while (!list.empty()) {
    delete list.back();
    list.pop_back();
  }
}

void pass_lists_clear(DrawingHub* owner) {
  for (int32_t p = 0; p < pc::kPassCount; ++p) pass_list_clear(owner, p);
}

}  // namespace vantor
