#include "render/loader/draw_commands.h"

namespace vantor {

// pending: the shatter fragments' draw pass (shatter_draw_pass) writes the
// fragments' shapes here, into the batches the routing flag picks; until
// the fragments exist there are no shapes. (The pools' own commands draw
// through draw_pools_render.)
void draw_command_batches_fill() {}

}  // namespace vantor
