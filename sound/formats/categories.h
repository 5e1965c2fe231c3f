// Sound categories: lookup by path, volume, pause and the small queries.
#pragma once

#include <cstdint>

#include "kiln/soundmw/event_system.h"
#include "kiln/soundmw/records.h"

namespace vantor {

namespace mw = kiln::soundmw;

int category_get_info(mw::SoundCategory* category, uint32_t* index, const char** name);
// A child by name or by a slash-separated path below the category.
int category_get_category(mw::SoundCategory* category, const char* path, mw::SoundCategory** out);
int category_get_category_at(mw::SoundCategory* category, int32_t index, mw::SoundCategory** out);
int category_get_category_count(mw::SoundCategory* category, int32_t* count);
int category_get_parent(mw::SoundCategory* category, mw::SoundCategory** out);
int category_get_event_count(mw::SoundCategory* category, int32_t* count);
int category_set_volume(mw::SoundCategory* category, float volume);
int category_get_volume(mw::SoundCategory* category, float* volume);
int category_set_volume_factor(mw::SoundCategory* category, float factor);
int category_get_volume_factor(mw::SoundCategory* category, float* factor);
int category_set_pitch(mw::SoundCategory* category, float pitch, int32_t unit);
int category_get_pitch(mw::SoundCategory* category, float* pitch, int32_t unit);
int category_set_paused(mw::SoundCategory* category, uint8_t paused);
int category_get_paused(mw::SoundCategory* category, uint8_t* paused);
int category_pause_tree(mw::SoundCategory* category, uint8_t paused, uint8_t set_own_flag);
int category_set_mute(mw::SoundCategory* category, uint8_t muted);
int category_get_mute(mw::SoundCategory* category, uint8_t* muted);
int category_set_user_data(mw::SoundCategory* category, uint32_t data);
int category_get_user_data(mw::SoundCategory* category, uint32_t* data);
// Room for one more playing instance of the category. Categories set no
// playback limit here: always 0.
int category_make_room(mw::SoundCategory* category, mw::EventInstance* starting);
// The first child whose name matches ignoring ASCII case; none without.
mw::SoundCategory* category_find_child(mw::SoundCategory* category, const char* name);

}  // namespace vantor
