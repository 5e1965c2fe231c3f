// Event projects loaded by path with use counts, and the use-counted data of
// their event groups. Everything here runs under the layer's state lock.
#pragma once

#include <cstdint>
#include <vector>

#include "kiln/soundmw/api.h"

namespace vantor {

namespace mw = kiln::soundmw;

class SoundLayerBase;
struct WholeFile;

struct ProjectRecord {
  mw::ProjectHandle project{};
  int32_t use_count = 0;
  // One counter per group, in pre-order; each group's user data points at
  // its own. Sized once before any address is handed out.
  std::vector<int32_t> group_use_counts;
};

// The project of the path, loaded on its first use; null when it cannot be
// loaded. Each success is matched by one release of the same path. A path
// that did not load stays null unread until the layer shuts down; a missing
// one is looked for again. Either is logged once.
mw::ProjectHandle layer_project_acquire(SoundLayerBase& layer, const char* path);
// The largest project file read: it is read whole.
inline constexpr uint64_t kProjectFileLimit = 64u << 20;
// Hands a project file read whole to the middleware into the record, or says
// why not. False unless every byte was read and the middleware took the image.
bool layer_project_load_file(SoundLayerBase& layer, const WholeFile& file, const char* path, ProjectRecord* record);
// The last release unloads the project; an unknown path is ignored.
void layer_project_release(SoundLayerBase& layer, const char* path);

void group_data_acquire(SoundLayerBase& layer, mw::GroupHandle group);
// Gives back one use of this group alone; its data is freed when the last
// use goes. A null group, or one with no use, is ignored.
void group_data_release(SoundLayerBase& layer, mw::GroupHandle group);
mw::GroupHandle project_group_acquire(SoundLayerBase& layer, mw::ProjectHandle project, const char* name);
mw::GroupHandle subgroup_acquire(SoundLayerBase& layer, mw::GroupHandle group, const char* name);
void group_count_nested(SoundLayerBase& layer, mw::GroupHandle group, int32_t* total);
void group_counters_assign(SoundLayerBase& layer, ProjectRecord* record, mw::GroupHandle group, int32_t* next);
void group_use_add_nested(SoundLayerBase& layer, mw::GroupHandle group);
// The use counter a group carries; null for a group of no loaded record.
int32_t* group_use_counter(mw::GroupHandle group);

// The middleware's file-open callback: a data file by name through the
// platform's file search; 23 with every output 0 when none opens.
int sound_file_open(const char* name, int unicode, uint32_t* size, void** handle, void** userdata);

}  // namespace vantor
