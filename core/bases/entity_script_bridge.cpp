/*
 * Holds the one global pointer through which entity code reaches the script host, and a fallback
 * bridge that answers when no host is installed. The pointer starts at the fallback and returns to
 * it on null, so callers can use the accessor's result without a null test. Access to the pointer
 * takes no lock.
 */
#include "core/bases/entity_script_bridge.h"

namespace vantor {

namespace {
// Before the script host installs itself: no table is ever read.
class AbsentBridge final : public EntityScriptBridge {
 public:
  // The reads below leave their out parameters unwritten, so a default the caller stored there
  // beforehand survives.
  bool get_number(void* state, const char* key, float* out) override { return false; }
  bool get_bool(void* state, const char* key, uint8_t* out) override { return false; }
  bool get_int(void* state, const char* key, int32_t* out) override { return false; }
  bool get_int_cut(void* state, const char* key, int32_t* out) override { return false; }
  bool get_string(void* state, const char* key, std::string* out) override { return false; }
  bool get_vector4(void* state, const char* key, Vec4* out) override { return false; }
  bool get_xyz(void* state, const char* key, Vec4* out) override { return false; }
  bool push_table_field(void* state, const char* key) override { return false; }
  // By the interface an entry is pushed even when the answer is false, so a caller pops either
  // way. Here nothing is pushed and pop does nothing, which keeps the stack balanced.
  bool push_entry(void* state, int32_t index) override { return false; }
  double entry_number(void* state, int32_t index) override { return 0.0; }
  int32_t entry_count(void* state) override { return 0; }
  void pop(void* state, int32_t count) override {}
  bool push_reference(void* state, const EntityScriptRef& reference) override { return false; }
  // Hands out the default reference (-1, host 0), which this bridge's own ref_is_table and
  // push_reference answer with false.
  EntityScriptRef reference_take(void* state) override { return EntityScriptRef{}; }
  void reference_release(const EntityScriptRef& reference) override {}
  bool has_function(const EntityScriptRef& table, const char* name) override { return false; }
  bool call_function(const EntityScriptRef& table, const char* name, const EntityScriptRef& argument) override {
    return false;
  }
  bool ref_number(const EntityScriptRef& table, const char* key, float* out) override { return false; }
  bool ref_bool(const EntityScriptRef& table, const char* key, uint8_t* out) override { return false; }
  bool ref_xyz(const EntityScriptRef& table, const char* key, Vec4* out) override { return false; }
  bool ref_vector4(const EntityScriptRef& table, const char* key, Vec4* out) override { return false; }
  void ref_set_xyz(const EntityScriptRef& table, const char* key, const Vec4* value) override {}
  bool ref_is_table(const EntityScriptRef& table) override { return false; }
};

AbsentBridge g_absent;
EntityScriptBridge* g_bridge = &g_absent;
}  // namespace

EntityScriptBridge& entity_script_bridge() { return *g_bridge; }

// The bridge is borrowed: whoever installed it must install null or another one before destroying
// it, or the accessor would return a dangling reference. A reference fetched earlier keeps naming
// the former bridge.
void entity_script_bridge_set(EntityScriptBridge* bridge) { g_bridge = bridge ? bridge : &g_absent; }

}  // namespace vantor
