#include "render/passes/main_field_pass.h"

#include "core/bases/shaped_kind.h"
#include "render/passes/mesh_node_pass.h"
#include "render/play/play_source.h"

namespace vantor {

void main_field_pass(MeshPassParams* params) {
  params->skip = render_play_source().play_is_suspended(0) ? 1 : 0;
  params->source_count = 0;
  params->wave_enable = 0;
  params->push_enable = 0;
  // Entry k: the field's colour of index k - 1.
  for (int32_t k = 0; k < 5; ++k) shape_colour_get(&params->link_colours[k], play_field_shape, k - 1);
  params->focus_count = 0;
}

}  // namespace vantor
