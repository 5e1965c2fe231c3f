// How the nearest reward search walks the slots: eight at a time where the
// processor has AVX2, else one by one. Both give the same reward.
#pragma once

namespace vantor {

extern bool reward_search_eight;

}  // namespace vantor
