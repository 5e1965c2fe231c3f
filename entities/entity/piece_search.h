// How the nearest reward piece search walks the slots: eight at a time where
// the processor has AVX2, else one by one. Both give the same piece.
#pragma once

namespace vantor {

extern bool piece_search_eight;

}  // namespace vantor
