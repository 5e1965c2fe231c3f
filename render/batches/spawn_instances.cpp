/*
 * Forwards one piece to the shared shape drawing, with the block first and the kind record last.
 */
#include "render/batches/spawn_instances.h"

#include "render/batches/shape_drawing.h"

namespace vantor {

void piece_instance_submit(const void* kind_record, const DefinitionPart* part, const RenderParamBlock* block) {
  shape_instance_from_block(block, part, kind_record);
}

}  // namespace vantor
