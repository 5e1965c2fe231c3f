// The 0/1 double-buffer parity word, flipped once per frame.
#pragma once

#include <cstdint>

namespace vantor {

void frame_parity_flip();
uint32_t frame_parity();

}  // namespace vantor
