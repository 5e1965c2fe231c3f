// The play field of a play: its shape object, made from the field's kind
// definition, and the first start point.
#pragma once

#include <string>

#include "core/shaped_kind.h"

namespace vantor {

// The name of the field's kind definition; empty gives the default field.
extern std::string play_field_kind_name;

// The definition used when the field's name finds none: kind 0, no start
// points, the default size, and a data handle that resolves to nothing.
const KindDefinition* play_field_default_definition();

// Makes the field's shape (the previous one is destroyed first), keeps it
// as the play state's field and as play_field_shape, and starts play entry
// 0 on its start point: point 0, or the local team's in a single-record play.
void play_field_build();
// Destroys the play state's field and clears both pointers to it.
void play_field_release();

}  // namespace vantor
