/*
 * Ignores the source it is given, so null is accepted too.
 */
#include "entities/kinds/defeat_react.h"

namespace vantor {

void defeat_source_react(WorldObject* source) { (void)source; }

}  // namespace vantor
