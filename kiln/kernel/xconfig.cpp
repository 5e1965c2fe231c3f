/*
 * Answers a title's queries for console language and game region from two atomics that setters may
 * change at any time.
 */
#include "kiln/kernel/xconfig.h"

#include <atomic>

namespace kiln::kernel {

namespace {
std::atomic<uint32_t> g_language{kDefaultConsoleLanguage};
std::atomic<uint32_t> g_region{kDefaultGameRegion};
}  // namespace

X_STATUS ExGetXConfigSetting(uint16_t category, uint16_t setting, void* buffer, uint16_t buffer_size,
                             uint16_t* required_size) {
  if (category != XCONFIG_USER_CATEGORY || setting != XCONFIG_USER_LANGUAGE) return X_STATUS_INVALID_PARAMETER;
  // Stored before the buffer check, so a caller can pass a null buffer to learn the size.
  if (required_size != nullptr) *required_size = 4;
  if (buffer == nullptr || buffer_size < 4) return X_STATUS_BUFFER_TOO_SMALL;
  const uint32_t v = g_language.load();
  auto* out = static_cast<uint8_t*>(buffer);
  // Shifts give the same bytes on any host: language 1 becomes 00 00 00 01.
  out[0] = uint8_t(v >> 24);
  out[1] = uint8_t(v >> 16);
  out[2] = uint8_t(v >> 8);
  out[3] = uint8_t(v);
  return X_STATUS_SUCCESS;
}

uint32_t XGetGameRegion() { return g_region.load(); }

void SetConsoleLanguage(uint32_t language) { g_language.store(language); }
void SetGameRegion(uint32_t region) { g_region.store(region); }

}  // namespace kiln::kernel
