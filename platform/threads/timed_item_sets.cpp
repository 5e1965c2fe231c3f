/*
 * The step ignores the time passed in and changes nothing.
 */
#include "platform/threads/timed_item_sets.h"

namespace vantor {

void timed_item_sets_step(float) {}

}  // namespace vantor
