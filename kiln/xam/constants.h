// Read-only texts and values of the system-service stand-ins.
#pragma once

namespace kiln::xam {

// What the system's damaged-disc screen tells the player.
inline constexpr const char* kDirtyDiscMessage =
    "The game data is unreadable. Check the game's files, then start the game again.";

}  // namespace kiln::xam
