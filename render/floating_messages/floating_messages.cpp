#include "render/floating_messages/floating_messages.h"

namespace vantor {

void floating_messages_draw() {}

}  // namespace vantor
