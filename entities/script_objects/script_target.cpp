#include "entities/script_objects/script_target.h"

namespace vantor {

ScriptTarget* script_target_allocate() { return nullptr; }
ScriptTarget* script_target_setup(ScriptTarget* object, const Vec4*, const Vec4*, int32_t) { return object; }

}  // namespace vantor
