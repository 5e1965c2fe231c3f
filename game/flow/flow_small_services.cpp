#include "game/flow/flow_small_services.h"

#include <cstring>

#include "data/formats/data_arena.h"
#include "data/formats/program_types.h"
#include "data/formats/schema.h"
#include "game/flow/constants.h"
#include "game/data/data_lookup.h"
#include "game/flow/flow_services.h"

namespace vantor {

namespace fc = flow_constants;

int32_t game_flow_input_hook(void*, UiElement*, int32_t, const FrontEndInput*) { return 0; }

namespace {
uint8_t g_play_notice_dismissed = 0;
}  // namespace

void game_flow_notice_dismissed() { g_play_notice_dismissed = 1; }
uint8_t game_flow_play_notice_dismissed() { return g_play_notice_dismissed; }
void game_flow_play_notice_reset() { g_play_notice_dismissed = 0; }

uint8_t save_idle_callback() { return flow_services().profile_save_idle(); }

namespace {

bool is_text_type(const SchemaType* type) {
  return type && type->kind() == kTypePrimitive &&
         (type->primitive_code() == kCodeText || type->primitive_code() == kCodeName);
}

// Offset of the text member `name` in `type` or its bases; false when there
// is none or it would not lie inside the type.
bool find_text_member(const SchemaType* type, const char* name, uint32_t base, int depth, uint32_t* out) {
  if (!type || depth > 16) return false;
  const SchemaMember* m = schema_member_find_by_name(type, name);
  if (m && m->kind() == kMemberPrimitive && !m->is_array() && is_text_type(m->type) &&
      uint64_t(m->offset()) + sizeof(const char*) <= type->size) {
    *out = base + m->offset();
    return true;
  }
  for (uint32_t i = 0; type->bases && i < type->base_count(); ++i)
    if (find_text_member(type->bases[i].type, name, base + type->bases[i].offset, depth + 1, out)) return true;
  return false;
}

}  // namespace

const char* data_name_text_callback(uint32_t id) {
  DataHandle h;
  data_handle_find_by_id(&h, id);
  if (!data_handle_resolve(h)) return fc::kDefaultDataNameText;
  // The name is a member of the block's own record, found by its schema, so a
  // keyed block of a type without a name is never read past its end.
  const DataBlock* block = data_handle_block(h);
  uint32_t offset = 0;
  if (!block || !block->data ||
      !find_text_member(block->type, fc::kDataNameMember, 0, 0, &offset))
    return fc::kDefaultDataNameText;
  const char* text = nullptr;
  std::memcpy(&text, static_cast<const uint8_t*>(block->data) + offset, sizeof text);
  return text ? text : fc::kDefaultDataNameText;
}

std::set<FlowIdSetMember*>& flow_id_set() {
  static std::set<FlowIdSetMember*> set;
  return set;
}

void id_set_insert(FlowIdSetMember* member) {
  if (!member) return;
  auto& set = flow_id_set();
  const auto at = set.lower_bound(member);
  if (at == set.end() || *at != member) set.insert(at, member);
}

void id_set_add(FlowIdSetMember* member) {
  if (member) flow_id_set().emplace(member);
}

}  // namespace vantor
