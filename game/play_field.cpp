/*
 * Swaps the play field in a fixed order: the old shape is released, a definition is chosen, and
 * the new shape goes into both the play state and play_field_shape. An empty or unknown name falls
 * back to the default definition. If creation gives null, entry 0 keeps its earlier start
 * position.
 */
#include "game/play_field.h"

#include "game/play_constants.h"
#include "game/play_state.h"
#include "shapes/kind_base.h"
#include "shapes/kind_definitions.h"
#include "shapes/kind_factory.h"

namespace vantor {

namespace pc = play_constants;

std::string play_field_kind_name;

const KindDefinition* play_field_default_definition() {
  static const KindDefinition d = [] {
    KindDefinition k;
    k.kind = 0;
    k.name = pc::kDefaultFieldName;
    k.kind_values[0] = pc::kDefaultFieldHalfWidth;
    k.kind_values[1] = pc::kDefaultFieldHalfHeight;
    return k;
  }();
  return &d;
}

void play_field_release() {
  PlayState& s = play_state();
  ShapedKind* old = s.play_field;
  if (!old) return;
  // Both pointers are cleared before the delete, and the shared one only if it still refers to
  // this field.
  if (play_field_shape.get() == old) play_field_shape = nullptr;
  s.play_field = nullptr;
  kind_base_delete(old, 1);
}

void play_field_build() {
  play_field_release();
  PlayState& s = play_state();
  const KindDefinition* d = play_field_kind_name.empty() ? nullptr : kind_def_find(play_field_kind_name.c_str());
  if (!d) d = play_field_default_definition();
  s.play_field = create_kind(d, pc::kFieldScale);
  play_field_shape = s.play_field;
  if (!s.play_field) return;
  const int32_t index = play_single_record_test(s) ? play_record_get(s, -1)->team : 0;
  kind_point_get(&s.entries[0].start_position, s.play_field, index);
}

}  // namespace vantor
