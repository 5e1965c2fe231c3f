/*
 * Answers small questions for other subsystems and fills two plain records. Language and region
 * are read from the kernel at each call, with nothing cached, and language_index_get builds on
 * system_language_get. The frame flags are the one shared state: a set flag stays up until
 * frame_flags_clear.
 */
#include "platform/system/platform_services.h"

#include <cstring>

#include "kiln/kernel/xconfig.h"
#include "platform/bytes/byte_io.h"

namespace vantor {

namespace {
uint8_t g_frame_flags[4] = {};
constexpr uint32_t kLanguageJapanese = 2;
constexpr uint32_t kLanguageEnglish = 1;
constexpr uint32_t kLanguageLast = 17;
constexpr uint32_t kAreaJapan = 1;
}  // namespace

uint32_t system_language_get() {
  uint8_t buffer[4] = {};
  uint16_t needed = 0;
  if (kiln::kernel::ExGetXConfigSetting(kiln::kernel::XCONFIG_USER_CATEGORY, kiln::kernel::XCONFIG_USER_LANGUAGE,
                                        buffer, sizeof buffer, &needed) == kiln::kernel::X_STATUS_SUCCESS) {
    // The setting is read as big-endian, so bytes 00 00 00 04 give 4 on any host.
    const uint32_t code = load_be32(buffer);
    if (code >= 1 && code <= kLanguageLast) return code;
  }
  // The area is bits 8 to 15 of the region: 0x0101 gives 1, and so Japanese.
  return ((kiln::kernel::XGetGameRegion() >> 8) & 0xFF) == kAreaJapan ? kLanguageJapanese : kLanguageEnglish;
}

int32_t language_index_get() {
  switch (system_language_get()) {
    case 4: return 1;
    case 6: return 2;
    case 3: return 3;
    case 5: return 4;
    default: return 0;
  }
}

int32_t region_class_get() {
  switch ((kiln::kernel::XGetGameRegion() >> 8) & 0xFF) {
    case 0: return 1;
    case 2: return 0;
    case 1: return 2;
    default: return 3;
  }
}

void frame_flag_set(int n) {
  if (n >= 0 && n < 4) g_frame_flags[n] = 1;
}
uint8_t frame_flag_get(int n) { return n >= 0 && n < 4 ? g_frame_flags[n] : 0; }
void frame_flags_clear() { std::memset(g_frame_flags, 0, sizeof g_frame_flags); }
void platform_marker_set() { frame_flag_set(0); }
void frame_done_mark_1_set() { frame_flag_set(1); }
void particle_sync_flag_set() { frame_flag_set(3); }

const char* const_text_get(int n) {
  switch (n) {
    case 0: return kPlayDataBlockName;
    case 1: return kUnusedText;
    default: return kFileBaseRoot;
  }
}

// Clears the request before reading name, so name must not point into it. A null name gives a live
// request with an empty name.
bool load_request_init(LoadRequest* request, uint8_t kind, const char* name, uint8_t option) {
  *request = LoadRequest{};
  const size_t n = name ? std::strlen(name) : 0;
  // At most 259 characters fit, which leaves a zero from the reset as terminator.
  if (n >= sizeof request->name) return false;
  request->kind = kind;
  if (n > 0) std::memcpy(request->name, name, n);
  request->option = option;
  request->live = 1;
  return true;
}

void named_value_clear(NamedValue* record) { std::memset(record, 0, sizeof *record); }

void named_value_init(NamedValue* record, const char* name, uint32_t value) {
  std::memset(record->name, 0, sizeof record->name);
  // The last byte stays zero from the memset, since strncpy adds no terminator when it cuts a
  // name.
  if (name != nullptr) std::strncpy(record->name, name, sizeof record->name - 1);
  record->value = value;
  record->set = 1;
}

void hook_game_flow() {}
void hook_render_passes() {}
void hook_resources() {}
void hook_file_open() {}
void hook_data() {}
void hook_marker(int32_t) {}

}  // namespace vantor
