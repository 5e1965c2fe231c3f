// Console settings the title reads: the language and the game region. Both
// are configurable so hosts and tests can pick a console.
#pragma once

#include <cstdint>

#include "kiln/kernel/kernel_types.h"

namespace kiln::kernel {

constexpr uint16_t XCONFIG_USER_CATEGORY = 3;
constexpr uint16_t XCONFIG_USER_LANGUAGE = 9;
constexpr X_STATUS X_STATUS_BUFFER_TOO_SMALL = 0xC0000023;

// Language codes 1..17 (1 English, 2 Japanese, 3 German, 4 French, 5 Spanish,
// 6 Italian, 7 Korean, ...).
constexpr uint32_t kDefaultConsoleLanguage = 1;
// Region word: the area in bits 8-15 (0 America, 1 Japan and Asia, 2 Europe).
constexpr uint32_t kDefaultGameRegion = 0x00FF;

// Writes the setting big-endian into buffer. Only the user language is known;
// other settings fail with X_STATUS_INVALID_PARAMETER.
X_STATUS ExGetXConfigSetting(uint16_t category, uint16_t setting, void* buffer, uint16_t buffer_size,
                             uint16_t* required_size);
uint32_t XGetGameRegion();

void SetConsoleLanguage(uint32_t language);
void SetGameRegion(uint32_t region);

}  // namespace kiln::kernel
