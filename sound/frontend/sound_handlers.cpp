/*
 * Carries out the sound commands against the layer's tables and the middleware. sound_command_run
 * reads a record's code and picks a row of kHandlers, whose run_as adapter casts the record to its
 * own type and calls the handler. Most handlers resolve the record's handle to a live object and
 * pass the work to that object's function; a handle that no longer matches drops the command
 * silently. Category commands go through fader_find instead, which shares one CategoryFader per
 * name across volume, fade and pause.
 */
#include "sound/frontend/sound_handlers.h"

#include <new>
#include <string>

#include "sound/formats/categories.h"
#include "sound/frontend/sound_layer.h"

namespace vantor {

namespace {

// The entry a handle names: slot inside the table and the same serial.
template <typename T>
T* resolve(const std::vector<T*>& table, const SoundHandle& h) {
  // The serial tells a reused slot from the object the handle was made for: a handle with serial 7
  // and slot 3 finds nothing once slot 3 holds serial 8. Empty slots are null and also give null.
  if (h.slot < 0 || size_t(h.slot) >= table.size()) return nullptr;
  T* object = table[size_t(h.slot)];
  return object && object->serial == h.serial ? object : nullptr;
}

// Takes the first three floats; the fourth of a row or vector is dropped.
mw::Vector3 vector3(const float* v) { return mw::Vector3{v[0], v[1], v[2]}; }

// The fader of a category name, entered on its first use while the
// middleware knows the category; `fresh` fills a new entry.
template <typename Fresh>
CategoryFader* fader_find(SoundLayerBase& layer, const char* name, Fresh&& fresh) {
  std::string key(name ? name : "");
  auto it = layer.category_faders.find(key);
  if (it != layer.category_faders.end()) return &it->second;
  mw::SoundCategory* category = category_find(layer, key.c_str());
  // An unknown name is not entered in the map, so a later command with the same name asks the
  // middleware again.
  if (!category) return nullptr;
  CategoryFader fader;
  fader.category = category;
  fresh(fader);
  // The new entry is filled by `fresh` before it goes in; an existing one is returned above
  // without calling it.
  return &layer.category_faders.emplace(std::move(key), fader).first->second;
}

void fresh_zero(CategoryFader&) {}

}  // namespace

mw::SoundCategory* category_find(SoundLayerBase& layer, const char* name) {
  // Starts null and the status is not looked at, so a lookup that writes nothing reads as not
  // found.
  mw::SoundCategory* category = nullptr;
  mw::event_system_get_category(layer.event_system, name, &category);
  return category;
}

// Place a listener: row 3 the position, row 2 forward, row 1 up.
void sound_command1_run(SoundLayerBase& layer, const SoundCommand1& record) {
  const SoundHandle& h = record.target;
  // Checked by hand because listener_slots holds its entries by value, while resolve expects a
  // table of pointers.
  if (h.slot < 0 || size_t(h.slot) >= layer.listener_slots.size()) return;
  const ListenerSlot& slot = layer.listener_slots[size_t(h.slot)];
  if (slot.serial != h.serial) return;
  // Row r of the matrix starts at element 4 * r, so row 3 is at 12.
  const mw::Vector3 position = vector3(&record.transform[12]);
  const mw::Vector3 forward = vector3(&record.transform[8]);
  const mw::Vector3 up = vector3(&record.transform[4]);
  const mw::Vector3 velocity = vector3(record.velocity);
  mw::lowlevel_set_listener_attributes(layer.lowlevel_system, slot.listener_index, &position, &velocity, &forward,
                                       &up);
}

// Closes whatever listener holds the slot; the open ones keep numbers 0..n-1.
void sound_command2_run(SoundLayerBase& layer, const SoundCommand2& record) {
  const int32_t s = record.target.slot;
  if (s < 0 || size_t(s) >= layer.listener_slots.size()) return;
  // Read before the loop, which compares the other numbers with it. With listeners 0, 1 and 2
  // open, closing 1 turns 2 into 1 and leaves 0 alone.
  const int32_t closing = layer.listener_slots[size_t(s)].listener_index;
  for (ListenerSlot& slot : layer.listener_slots) {
    if (closing < slot.listener_index) slot.listener_index -= 1;
  }
  layer.listener_slots[size_t(s)].listener_index = -1;
  int32_t open = 0;
  for (const ListenerSlot& slot : layer.listener_slots) open += slot.listener_index >= 0 ? 1 : 0;
  // The count handed to the middleware never drops below 1, even with no listener open.
  mw::lowlevel_set_listener_count(layer.lowlevel_system, open == 0 ? 1 : open);
}

void sound_command3_run(SoundLayerBase& layer, const SoundCommand3& record) {
  CategoryFader* fader = fader_find(layer, record.name.c_str(), fresh_zero);
  if (!fader) return;
  category_set_volume(fader->category, record.value);
  // Keeps the fader's own record of the volume equal to what the category was just given.
  fader->current = record.value;
  // Without the flag, rate and target stay as they were: a fader heading for 1.0 that is set to
  // 0.2 still has 1.0 as its target.
  if (record.flag != 0) {
    fader->rate = 0.0f;
    fader->target = record.value;
  }
}

// A fade starts from the category's present volume; the next update moves it.
void sound_command4_run(SoundLayerBase& layer, const SoundCommand4& record) {
  // Only a new entry asks the middleware for the volume. If that is 0.8 and the record asks for
  // rate 2 and target 0.3, the fader holds current 0.8, rate 2 and target 0.3.
  CategoryFader* fader = fader_find(layer, record.name.c_str(), [](CategoryFader& f) {
    category_get_volume(f.category, &f.current);
    f.rate = 0.0f;
    f.target = f.current;
  });
  if (!fader) return;
  fader->rate = record.value;
  fader->target = record.value2;
}

// Not a command: it is called directly and takes state_lock itself, which covers both the map,
// where fader_find may add an entry, and the pause. Pass 0 or 1, since the value is narrowed to 8
// bits.
void layer_category_pause(SoundLayerBase& layer, const char* name, uint32_t paused) {
  LockGuard guard(&layer.state_lock);
  CategoryFader* fader = fader_find(layer, name, fresh_zero);
  if (fader) category_set_paused(fader->category, uint8_t(paused));
}

void sound_command7_run(SoundLayerBase& layer, const SoundCommand7& record) {
  if (SoundInstance* i = resolve(layer.instances, record.target)) sound_instance_release(i, layer);
}

void sound_command8_run(SoundLayerBase& layer, const SoundCommand8& record) {
  if (SoundInstance* i = resolve(layer.instances, record.target)) {
    sound_instance_play(i, record.value, record.flag);
    // Looked at after the play call, so an instance that did not start is not marked. The slot is
    // valid here because resolve has already accepted it.
    if (i->playing) sound_instance_mark_played(layer, record.target.slot);
  }
}

void sound_command9_run(SoundLayerBase& layer, const SoundCommand9& record) {
  if (SoundInstance* i = resolve(layer.instances, record.target))
    sound_instance_stop(i, layer, record.value, record.flag);
}

void sound_command10_run(SoundLayerBase& layer, const SoundCommand10& record) {
  if (SoundInstance* i = resolve(layer.instances, record.target)) sound_instance_set_paused(i, layer, record.flag);
}

void sound_command11_run(SoundLayerBase& layer, const SoundCommand11& record) {
  if (SoundInstance* i = resolve(layer.instances, record.target))
    sound_instance_set_parameter(i, record.name.c_str(), record.value);
}

void sound_command12_run(SoundLayerBase& layer, const SoundCommand12& record) {
  // Both vectors point into the record itself, so they last only as long as the command buffer
  // keeps it.
  if (SoundInstance* i = resolve(layer.instances, record.target)) sound_instance_set_3d(i, record.vec_a, record.vec_b);
}

void sound_command13_run(SoundLayerBase& layer, const SoundCommand13& record) {
  if (SoundInstance* i = resolve(layer.instances, record.target)) sound_instance_set_property(i, record.value);
}

void sound_command14_run(SoundLayerBase& layer, const SoundCommand14& record) {
  if (SoundInstance* i = resolve(layer.instances, record.target))
    sound_instance_trigger_parameter(i, record.name.c_str());
}

void sound_command20_run(SoundLayerBase& layer, const SoundCommand20& record) {
  // Project references have their own table, so the same slot and serial can name a different
  // object here than in an instance command.
  if (SoundProjectRef* r = resolve(layer.project_refs, record.target)) sound_project_close(r, layer);
}

void sound_command21_run(SoundLayerBase& layer, const SoundCommand21& record) {
  if (SoundProjectRef* r = resolve(layer.project_refs, record.target))
    sound_project_cache_group(r, layer, record.name.c_str());
}

void sound_command22_run(SoundLayerBase& layer, const SoundCommand22& record) {
  if (SoundProjectRef* r = resolve(layer.project_refs, record.target))
    sound_project_release_group(r, layer, record.name.c_str());
}

void sound_command23_run(SoundLayerBase& layer, const SoundCommand23& record) {
  if (SoundProjectRef* r = resolve(layer.project_refs, record.target))
    sound_project_play_event(r, record.name.c_str(), record.name2.c_str());
}

void sound_command15_run(SoundLayerBase& layer, const SoundCommand15& record) {
  if (SoundEmitter* e = resolve(layer.emitters, record.target)) sound_emitter_release(e, layer);
}

void sound_command16_run(SoundLayerBase& layer, const SoundCommand16& record) {
  if (SoundEmitter* e = resolve(layer.emitters, record.target)) sound_emitter_play(e);
}

void sound_command17_run(SoundLayerBase& layer, const SoundCommand17& record) {
  if (SoundEmitter* e = resolve(layer.emitters, record.target))
    sound_emitter_set_parameter(e, record.name.c_str(), record.value);
}

void sound_command18_run(SoundLayerBase& layer, const SoundCommand18& record) {
  if (SoundEmitter* e = resolve(layer.emitters, record.target)) sound_emitter_set_3d(e, record.vec_a, record.vec_b);
}

void sound_command19_run(SoundLayerBase& layer, const SoundCommand19& record) {
  if (SoundEmitter* e = resolve(layer.emitters, record.target)) sound_emitter_set_property(e, record.value);
}

void sound_command24_run(SoundLayerBase& layer, const SoundCommand24& record) {
  // Unlike the instance and emitter releases, this one is not given the layer.
  if (SoundMusicCue* c = resolve(layer.music_cues, record.target)) sound_music_cue_release(c);
}

void sound_command25_run(SoundLayerBase& layer, const SoundCommand25& record) {
  if (SoundMusicCue* c = resolve(layer.music_cues, record.target)) sound_music_cue_start(c);
}

void sound_command26_run(SoundLayerBase& layer, const SoundCommand26& record) {
  if (SoundMusicCue* c = resolve(layer.music_cues, record.target)) sound_music_cue_stop(c);
}

// Only the first parameter the name matches is set.
void sound_command27_run(SoundLayerBase& layer, const SoundCommand27& record) {
  mw::MusicIterator iterator;
  const int r = mw::music_get_parameters(layer.music_system, &iterator, record.name.c_str());
  // The entry is tested as well as the status, so a lookup that succeeds without a match sets
  // nothing. The parameter belongs to the music system as a whole, which is why the record carries
  // no handle.
  if (r == mw::kOk && iterator.entry) mw::music_set_parameter_value(layer.music_system, iterator.entry->id, record.value);
}

namespace {

// Gives handlers with different record types one signature, so they fit in one table. The cast is
// unchecked and relies on the row matching the record's code.
template <typename Record, void (*Handler)(SoundLayerBase&, const Record&)>
void run_as(SoundLayerBase& layer, const void* record) {
  Handler(layer, *std::launder(static_cast<const Record*>(record)));
}

using RunFn = void (*)(SoundLayerBase&, const void*);

// Indexed directly by code, with row 0 empty so that no offset is needed. Rows must stay in code
// order: a shifted row would still compile but read a record as the wrong type.
constexpr RunFn kHandlers[kSoundCommandLast + 1] = {
    nullptr,
    &run_as<SoundCommand1, sound_command1_run>,
    &run_as<SoundCommand2, sound_command2_run>,
    &run_as<SoundCommand3, sound_command3_run>,
    &run_as<SoundCommand4, sound_command4_run>,
    nullptr,  // 5: stepped over
    nullptr,  // 6: stepped over
    &run_as<SoundCommand7, sound_command7_run>,
    &run_as<SoundCommand8, sound_command8_run>,
    &run_as<SoundCommand9, sound_command9_run>,
    &run_as<SoundCommand10, sound_command10_run>,
    &run_as<SoundCommand11, sound_command11_run>,
    &run_as<SoundCommand12, sound_command12_run>,
    &run_as<SoundCommand13, sound_command13_run>,
    &run_as<SoundCommand14, sound_command14_run>,
    &run_as<SoundCommand15, sound_command15_run>,
    &run_as<SoundCommand16, sound_command16_run>,
    &run_as<SoundCommand17, sound_command17_run>,
    &run_as<SoundCommand18, sound_command18_run>,
    &run_as<SoundCommand19, sound_command19_run>,
    &run_as<SoundCommand20, sound_command20_run>,
    &run_as<SoundCommand21, sound_command21_run>,
    &run_as<SoundCommand22, sound_command22_run>,
    &run_as<SoundCommand23, sound_command23_run>,
    &run_as<SoundCommand24, sound_command24_run>,
    &run_as<SoundCommand25, sound_command25_run>,
    &run_as<SoundCommand26, sound_command26_run>,
    &run_as<SoundCommand27, sound_command27_run>,
};

}  // namespace

bool sound_command_run(SoundLayerBase& layer, const void* record) {
  const uint32_t code = sound_command_code(record);
  // Guards the table index. False means the code is unknown, so the record's size is unknown too
  // and a walker cannot step past it.
  if (code < kSoundCommandFirst || code > kSoundCommandLast) return false;
  if (RunFn run = kHandlers[code]) run(layer, record);
  // True says only that the code is known; kinds 5 and 6, and commands whose handle is stale, also
  // end here. The record is not destroyed, which is left to sound_commands_destroy.
  return true;
}

}  // namespace vantor
