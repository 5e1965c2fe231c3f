/*
 * Loads event projects from disk, shares each by path among its users, and keeps the data of an
 * event group loaded while its counter is above 0. An acquire looks among the loaded projects,
 * then among the failed paths, and only then reads the file. A new project gets a counter per
 * group, and the middleware's user data leads from a group handle back to its counter. Group
 * acquires and releases work through that pointer, so the project's record must outlive them.
 */
#include "sound/frontend/sound_projects.h"

#include <string>

#include <fmt/format.h>

#include "kiln/logging/logging.h"
#include "platform/system/file_layer.h"
#include "sound/frontend/sound_layer.h"

namespace vantor {

namespace {

void log_warn(const char* what, const char* path) {
  if (auto* log = kiln::GetLoggerRaw(kiln::RegisterLogCategory("audio")))
    log->warn("sound: the event project \"{}\" {}", path ? path : "", what);
}

}  // namespace

// Each refusal logs one message, and `whole()` is asked only of a file that was read and is not
// empty. The bytes stay the caller's: layer_project_acquire frees them when it returns.
bool layer_project_load_file(SoundLayerBase& layer, const WholeFile& file, const char* path, ProjectRecord* record) {
  using R = WholeFile::Result;
  bool ok = false;
  if (file.result == R::kRead && file.size == 0) {
    log_warn("is empty", path);
  } else if (file.result == R::kTooLarge) {
    log_warn(fmt::format("is {} bytes, more than the {} a project may have", file.size, kProjectFileLimit).c_str(),
             path);
  } else if (file.result != R::kRead) {
    log_warn("does not fit in memory", path);
  } else if (!file.whole()) {
    // A short read would hand the middleware a torn image.
    log_warn("could not be read whole", path);
  } else {
    mw::LoadOptions options;
    options.size = sizeof(mw::LoadOptions);
    options.image_length = file.got;
    const int r = mw::event_system_load_project(layer.event_system, file.bytes.get(), &options, &record->project);
    ok = r == mw::kOk;
    if (!ok) log_warn("did not load", path);
  }
  return ok;
}

mw::ProjectHandle layer_project_acquire(SoundLayerBase& layer, const char* path) {
  std::string key(path ? path : "");
  auto it = layer.projects.find(key);
  if (it != layer.projects.end()) {
    it->second->use_count += 1;
    return it->second->project;
  }
  // Asked for again and again by the title's sounds: a failure is read and
  // said once.
  const auto failed = layer.failed_projects.find(key);
  // An entry of true means the file was there but did not load, so it is not read again. False
  // means it was missing and that was logged, so the search below still runs.
  if (failed != layer.failed_projects.end() && failed->second) return mw::ProjectHandle{};
  const WholeFile file = file_read_whole(key.c_str(), kProjectFileLimit);
  if (file.result == WholeFile::Result::kMissing) {
    if (failed == layer.failed_projects.end()) {
      log_warn("was not found", key.c_str());
      layer.failed_projects.emplace(std::move(key), false);
    }
    return mw::ProjectHandle{};
  }
  auto* record = new ProjectRecord;
  if (!layer_project_load_file(layer, file, key.c_str(), record)) {
    delete record;
    layer.failed_projects[std::move(key)] = true;
    return mw::ProjectHandle{};
  }
  record->use_count = 1;
  int32_t n = 0;
  mw::project_get_group_count(record->project, &n);
  int32_t total = n;
  for (int32_t i = 0; i < n; ++i) {
    mw::GroupHandle g;
    if (mw::project_get_group_at(record->project, i, 0, &g) == mw::kOk) group_count_nested(layer, g, &total);
  }
  // For top groups A (holding A1 and A2) and B the total is 2 + 2 = 4, and the walk below numbers
  // them A 0, A1 1, A2 2, B 3. A group that cannot be fetched takes no number, which leaves spare
  // counters at the end.
  record->group_use_counts.assign(size_t(total), 0);
  int32_t k = 0;
  for (int32_t i = 0; i < n; ++i) {
    mw::GroupHandle g;
    if (mw::project_get_group_at(record->project, i, 0, &g) != mw::kOk) continue;
    // The tree is walked a second time here, so the index is checked against the size the first
    // walk fixed.
    if (size_t(k) < record->group_use_counts.size())
      mw::group_set_user_data(g, &record->group_use_counts[size_t(k)]);
    k += 1;
    group_counters_assign(layer, record, g, &k);
  }
  const mw::ProjectHandle project = record->project;
  layer.projects.emplace(std::move(key), record);
  return project;
}

void layer_project_release(SoundLayerBase& layer, const char* path) {
  auto it = layer.projects.find(std::string(path ? path : ""));
  if (it == layer.projects.end()) return;
  ProjectRecord* record = it->second;
  record->use_count -= 1;
  if (record->use_count > 0) return;
  // The project goes before the record, because its groups' user data points into the record's
  // counters.
  mw::project_release(record->project);
  delete record;
  layer.projects.erase(it);
}

int32_t* group_use_counter(mw::GroupHandle group) {
  void* data = nullptr;
  if (mw::group_get_user_data(group, &data) != mw::kOk) return nullptr;
  return static_cast<int32_t*>(data);
}

void group_data_acquire(SoundLayerBase&, mw::GroupHandle group) {
  int32_t* counter = group_use_counter(group);
  if (!counter) return;
  // Only the step from 0 to 1 loads; later users just raise the count.
  if (*counter == 0) mw::group_load_data(group, 0, 0);
  *counter += 1;
}

void group_data_release(SoundLayerBase&, mw::GroupHandle group) {
  if (group.is_null()) return;
  int32_t* counter = group_use_counter(group);
  // Only this group's own use goes: its subgroups keep their users.
  if (!counter || *counter <= 0) return;
  *counter -= 1;
  if (*counter == 0) mw::group_free_data(group, 0, 1);
}

// The group comes back with one use taken, which the caller returns through group_data_release.
mw::GroupHandle project_group_acquire(SoundLayerBase& layer, mw::ProjectHandle project, const char* name) {
  mw::GroupHandle g;
  if (mw::project_get_group(project, name, 0, &g) != mw::kOk) return mw::GroupHandle{};
  group_data_acquire(layer, g);
  return g;
}

mw::GroupHandle subgroup_acquire(SoundLayerBase& layer, mw::GroupHandle group, const char* name) {
  mw::GroupHandle g;
  if (mw::group_get_group(group, name, 0, &g) != mw::kOk) return mw::GroupHandle{};
  group_data_acquire(layer, g);
  return g;
}

// Adds to `*total` without clearing it, so the caller starts it with the top-level count. A failed
// count leaves n at 0 and ends that branch.
void group_count_nested(SoundLayerBase& layer, mw::GroupHandle group, int32_t* total) {
  int32_t n = 0;
  mw::group_get_group_count(group, &n);
  *total += n;
  for (int32_t j = 0; j < n; ++j) {
    mw::GroupHandle sub;
    if (mw::group_get_group_at(group, j, 0, &sub) == mw::kOk) group_count_nested(layer, sub, total);
  }
}

void group_counters_assign(SoundLayerBase& layer, ProjectRecord* record, mw::GroupHandle group, int32_t* next) {
  int32_t n = 0;
  mw::group_get_group_count(group, &n);
  for (int32_t j = 0; j < n; ++j) {
    mw::GroupHandle sub;
    if (mw::group_get_group_at(group, j, 0, &sub) != mw::kOk) continue;
    if (*next >= 0 && size_t(*next) < record->group_use_counts.size())
      mw::group_set_user_data(sub, &record->group_use_counts[size_t(*next)]);
    *next += 1;
    // The recursion shares `next`, which comes back as the first number after the whole subtree of
    // `sub`; the next sibling goes on from there.
    group_counters_assign(layer, record, sub, next);
  }
}

// Counts a use for the groups below `group`, not for `group` itself, and loads nothing: a later
// group_data_acquire of a subgroup finds a count above 0 and skips the load.
void group_use_add_nested(SoundLayerBase& layer, mw::GroupHandle group) {
  int32_t n = 0;
  mw::group_get_group_count(group, &n);
  for (int32_t j = 0; j < n; ++j) {
    mw::GroupHandle sub;
    if (mw::group_get_group_at(group, j, 0, &sub) != mw::kOk) continue;
    if (int32_t* counter = group_use_counter(sub)) *counter += 1;
    group_use_add_nested(layer, sub);
  }
}

// The GameFile itself becomes the middleware's handle, so it stays open after this returns.
int sound_file_open(const char* name, int, uint32_t* size, void** handle, void** userdata) {
  GameFile* file = file_open_search(name);
  if (!file) {
    *size = 0;
    *handle = nullptr;
    *userdata = nullptr;
    return mw::kErrFileNotFound;
  }
  *size = uint32_t(file_get_size(file));
  *handle = file;
  return mw::kOk;
}

}  // namespace vantor
