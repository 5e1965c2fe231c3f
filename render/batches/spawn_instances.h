// The spawn pieces' instanced drawing: one piece of an appearing object
// drawn as an instance of its part's model through a render parameter block.
#pragma once

#include "render/batches/render_param_block.h"

namespace vantor {

struct DefinitionPart;

// The part's instance through the block, tagged with the kind record whose
// render parameters the face pass reads; nothing for a null part.
void piece_instance_submit(const void* kind_record, const DefinitionPart* part, const RenderParamBlock* block);

}  // namespace vantor
