// Read-only values of the UI toolkit's pages.
#pragma once

#include <cstdint>

namespace vantor {

// UI sounds.
inline constexpr uint32_t kSoundModalCloseB = 27;
inline constexpr uint32_t kSoundNoticeClose = 26;

// The notice dialog: its title and row texts and its modal argument.
inline constexpr uint32_t kNoticeDialogTitleText = 337;
inline constexpr uint32_t kNoticeDialogRowText = 175;
inline constexpr int32_t kNoticeDialogModalArgument = 1;

}  // namespace vantor
