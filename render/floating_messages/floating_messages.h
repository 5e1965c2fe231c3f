// The floating messages drawn in screen space over the play.
#pragma once

namespace vantor {

// No messages exist yet: draws nothing.
void floating_messages_draw();

}  // namespace vantor
