/*
 * Keeps the word private, so only the flip changes it.
 */
#include "frontend/frame_parity.h"

namespace vantor {

namespace {
uint32_t g_parity = 0;
}  // namespace

void frame_parity_flip() { g_parity ^= 1u; }
uint32_t frame_parity() { return g_parity; }

}  // namespace vantor
