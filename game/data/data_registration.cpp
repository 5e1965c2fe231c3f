/*
 * Keeps the data store and the mode slot table in step with records as they load and unload. A
 * registering hook makes a handle to the block's root of the bound type and stores it; removal
 * finds the entry again by record address, equal handle or block id. Roots must therefore be bound
 * before the first record arrives and stay the same until the last one leaves. Registration may
 * build the store, while removal only touches one that already exists.
 */
#include "game/data/data_registration.h"

#include "game/data/data_constants.h"
#include "game/data/data_params.h"
#include "game/data/data_records.h"
#include "game/data/data_store.h"
#include "game/flow/game_object.h"

namespace vantor {

namespace {

TypeDescriptor* g_list_roots[kDataStoreLists] = {};
TypeDescriptor* g_global_root = nullptr;
TypeDescriptor* g_handler_root = nullptr;
TypeDescriptor* g_frontend_root = nullptr;
TypeDescriptor* g_mode_slot_root = nullptr;
TypeDescriptor* g_mode_block_root = nullptr;

// The compiled type is read at each call, so a descriptor may be bound before that field is set;
// an unbound root gives null.
const SchemaType* root_type(const TypeDescriptor* d) { return d ? d->compiled : nullptr; }

DataHandle handle_under(DataBlock* block, const TypeDescriptor* root) {
  DataHandle h;
  node_tree_locate(&h, block, root_type(root));
  return h;
}

// The list number is a template argument, so each list gets a plain function with the hook's
// signature. The record's address is its key for removal; the store keeps the pointer without
// owning the record.
template <int N>
void list_register(uint32_t op, DataBlock* block, void* record, void*) {
  if (op == kRegister) {
    entry_list_append(&data_store().lists[N], DataEntry{handle_under(block, g_list_roots[N]), record});
  } else if (op == kUnregister) {
    DataStore* store = data_store_existing();
    if (store == nullptr) return;
    DataEntryList& list = store->lists[N];
    for (int32_t i = 0; i < list.count; ++i)
      if (list.entries[i].record == record) {
        entry_list_erase(&list, uint32_t(i), 1);
        break;
      }
  }
}

// Entry i must be list_register<i>, since type_list_register picks by position. Raising
// kDataStoreLists without adding entries here would leave null hooks at the end.
constexpr DataHook kListHooks[kDataStoreLists] = {
    list_register<0>,  list_register<1>,  list_register<2>,  list_register<3>,  list_register<4>,
    list_register<5>,  list_register<6>,  list_register<7>,  list_register<8>,  list_register<9>,
    list_register<10>, list_register<11>, list_register<12>, list_register<13>, list_register<14>,
    list_register<15>, list_register<16>, list_register<17>};

}  // namespace

DataFlowSettings& data_flow_settings() {
  static DataFlowSettings s;
  return s;
}

HandleVector& mode_slot_table() { return params_table_builtin()->item_vector; }

void data_list_bind(int list, TypeDescriptor* root) {
  if (list >= 0 && list < kDataStoreLists) g_list_roots[list] = root;
}

DataHook type_list_register(int list) { return list >= 0 && list < kDataStoreLists ? kListHooks[list] : nullptr; }

void data_singleton_roots_bind(TypeDescriptor* global_params, TypeDescriptor* handler_table,
                               TypeDescriptor* frontend_params, TypeDescriptor* mode_slot,
                               TypeDescriptor* mode_block) {
  g_global_root = global_params;
  g_handler_root = handler_table;
  g_frontend_root = frontend_params;
  g_mode_slot_root = mode_slot;
  g_mode_block_root = mode_block;
}

namespace {
// A singleton's handle goes with its block: left behind, it would resolve
// into whatever block takes the slot next. A removal never builds the
// store again (the data may unload after the store's release).
void singleton_register(DataHandle DataStore::*slot, uint32_t op, DataBlock* block, TypeDescriptor* root) {
  const DataHandle h = handle_under(block, root);
  if (op == kRegister) {
    data_store().*slot = h;
  } else if (op == kUnregister) {
    DataStore* store = data_store_existing();
    if (store == nullptr) return;
    DataHandle& held = store->*slot;
    // Registration simply overwrites, so once block B has replaced block A, unloading A finds a
    // different handle and leaves B's in place.
    if (held.target == h.target && held.serial == h.serial && held.offset == h.offset) held = DataHandle{};
  }
}
}  // namespace

void global_params_register(uint32_t op, DataBlock* block, void*, void*) {
  singleton_register(&DataStore::global_params, op, block, g_global_root);
}
void handler_table_register(uint32_t op, DataBlock* block, void*, void*) {
  singleton_register(&DataStore::handler_table, op, block, g_handler_root);
}
void frontend_params_register(uint32_t op, DataBlock* block, void*, void*) {
  singleton_register(&DataStore::frontend_params, op, block, g_frontend_root);
}

DataHandle* mode_block_handle_make(DataHandle* result, DataBlock* block) {
  *result = DataHandle{};
  node_tree_locate(result, block, root_type(g_mode_block_root));
  return result;
}

void mode_slot_register(uint32_t op, DataBlock* block, void* record, void*) {
  auto* r = static_cast<ModeSlotRecord*>(record);
  HandleVector& slots = mode_slot_table();
  if (op == kRegister) {
    HandleVector& blocks = data_store().mode_block_list;
    const int32_t m = int32_t(game_object_get()->display_mode);
    // Bit 0 accepts a record in every mode, bit m in mode m: display mode 3 gives mask 9, so a
    // mode_mask of 8 passes and 4 is skipped. The range test matters because a shift by 32 or more
    // is undefined.
    uint32_t mask = 1;
    if (m >= 0 && m < 32) mask |= 1u << m;
    if (!(r->mode_mask & mask)) return;
    // The table is sized on the first accepted record, so that slot numbers can index it directly;
    // if that allocation fails, nothing has been written yet.
    if (slots.size() == 0 && !handle_vector_resize(&slots, game_data::kModeSlots)) return;
    if (auto* item = static_cast<TableItem*>(data_handle_resolve(r->target))) {
      item->first_value = r->first_value;
      item->second_value = r->second_value;
    }
    if (r->slot < slots.size()) slots.begin[r->slot] = r->target;
    DataHandle h;
    handle_vector_push(&blocks, *mode_block_handle_make(&h, block));
  } else if (op == kUnregister) {
    // The entry registration made: the same handle (unbound for a block whose
    // root is no item definition), so unbound entries leave as well.
    DataHandle own;
    mode_block_handle_make(&own, block);
    if (DataStore* store = data_store_existing()) {
      HandleVector& blocks = store->mode_block_list;
      for (uint32_t i = 0; i < blocks.size(); ++i) {
        const DataHandle& h = blocks.begin[i];
        if (h.target == own.target && h.serial == own.serial && h.offset == own.offset) {
          handle_vector_erase(&blocks, i);
          break;
        }
      }
    }
    // Slots are indexed by slot number: unbind the slot, keep the table's size.
    const uint32_t target_id = data_handle_block_id(r->target);
    // Matching is by block id, so the offset inside the block does not count, and only the first
    // match is cleared. This runs even when the store is gone, because the slots belong to the
    // built-in parameter table.
    for (uint32_t i = 0; i < slots.size(); ++i)
      if (data_handle_block_id(slots.begin[i]) == target_id) {
        slots.begin[i] = DataHandle{};
        break;
      }
  }
}

}  // namespace vantor
