// The record types of the effect objects' data (the kinds' effect
// definitions and the two tuning blocks with their links from the shared
// parameter block) and the instanced passes' render parameters, registered with the program schema among the game
// services' types.
#pragma once

#include "data/formats/type_registry.h"

namespace vantor {

TypeDescriptor* effect_definition_block_descriptor();
TypeDescriptor* effect_scatter_params_descriptor();
TypeDescriptor* effect_burst_params_descriptor();
TypeDescriptor* effect_params_descriptor();
TypeDescriptor* particle_tuning_descriptor();
TypeDescriptor* effect_param_links_descriptor();
// Adds every effect record descriptor to the program's table.
TypeDescriptor* instanced_render_params_descriptor();
void effect_record_descriptors_add();

}  // namespace vantor
