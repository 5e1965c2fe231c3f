// Small services of the platform layer: the title's language index and region
// class, the four per-frame completion flags, read-only texts, the resource
// loader's request record, a named value record and the empty hooks.
#pragma once

#include <cstdint>

#include "platform/system/layer_constants.h"

namespace vantor {

// The console's language code 1..17; an unset or unknown code is derived
// from the region (Japanese for area 1, else English).
uint32_t system_language_get();
// 0 English (and every unsupported language), 1 French, 2 Italian, 3 German,
// 4 Spanish.
int32_t language_index_get();
// From the region's area byte: 0 -> 1, 2 -> 0, 1 -> 2, others -> 3.
int32_t region_class_get();

// The four per-frame marker bytes; the frame function clears all four at
// the start of every frame.
void frame_flag_set(int n);
uint8_t frame_flag_get(int n);
void frame_flags_clear();
// Sets the first marker: the render passes of the frame have been joined.
void platform_marker_set();
// The entity job's completion mark: the second of the four.
void frame_done_mark_1_set();
// The particle system's mark: the fourth.
void particle_sync_flag_set();

// 0: the play-state data block name; 1: unused; 2 and 3: the base of file paths.
const char* const_text_get(int n);

struct LoadRequest {
  uint8_t kind = 0;
  char name[kLoadRequestNameSize] = {};
  uint8_t option = 0;
  uint32_t word = 0;
  uint8_t byte = 0;
  float value = 0.0f;
  char second_name[kLoadRequestNameSize] = {};
  uint32_t words[5] = {};
  void* loaded = nullptr;  // handed back by the loader
  uint8_t live = 0;
};

// Fills a live request. A name that does not fit is refused: the request is
// left empty and not live, and the result is false.
bool load_request_init(LoadRequest* request, uint8_t kind, const char* name, uint8_t option);

struct NamedValue {
  char name[kNamedValueNameSize];
  uint32_t value;
  uint32_t set;
};
void named_value_clear(NamedValue* record);
// Keeps at most 31 characters of the name.
void named_value_init(NamedValue* record, const char* name, uint32_t value);

// Entry points other subsystems call at fixed places; they do nothing.
void hook_game_flow();
void hook_render_passes();
void hook_resources();
void hook_file_open();
void hook_data();
// The marker hook: takes one value and does nothing.
void hook_marker(int32_t value);

}  // namespace vantor
