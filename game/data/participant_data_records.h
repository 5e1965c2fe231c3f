// The record types of the participant's data (its section, the style block
// with its player styles, the effects block) and the participant links of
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
// The shared block's three participant handles, at the links' offset.
void participant_param_fields_add(std::vector<TypeField>& fields, size_t links_offset);
void participant_record_descriptors_add();

}  // namespace vantor
