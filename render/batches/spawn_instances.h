// The spawn pieces' instanced drawing: one piece of an appearing object
// drawn as an instance of its part's model through a render parameter block.
#pragma once

#include <cstdint>

#include "render/batches/render_param_block.h"

namespace vantor {

struct ObjectPart;

// The piece instances' drawing arrives with the spawn piece effect; until
// then each submission is counted.
extern uint32_t piece_instances_submitted;
void piece_instance_submit(const void* kind_record, const ObjectPart* part, const RenderParamBlock* block);

}  // namespace vantor
