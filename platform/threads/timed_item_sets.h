// The platform layer's three fixed sets of timed items, stepped once per
// play step. No item joins them yet.
#pragma once

namespace vantor {

void timed_item_sets_step(float dt);

}  // namespace vantor
