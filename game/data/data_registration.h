// Registration hooks: the loader calls a type's hook with code 0 after a
// record is loaded and code 1 before it is unloaded; these keep the data
// store in step.
#pragma once

#include <cstdint>

#include "data/formats/data_arena.h"
#include "data/formats/type_registry.h"
#include "game/data/data_store.h"

namespace vantor {

enum RegistrationOp : uint32_t { kRegister = 0, kUnregister = 1 };

// Binds store list `list` to the records of a descriptor's type; the
// descriptor's compiled type is the root handles are made under.
void data_list_bind(int list, TypeDescriptor* root);
DataHook type_list_register(int list);

void global_params_register(uint32_t op, DataBlock* block, void* record, void* context);
void handler_table_register(uint32_t op, DataBlock* block, void* record, void* context);
void frontend_params_register(uint32_t op, DataBlock* block, void* record, void* context);
void mode_slot_register(uint32_t op, DataBlock* block, void* record, void* context);
DataHandle* mode_block_handle_make(DataHandle* result, DataBlock* block);

// Roots of the singleton and mode-slot registrations.
void data_singleton_roots_bind(TypeDescriptor* global_params, TypeDescriptor* handler_table,
                               TypeDescriptor* frontend_params, TypeDescriptor* mode_slot,
                               TypeDescriptor* mode_block);

// The table selection byte game flow keeps for the data services (the mode
// number and the variant word they read are the game object's).
struct DataFlowSettings {
  uint8_t table_selection = 0;
};
DataFlowSettings& data_flow_settings();

// The item vector of the built-in parameter table, by slot number.
HandleVector& mode_slot_table();

}  // namespace vantor
