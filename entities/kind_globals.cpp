#include "entities/kind_globals.h"

namespace vantor {

uint32_t play_flag_word = 0;

}  // namespace vantor
