// The record types of the entity layer's data (kind parameters, kind data,
// their sub-records and the entity links of the shared parameter block),
// registered with the program schema among the game services' types.
#pragma once

#include "data/formats/type_registry.h"

namespace vantor {

TypeDescriptor* kind_param_record_descriptor();
TypeDescriptor* kind_data_block_descriptor();
TypeDescriptor* appearance_effect_descriptor();
TypeDescriptor* entity_defaults_descriptor();
TypeDescriptor* marker_defaults_descriptor();
// The sub-record types that other records of the title's data refer to.
TypeDescriptor* entity_hub_item_style_descriptor();
TypeDescriptor* entity_part_description_descriptor();
TypeDescriptor* entity_attachment_params_descriptor();
TypeDescriptor* defeat_block_descriptor();
// The rolling pair's trail (TrailParams).
TypeDescriptor* trail_params_descriptor();
// Adds every entity record descriptor to the program's table.
void entity_record_descriptors_add();

}  // namespace vantor
