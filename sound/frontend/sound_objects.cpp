/*
 * Creates the layer's sound objects and carries out the emitter's own operations. Four kinds are
 * created through one template that picks a slot, stamps a serial and calls the type's open;
 * listeners go their own way because the middleware must first accept the new count. Opening an
 * emitter acquires its project, then the group at the end of its path, and settles the event index
 * that later plays use. The setters only store values in the emitter, and a play hands them to a
 * fresh event. Creations take the state lock themselves, while the emitter operations take none
 * and leave that to their caller.
 */
#include "sound/frontend/sound_objects.h"

#include <cstring>

#include "platform/threads/sync.h"
#include "sound/frontend/sound_content.h"
#include "sound/frontend/sound_layer.h"
#include "sound/frontend/sound_projects.h"

namespace vantor {

// Incremented before use and under the state lock, so the first creation gets 1. A failed creation
// uses up its number too.
uint32_t handle_serial_counter = 0;

namespace {

mw::Vector3 vector3(const float* v) { return mw::Vector3{v[0], v[1], v[2]}; }

// The emitter's failed open gives back what it took.
uint32_t emitter_open_fail(SoundEmitter* e, SoundLayerBase& layer) {
  // Undoes the open's two acquisitions in reverse order, the group's data before its project. It
  // may run only once the group is known not to be null; the names stay behind, as the next open
  // overwrites them.
  group_data_release(layer, e->group);
  layer_project_release(layer, e->project_path.c_str());
  e->group = mw::GroupHandle{};
  e->project_path.clear();
  return 0;
}

// These overloads let table_create test a slot of any of the four types alike, whether its flag is
// called in_use or open.
bool object_free(const SoundEmitter& o) { return !o.in_use; }
bool object_free(const SoundInstance& o) { return !o.in_use; }
bool object_free(const SoundProjectRef& o) { return !o.open; }
bool object_free(const SoundMusicCue& o) { return !o.open; }
void object_init(SoundEmitter* o) { sound_emitter_init(o); }
void object_init(SoundInstance* o) { sound_instance_init(o); }
void object_init(SoundProjectRef* o) { sound_project_ref_init(o); }
void object_init(SoundMusicCue* o) { sound_music_cue_init(o); }

// A creation: the lowest free slot (the table grows only when none is), a
// new serial, the open; slot -1 when the open fails.
template <typename T, typename Open>
SoundHandle table_create(SoundLayerBase& layer, std::vector<T*>& table, Open open) {
  // Held through the open as well, so that no other creation can pick the same slot before the
  // open marks it used.
  LockGuard guard(&layer.state_lock);
  SoundHandle h{++handle_serial_counter, -1};
  // With slots 0 and 2 taken and 1 free the scan stops at 1; with all three taken it ends at 3,
  // the table's size, and a new object is appended there.
  size_t p = 0;
  while (p < table.size() && !object_free(*table[p])) ++p;
  if (p == table.size()) {
    // The table holds pointers, so its growth moves no object and addresses taken earlier stay
    // good.
    auto* o = new T;
    object_init(o);
    table.push_back(o);
  }
  T* o = table[p];
  // Each use of a slot gets a new serial, which tells a handle from an earlier use apart from the
  // current one.
  o->serial = h.serial;
  // An emitter whose open fails never sets in_use, so its slot is still free and the next creation
  // finds it.
  if (open(o)) h.slot = int32_t(p);
  return h;
}

}  // namespace

// ----- listeners and emitters

SoundHandle sound_listener_create(SoundLayerBase& layer) {
  LockGuard guard(&layer.state_lock);
  SoundHandle h{++handle_serial_counter, -1};
  int32_t open = 0;
  // The number of open listeners is also the next listener number: with two open, the middleware
  // is told 3 and the new listener becomes number 2.
  for (const ListenerSlot& slot : layer.listener_slots) open += slot.listener_index >= 0 ? 1 : 0;
  if (open >= kMaxListeners) return h;
  // Asked before any slot is touched, so a refusal leaves the table as it was.
  if (mw::lowlevel_set_listener_count(layer.lowlevel_system, open + 1) != mw::kOk) return h;
  for (size_t p = 0; p < layer.listener_slots.size(); ++p) {
    ListenerSlot& slot = layer.listener_slots[p];
    if (slot.listener_index >= 0) continue;
    slot.serial = h.serial;
    slot.listener_index = open;
    h.slot = int32_t(p);
    return h;
  }
  layer.listener_slots.push_back(ListenerSlot{h.serial, open});
  h.slot = int32_t(layer.listener_slots.size() - 1);
  return h;
}

SoundHandle sound_emitter_create(SoundLayerBase& layer, const char* project_path, const char* group_name,
                                 const char* event_name) {
  return table_create(layer, layer.emitters, [&](SoundEmitter* e) {
    return sound_emitter_open(e, layer, project_path, group_name, event_name);
  });
}

SoundHandle sound_instance_create_by_name(SoundLayerBase& layer, const char* project_path, const char* group_name,
                                          const char* event_name, uint8_t mode_flag) {
  return table_create(layer, layer.instances, [&](SoundInstance* i) {
    return sound_instance_open(i, layer, project_path, group_name, event_name, mode_flag);
  });
}

SoundHandle sound_project_ref_create(SoundLayerBase& layer, const char* path) {
  return table_create(layer, layer.project_refs, [&](SoundProjectRef* r) { return sound_project_open(r, layer, path); });
}

SoundHandle sound_music_cue_create(SoundLayerBase& layer, const char* filter) {
  return table_create(layer, layer.music_cues, [&](SoundMusicCue* c) { return sound_music_cue_open(c, layer, filter); });
}

mw::GroupHandle project_find_group(SoundLayerBase&, mw::ProjectHandle project, const char* name) {
  mw::GroupHandle g;
  if (mw::project_get_group(project, name, 0, &g) == mw::kOk) return g;
  mw::ProjectInfo info;
  mw::project_get_info(project, &info);
  return mw::GroupHandle{};
}

mw::GroupHandle group_find_group(SoundLayerBase&, mw::GroupHandle group, const char* name) {
  mw::GroupHandle g;
  if (mw::group_get_group(group, name, 0, &g) == mw::kOk) return g;
  int32_t index = 0;
  const char* own = nullptr;
  mw::group_get_info(group, &index, &own);
  return mw::GroupHandle{};
}

// Only the last name on the path is acquired; the groups before it are merely looked up. For
// "ui/menu/click" the project gives "ui", that group gives "menu", and "click" is acquired from
// "menu". A path without a slash is acquired straight from the project.
mw::GroupHandle event_group_find_by_path(SoundLayerBase& layer, mw::ProjectHandle project, const char* path) {
  const std::string p(path ? path : "");
  size_t slash = p.find('/');
  if (slash == std::string::npos) return project_group_acquire(layer, project, p.c_str());
  mw::GroupHandle g = project_find_group(layer, project, p.substr(0, slash).c_str());
  if (g.is_null()) return mw::GroupHandle{};
  size_t s = slash + 1;
  for (;;) {
    const size_t q = p.find('/', s);
    if (q == std::string::npos) return subgroup_acquire(layer, g, p.substr(s).c_str());
    g = group_find_group(layer, g, p.substr(s, q - s).c_str());
    if (g.is_null()) return mw::GroupHandle{};
    s = q + 1;
  }
}

// ----- emitters

void sound_emitter_init(SoundEmitter* e) { *e = SoundEmitter{}; }

uint32_t sound_emitter_open(SoundEmitter* e, SoundLayerBase& layer, const char* project_path,
                            const char* group_name, const char* event_name) {
  // An emitter already in use is refused untouched, since a second open would overwrite the group
  // and path its release needs.
  if (e->in_use) return 0;
  e->project_path = project_path ? project_path : "";
  e->group_name = group_name ? group_name : "";
  e->event_name = event_name ? event_name : "";
  e->event_index = -1;
  const mw::ProjectHandle project = layer_project_acquire(layer, e->project_path.c_str());
  e->group = event_group_find_by_path(layer, project, e->group_name.c_str());
  if (e->group.is_null()) {
    // There is no group to give back here, only the project.
    layer_project_release(layer, e->project_path.c_str());
    // sound_emitter_release takes an empty path to mean that no project is held, so clearing it
    // prevents a second release.
    e->project_path.clear();
    return 0;
  }
  mw::EventHandle info;
  if (mw::group_get_event(e->group, e->event_name.c_str(), mw::kEventModeInfoOnly, &info) != mw::kOk)
    return emitter_open_fail(e, layer);
  int32_t count = 0;
  mw::event_get_parameter_count(info, &count);
  // One value per parameter, starting at 0. A negative count is treated as none, because as a
  // size_t it would ask for a huge vector.
  e->parameter_values.assign(size_t(count > 0 ? count : 0), 0.0f);
  const char* name = nullptr;
  mw::EventInfo event_info;
  if (mw::event_get_info(info, &e->event_index, &name, &event_info) != mw::kOk) return emitter_open_fail(e, layer);
  // Set last, so the emitter counts as in use only when every step above has succeeded.
  e->in_use = 1;
  return 1;
}

void sound_emitter_release(SoundEmitter* e, SoundLayerBase& layer) {
  e->parameter_values.clear();
  if (!e->group.is_null()) group_data_release(layer, e->group);
  // The path is the key the project is released by, so it is cleared only afterwards.
  if (!e->project_path.empty()) layer_project_release(layer, e->project_path.c_str());
  e->project_path.clear();
  e->group_name.clear();
  e->event_name.clear();
  e->group = mw::GroupHandle{};
  e->in_use = 0;
}

// The position goes to the information-only event, which seeds the real
// one; property 25 and the parameters go to the real event.
uint32_t sound_emitter_play(SoundEmitter* e) {
  if (!e->in_use) return 0;
  mw::EventHandle info;
  // Uses the index found at the open, so a play needs no search by name.
  if (mw::group_get_event_at(e->group, e->event_index, mw::kEventModeInfoOnly, &info) != mw::kOk) return 0;
  sound_emitter_apply_parameters(e, info);
  if (e->in_use) {
    const mw::Vector3 position = vector3(e->position), velocity = vector3(e->velocity);
    mw::event_set_3d_attributes(info, &position, &velocity, nullptr);
  }
  mw::EventHandle event;
  if (mw::group_get_event_at(e->group, e->event_index, mw::kEventModeDefault, &event) != mw::kOk) return 0;
  sound_emitter_apply_parameters(e, event);
  if (e->in_use) mw::event_set_property_at(event, mw::kPropertyGainFactor, &e->property_value, 1);
  // The event's handle is not kept: once started, the sound is out of reach of this emitter's
  // setters.
  return mw::event_start(event) == mw::kOk ? 1 : 0;
}

void sound_emitter_apply_parameters(SoundEmitter* e, mw::EventHandle event) {
  if (!e->in_use) return;
  for (size_t i = 0; i < e->parameter_values.size(); ++i) {
    mw::ParameterHandle parameter;
    // A parameter that cannot be fetched is skipped and the remaining ones are still set.
    if (mw::event_get_parameter_at(event, int32_t(i), &parameter) == mw::kOk)
      mw::parameter_set_value(parameter, e->parameter_values[i]);
  }
}

// Turns the name into an index through an information-only event and stores the value under it. An
// unknown name changes nothing.
void sound_emitter_set_parameter(SoundEmitter* e, const char* name, float value) {
  if (!e->in_use) return;
  mw::EventHandle info;
  if (mw::group_get_event_at(e->group, e->event_index, mw::kEventModeInfoOnly, &info) != mw::kOk) return;
  mw::ParameterHandle parameter;
  if (mw::event_get_parameter(info, name, &parameter) != mw::kOk) return;
  int32_t index = -1;
  const char* parameter_name = nullptr;
  if (mw::parameter_get_info(parameter, &index, &parameter_name) != mw::kOk) return;
  sound_emitter_set_parameter_at(e, index, value);
}

void sound_emitter_set_parameter_at(SoundEmitter* e, int32_t index, float value) {
  // An emitter with three parameters accepts 0 to 2 and ignores the rest; after a release the
  // vector is empty and every index is ignored.
  if (index >= 0 && size_t(index) < e->parameter_values.size()) e->parameter_values[size_t(index)] = value;
}

// Both pointers must lead to at least three floats. The values reach the middleware at the next
// play or sound_emitter_apply_3d.
void sound_emitter_set_3d(SoundEmitter* e, const float* position, const float* velocity) {
  for (int i = 0; i < 3; ++i) {
    e->position[i] = position[i];
    e->velocity[i] = velocity[i];
  }
}

void sound_emitter_set_property(SoundEmitter* e, float value) { e->property_value = value; }

void sound_emitter_apply_3d(SoundEmitter* e, mw::EventHandle event) {
  if (!e->in_use) return;
  const mw::Vector3 position = vector3(e->position), velocity = vector3(e->velocity);
  mw::event_set_3d_attributes(event, &position, &velocity, nullptr);
}

void sound_emitter_apply_property(SoundEmitter* e, mw::EventHandle event) {
  if (e->in_use) mw::event_set_property_at(event, mw::kPropertyGainFactor, &e->property_value, 1);
}

// The answer is that of the whole group, as the emitter keeps no event of its own to ask about.
uint32_t sound_emitter_is_sounding(SoundEmitter* e) {
  if (!e->in_use) return 0;
  uint32_t state = 0;
  mw::group_get_state(e->group, &state);
  return (state & mw::kGroupStatePlaying) ? 1 : 0;
}

}  // namespace vantor
