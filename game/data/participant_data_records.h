// The record types of the participant's data (its section, the style block
// with its player styles, the effects block, the award records and their
// two slot blocks) and the participant links of
// the shared parameter block, registered with the program schema.
#pragma once

#include <cstddef>
#include <vector>

#include "data/formats/type_registry.h"

namespace vantor {

TypeDescriptor* participant_kind_data_descriptor();
TypeDescriptor* participant_params_descriptor();
TypeDescriptor* player_style_descriptor();
TypeDescriptor* style_block_descriptor();
TypeDescriptor* participant_effects_descriptor();
TypeDescriptor* award_behaviour_record_descriptor();
TypeDescriptor* award_record_block_descriptor();
TypeDescriptor* award_look_block_descriptor();
// The shared block's five participant handles, at the links' offset.
void participant_param_fields_add(std::vector<TypeField>& fields, size_t links_offset);
void participant_record_descriptors_add();

}  // namespace vantor
