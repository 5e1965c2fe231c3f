// The play field of a play: its shape object, made from the kind definition
// that the played item names, kept by the session (which owns it), by the
// play state and as play_field_shape.
#pragma once

#include <string>

#include "core/bases/shaped_kind.h"

namespace vantor {

class PlaySessionObject;

// The name of the field's kind definition; empty gives the default field.
extern std::string play_field_kind_name;

// The definition used when the field's name finds none: kind 0, no start
// points, the default size, and a data handle that resolves to nothing.
const KindDefinition* play_field_default_definition();

// Destroys the session's field and clears every pointer to it.
void play_field_release(PlaySessionObject* session);

}  // namespace vantor
