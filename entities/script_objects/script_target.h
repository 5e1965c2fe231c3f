// The script target (type 68) that a formation of type 68 makes.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

// pending: the script target comes with the last group of kinds; until
// then its allocation gives no object, so a formation of type 68 makes none.
class ScriptTarget;

// Storage for one script target; null while the kind does not exist.
ScriptTarget* script_target_allocate();
// Sets a target up at the position in the colour (an alpha of 0 makes it
// start hidden), keeping the script's value.
ScriptTarget* script_target_setup(ScriptTarget* object, const Vec4* position, const Vec4* colour, int32_t value);

}  // namespace vantor
