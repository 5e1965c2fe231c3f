// What the entity kinds driven by script tables need of the script host:
// reading the table on top of a calling state, keeping tables as registry
// references, asking for and calling their functions, and writing small
// values back. The entities lie beside the script host, not above it, so
// they see only this interface (the states are opaque); the title installs
// the host's implementation at start-up. With nothing installed no table
// is ever read and every call answers "absent".
#pragma once

#include <cstdint>
#include <string>

#include "platform/maths/vector_math.h"

namespace vantor {

// A table kept in the registry of one script host: a reference made by a
// host that has closed since names nothing.
struct EntityScriptRef {
  int32_t reference = -1;
  uint32_t host = 0;
  bool operator==(const EntityScriptRef&) const = default;
};

class EntityScriptBridge {
 public:
  virtual ~EntityScriptBridge() = default;

  // Checked reads of a field of the table on top of the state: the value
  // is stored only when the field has the expected type (true then).
  virtual bool get_number(void* state, const char* key, float* out) = 0;
  virtual bool get_bool(void* state, const char* key, uint8_t* out) = 0;
  // A number toward zero, saturated at the 32-bit bounds.
  virtual bool get_int(void* state, const char* key, int32_t* out) = 0;
  // A number toward zero through 64 bits, its low 32 bits kept.
  virtual bool get_int_cut(void* state, const char* key, int32_t* out) = 0;
  virtual bool get_string(void* state, const char* key, std::string* out) = 0;
  // Entries 1 to 4 (a missing entry reads 0); false when not a table.
  virtual bool get_vector4(void* state, const char* key, Vec4* out) = 0;
  // Entries 1 to 3 into x, y and z (w untouched).
  virtual bool get_xyz(void* state, const char* key, Vec4* out) = 0;

  // Pushes the field of the top table; when it is not a table it is popped
  // again and false answered.
  virtual bool push_table_field(void* state, const char* key) = 0;
  // Pushes entry i of the top table whatever its type; true when a table.
  virtual bool push_entry(void* state, int32_t index) = 0;
  // Entry i of the top table as a number (0.0 for any other value).
  virtual double entry_number(void* state, int32_t index) = 0;
  // Entries of the top table counted from 1 up to the first nil.
  virtual int32_t entry_count(void* state) = 0;
  virtual void pop(void* state, int32_t count) = 0;

  // Pushes the referenced value on the state's stack; when it is not a table
  // it is popped again and false answered.
  virtual bool push_reference(void* state, const EntityScriptRef& reference) = 0;
  // Takes the top value into the registry (popping it): its reference.
  virtual EntityScriptRef reference_take(void* state) = 0;
  // Gives a reference back; the stack is left as found.
  virtual void reference_release(const EntityScriptRef& reference) = 0;

  // True when the table of the reference holds a function under the name.
  virtual bool has_function(const EntityScriptRef& table, const char* name) = 0;
  // Calls table[name] with the table of argument as its one argument, on a
  // script thread; false when either table or the function is missing.
  virtual bool call_function(const EntityScriptRef& table, const char* name, const EntityScriptRef& argument) = 0;
  // Checked reads of the referenced table's fields (false when the
  // reference names no table or the field is of another type).
  virtual bool ref_number(const EntityScriptRef& table, const char* key, float* out) = 0;
  virtual bool ref_bool(const EntityScriptRef& table, const char* key, uint8_t* out) = 0;
  virtual bool ref_xyz(const EntityScriptRef& table, const char* key, Vec4* out) = 0;
  virtual bool ref_vector4(const EntityScriptRef& table, const char* key, Vec4* out) = 0;
  // Sets table[key] to the new array {x, y, z}.
  virtual void ref_set_xyz(const EntityScriptRef& table, const char* key, const Vec4* value) = 0;
  // True when the reference names a table.
  virtual bool ref_is_table(const EntityScriptRef& table) = 0;
};

// The installed bridge (a do-nothing instance when none is installed).
EntityScriptBridge& entity_script_bridge();
// Installs the bridge (null restores the do-nothing instance); not owned.
void entity_script_bridge_set(EntityScriptBridge* bridge);

}  // namespace vantor
