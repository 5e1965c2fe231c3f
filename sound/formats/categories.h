// Sound categories: lookup by path, volume, pitch, pause and mute through
// each category's channel group, the events filed under a category, its
// memory, the channel-group tree and the playback limit.
#pragma once

#include <cstdint>

#include "kiln/soundmw/api.h"
#include "kiln/soundmw/event_system.h"
#include "kiln/soundmw/memory.h"
#include "kiln/soundmw/records.h"

namespace vantor {

namespace mw = kiln::soundmw;

int category_get_info(mw::SoundCategory* category, uint32_t* index, const char** name);
// A child by name or by a slash-separated path below the category.
int category_get_category(mw::SoundCategory* category, const char* path, mw::SoundCategory** out);
int category_get_category_at(mw::SoundCategory* category, int32_t index, mw::SoundCategory** out);
int category_get_category_count(mw::SoundCategory* category, int32_t* count);
int category_get_parent(mw::SoundCategory* category, mw::SoundCategory** out);
// An instance of the index'th event filed under the category, for the
// request mode (bit 0x4: the event's information-only template).
int category_get_event_at(mw::SoundCategory* category, int32_t index, int32_t mode, mw::EventHandle* out);
int category_get_event_count(mw::SoundCategory* category, int32_t* count);
// Stops every instance below the category, its children's first.
int category_stop_all_events(mw::SoundCategory* category);
int category_set_volume(mw::SoundCategory* category, float volume);
int category_get_volume(mw::SoundCategory* category, float* volume);
int category_set_volume_factor(mw::SoundCategory* category, float factor);
int category_get_volume_factor(mw::SoundCategory* category, float* factor);
int category_set_pitch(mw::SoundCategory* category, float pitch, int32_t unit);
int category_get_pitch(mw::SoundCategory* category, float* pitch, int32_t unit);
int category_set_paused(mw::SoundCategory* category, uint8_t paused);
int category_get_paused(mw::SoundCategory* category, uint8_t* paused);
int category_pause_tree(mw::SoundCategory* category, uint8_t paused, uint8_t set_own_flag);
bool category_paused_in_chain(const mw::SoundCategory* category);
int category_set_mute(mw::SoundCategory* category, uint8_t muted);
int category_get_mute(mw::SoundCategory* category, uint8_t* muted);
int category_get_channel_group(mw::SoundCategory* category, mw::ChannelGroup** out);
int category_set_user_data(mw::SoundCategory* category, uint32_t data);
int category_get_user_data(mw::SoundCategory* category, uint32_t* data);
// Adds the category, its name, its child list and its children to the
// report (a null report only prepares).
int category_track_memory(mw::SoundCategory* category, mw::MemoryTracker* report);
int category_get_memory_info(mw::SoundCategory* category, uint32_t mask_low, uint32_t mask_high, uint32_t* total,
                             mw::MemoryTracker* report);
// The category's channel group (the shared group for the shared name) and
// its children's, below the parent's; their volume and pitch applied.
int category_create_channel_groups(mw::SoundCategory* category, mw::SoundCategory* parent);
int category_release_channel_groups(mw::SoundCategory* category);
// Room for one more playing instance of the category: 0 when there was
// room or one instance was stopped (chosen by the steal mode), 83 refused.
int category_make_room(mw::SoundCategory* category, mw::EventInstance* starting);
// The first child whose name matches ignoring ASCII case; none without.
mw::SoundCategory* category_find_child(mw::SoundCategory* category, const char* name);

}  // namespace vantor
