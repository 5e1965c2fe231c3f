#include "render/batches/spawn_instances.h"

namespace vantor {

uint32_t piece_instances_submitted = 0;

void piece_instance_submit(const void*, const ObjectPart*, const RenderParamBlock*) { piece_instances_submitted += 1; }

}  // namespace vantor
