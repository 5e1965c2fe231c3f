// The project body: name, banks, category tree, event groups, variant sets,
// presets, the event table and the interactive-music container.
#include <cstring>
#include <new>

#include "kiln/soundmw/memory.h"
#include "kiln/soundmw/services.h"
#include "platform/bytes/byte_io.h"
#include "kiln/soundmw/music.h"
#include "sound/formats/body_readers.h"
#include "sound/formats/categories.h"
#include "sound/formats/constants.h"
#include "sound/formats/music_tables.h"
#include "sound/formats/project_load.h"

namespace vantor {

using namespace sound;

namespace {

// Depth first: a group's events, then its subgroups.
void table_fill(mw::ProjectGroup* g, mw::Event** table, uint32_t count, uint32_t* at) {
  // An event gets its index and its slot in one step, so table[e->table_index] is e. When `count`
  // slots are in use the walk goes on without storing, so a count that is too small cannot cause a
  // write past the array.
  for (mw::Event* e = g->events.head; e; e = e->group_link.next) {
    if (*at < count) {
      e->table_index = *at;
      table[(*at)++] = e;
    }
  }
  for (mw::ProjectGroup* s = g->subgroup_list.head; s; s = s->link.next) table_fill(s, table, count, at);
}

// Replaces any earlier table. `count` sizes the array, but event_count takes the number of slots
// table_fill really used, which can be smaller; slots beyond event_count hold no event of this
// walk.
int project_event_table_build(mw::SoundProject* p, uint32_t count) {
  mw::mw_free(p->event_table);
  p->event_table = nullptr;
  p->event_count = 0;
  if (count == 0) return mw::kOk;
  p->event_table = mw::mw_new_array<mw::Event*>(count);
  if (!p->event_table) return mw::kErrMemory;
  uint32_t at = 0;
  for (mw::ProjectGroup* g = p->group_list.head; g; g = g->link.next) table_fill(g, p->event_table, count, &at);
  p->event_count = at;
  return mw::kOk;
}

int banks_read(mw::SoundProject* p, ProjectIn& in, uint32_t version, const mw::LoadOptions* options) {
  const uint32_t count = in.u32();
  // Bodies before 0x00410000 do not store the number of platform values, so one is assumed. From
  // that version on the file's number applies to the whole project, and the check below keeps it
  // within a bank's fixed array.
  uint32_t values = 1;
  if (version >= 0x00410000) values = in.u32();
  if (in.status() != mw::kOk) return in.status();
  if (values > mw::kMaxPlatformValues) return mw::kErrFileBad;  // a bank keeps 32
  p->bank_value_count = values;
  if (count == 0) return mw::kOk;
  // The count is tested at eight bytes a bank against what the file can still hold before any
  // array is reserved for it, and mw_array_bytes then guards the multiplication.
  if (!in.fits(count, 8)) return in.status();
  size_t bytes = 0;
  if (!mw::mw_array_bytes(count, sizeof(mw::ProjectBank), &bytes)) return mw::kErrMemory;
  p->banks = static_cast<mw::ProjectBank*>(mw::project_memory_alloc(p->memory, uint32_t(bytes)));
  if (!p->banks) return mw::kErrMemory;
  p->bank_array_bytes = uint32_t(bytes);
  p->bank_count = count;
  const bool text = SOUNDMW_LOAD_OPTION(options, option_text) && options->option_text;
  for (uint32_t i = 0; i < count; ++i) {
    // The bank is constructed and linked before its fields are read. If a read fails halfway, the
    // function just returns: the bank belongs to the project, which the loader destroys on an
    // error.
    mw::ProjectBank* b = &p->banks[i];
    mw::project_bank_construct(b);
    p->bank_list.push_back(b);
    b->project = p;
    if (text) {
      b->option_text = mw::mw_str_duplicate(options->option_text);
      if (!b->option_text) return mw::kErrMemory;
    }
    b->mode = in.u32();
    b->option = version >= 0x00140000 ? in.u32() : mw::kDefaultBankOption;
    // The per-bank size depends on the version. At 0x003E0000 `values` is 1 and a bank reads 8
    // bytes here; at 0x00410000 with `values` 3 it reads 3 * (8 + 4) = 36 bytes. Below 0x003D0000
    // nothing is read and the constructed state stays.
    if (version >= 0x003D0000) {
      b->platform_value_count = values;
      for (uint32_t k = 0; k < values; ++k) {
        in.bytes(b->platform_values[k].bytes, 8);
        if (version >= 0x00410000) b->platform_values[k].word = in.u32();
      }
    }
    b->name = in.text(p->memory, 0xFFFFFFFFu);
    if (in.status() != mw::kOk) return in.status();
  }
  return mw::kOk;
}

// One preset: name and its twenty values in the file's order (skipped
// words read and dropped).
int preset_values_read(ProjectIn& in, uint32_t version, mw::PresetValues* v) {
  // The tables give the destination slot for successive words, so their order is the file format.
  // kFirst takes 12 words and kLast 19, which makes 31 words, or 33 with kExtra. kFirst and kLast
  // together reach all of slots 0 to 19, so older bodies leave none unset.
  constexpr int kSkip = -1;
  constexpr int kFirst[] = {3, 4, kSkip, 6, 7, 9, 10, 11, 12, 17, 18, 15};
  constexpr int kExtra[] = {5, 16};
  constexpr int kLast[] = {0, 1, kSkip, 2, 5, 8, kSkip, kSkip, kSkip, kSkip, kSkip, kSkip, kSkip, kSkip, 13, 14,
                           kSkip, 16, 19};
  const auto take = [&](int slot) {
    const uint32_t word = in.u32();
    if (slot != kSkip) v->value[slot] = word;
  };
  for (int slot : kFirst) take(slot);
  // Slots 5 and 16 come again in kLast, so the words read here are overwritten. They still have to
  // be consumed, or the words after them would land in the wrong slots.
  if (version >= 0x001C0000) {
    for (int slot : kExtra) take(slot);
  }
  for (int slot : kLast) take(slot);
  return in.status();
}

int presets_read(mw::EventSystem* system, mw::SoundProject* p, ProjectIn& in, uint32_t version) {
  const uint32_t count = in.u32();
  if (in.status() != mw::kOk) return in.status();
  // A count with the top bit set is taken as a negative number and, like zero, means that there
  // are no presets.
  if (count == 0 || (count & 0x80000000u)) return mw::kOk;
  for (uint32_t i = 0; i < count; ++i) {
    auto* preset = static_cast<mw::NamedPreset*>(mw::mw_alloc_zeroed(sizeof(mw::NamedPreset)));
    if (!preset) return mw::kErrMemory;
    new (preset) mw::NamedPreset{};
    // Until push_back the preset is in no list, so an error path has to destroy it here. Once it
    // is linked, this function no longer frees it.
    const auto fail = [&](int code) {
      mw::preset_destroy(preset);
      return code;
    };
    const uint32_t length = in.u32();
    if (in.status() != mw::kOk) return fail(in.status());
    // A damaged length must not reserve gigabytes before the short read.
    if (length > in.remaining()) return fail(mw::kErrFileBad);
    // The extra zeroed byte ends the name, since the file stores its length and the bytes are read
    // without adding a terminator.
    preset->name = static_cast<char*>(mw::mw_alloc_zeroed(length + 1));
    if (!preset->name) return fail(mw::kErrMemory);
    in.bytes(preset->name, length);
    const int r = preset_values_read(in, version, &preset->values);
    if (r != mw::kOk) return fail(r);
    // Presets are shared by the whole event system, so a later one replaces an earlier one of the
    // same name, even from another project. The search must come before push_back, or it could
    // find the new preset itself.
    mw::NamedPreset* same = nullptr;
    if (mw::preset_find(system, preset->name, &same) == mw::kOk) mw::preset_destroy(same);
    system->presets.push_back(preset);
    preset->system = system;
    preset->project = p;
  }
  return mw::kOk;
}

bool music_table_id(uint32_t id) {
  for (const char* t : {"thms", "prms", "scns", "tlns", "cues", "lnks", "sgms"}) {
    if (id == fourcc(t)) return true;
  }
  return false;
}

// Call this only with an id that music_table_id accepts. "sgms" has no test of its own: it is what
// remains after the other six, so an id added to that list needs a line here as well.
int music_table_read(mw::EventSystem* system, const MusicChunkHeader& h, ProjectIn& in, uint32_t version) {
  if (h.id == fourcc("prms")) return music_parameters_read(system, h, in, version);
  if (h.id == fourcc("scns")) return music_scenes_read(system, h, in, version);
  if (h.id == fourcc("thms")) return music_themes_read(system, h, in, version);
  if (h.id == fourcc("tlns")) return music_timelines_read(system, h, in, version);
  if (h.id == fourcc("cues")) return music_cues_read(system, h, in, version);
  if (h.id == fourcc("lnks")) return music_links_read(system, h, in, version);
  return music_segments_read(system, h, in, version);
}

// The interactive-music container and its table chunks; `settings` gets
// the settings record when there is one.
int music_read(mw::EventSystem* system, mw::SoundProject* p, ProjectIn& in, uint32_t version,
               mw::MusicSettings** settings) {
  // `end` stays 0 until a container header sets it. If the first chunk is something else, the loop
  // therefore stops after that one chunk; otherwise it walks the chunks inside the container one
  // after the other.
  uint64_t end = 0;
  uint64_t at = 0;
  bool brings = false;
  do {
    MusicChunkHeader h;
    int r = music_chunk_header_read(&h, in, version);
    if (r != mw::kOk) return r;
    if (h.size < 8) return mw::kErrFileBad;  // would step back over itself
    // Only one project at a time carries interactive music.
    if (system->has_music && h.size != 8 && h.id != fourcc(kCompId) && h.id != fourcc(kSettId)) {
      return mw::kErrExtendedSize;
    }
    // A chunk's size counts its own 8-byte header, which has been read by now. A header that
    // starts at 100 with size 48 leaves the position at 108, and the body ends at 108 + 48 - 8 =
    // 148.
    const uint64_t body_end = uint64_t(in.tell()) + h.size - 8;
    if (h.id == fourcc(kCompId)) {
      end = body_end;
      // A container of size 8 is empty: `end` equals the current position and the loop ends after
      // this pass. Otherwise the seven tables are asked for first, so a lack of memory shows
      // before any item is read.
      if (h.size != 8) {
        if (!mw::music_links_table() || !mw::music_cues_table() || !mw::music_parameters_table() ||
            !mw::music_scenes_table() || !mw::music_themes_table() || !mw::music_timelines_table() ||
            !mw::music_segments_table()) {
          return mw::kErrMemory;
        }
      }
    } else if (h.id == fourcc(kSettId)) {
      r = music_settings_read(in, settings);
      if (r != mw::kOk) return r;
    } else if (music_table_id(h.id)) {
      r = music_table_read(system, h, in, version);
      if (r != mw::kOk) return r;
      brings = true;
    } else {
      in.skip(int64_t(h.size) - 8);
    }
    // The owner is recorded as soon as one table has been read, but has_music waits until the loop
    // is over. Setting it here would make the test above refuse this project's own second table.
    if (brings) system->music_owner = p;
    at = in.tell();
    if (in.status() != mw::kOk) return in.status();
    // A table reader stops after its last item: the chunk's size places the
    // next one.
    if (music_table_id(h.id) && at != body_end) {
      if (at > body_end) return mw::kErrFileBad;
      in.skip(int64_t(body_end - at));
      at = in.tell();
      if (in.status() != mw::kOk) return in.status();
    }
  } while (at < end);
  if (brings) system->has_music = 1;
  p->has_music = brings ? 1 : 0;
  return mw::kOk;
}

// The player for the music this project brought, on the music category.
int music_player_begin(mw::EventSystem* system, const mw::MusicSettings* settings, bool* started) {
  *started = false;
  // With a player already running, `started` stays false. The caller stops the player on a later
  // error only when this call started it, so a player from before the load survives.
  if (system->music_player_started) return mw::kOk;
  mw::ChannelGroup* output = nullptr;
  if (system->music_category) {
    const int r = category_get_channel_group(system->music_category, &output);
    if (r != mw::kOk) return r;
  }
  const int r = mw::music_player_start(system, output, settings);
  if (r == mw::kOk) *started = true;
  return r;
}

// Older bodies carry no name: the file's name without its folders and its
// extension (a '/' or '.' at the very start does not count).
char* project_name_from_file(mw::ProjectMemory* memory, const char* file_name) {
  // "music/town.v2.fev" gives "town.v2": only the last extension goes. ".fev" keeps its dot and
  // "/town.fev" gives "/town". Only '/' separates folders here.
  const char* base = file_name ? file_name : "";
  if (const char* slash = std::strrchr(base, '/'); slash && slash > base) base = slash + 1;
  size_t n = std::strlen(base);
  if (const char* dot = std::strrchr(base, '.'); dot && dot > base) n = size_t(dot - base);
  auto* name = static_cast<char*>(mw::project_memory_alloc(memory, uint32_t(n + 1)));
  if (!name) return nullptr;
  std::memcpy(name, base, n);
  name[n] = 0;
  return name;
}

}  // namespace

int event_project_read_body(mw::EventSystem* system, mw::MwFile* file, const char* file_name,
                            const mw::LoadOptions* options, uint32_t version, uint32_t arena_size,
                            mw::SoundProject* p) {
  if (!system || !file || !p) return mw::kErrInvalidParam;
  // The arena is allocated at once: a damaged size must not reserve gigabytes.
  if (arena_size > kMaxNameArenaBytes) return mw::kErrFileBad;
  ProjectIn in(file);
  // 1, 2, 3.
  system->load_event_counter = 0;
  if (version >= 0x00190000) {
    p->name = in.text(p->memory, 0xFFFFFFFFu);
    if (in.status() != mw::kOk) return in.status();
  } else {
    // For a load from memory there is no path to take a name from, so the file name is not used.
    const bool image = SOUNDMW_LOAD_OPTION(options, image_length) && options->image_length != 0;
    p->name = project_name_from_file(p->memory, image ? "" : file_name);
    if (!p->name) return mw::kErrMemory;
  }
  if (mw::event_system_has_project_named(system, p->name)) return mw::kErrDuplicateProject;
  int r = banks_read(p, in, version, options);
  if (r != mw::kOk) return r;
  // Categories go into the system's shared root, not into the project, and the event groups are
  // read after them.
  r = category_tree_read(system->root_category, in, version, options, nullptr, 0);
  if (r != mw::kOk) return r;
  // Event ids are handed out from a local copy. The system's own counter moves only at the commit
  // near the end, so a load that fails before that leaves next_event_id as it was.
  uint32_t counter = system->next_event_id;
  const uint32_t groups = in.u32();
  if (in.status() != mw::kOk) return in.status();
  if (groups) {
    if (!in.fits(groups, 16)) return in.status();
    size_t bytes = 0;
    if (!mw::mw_array_bytes(groups, sizeof(mw::ProjectGroup), &bytes)) return mw::kErrMemory;
    p->groups = static_cast<mw::ProjectGroup*>(mw::project_memory_alloc(p->memory, uint32_t(bytes)));
    if (!p->groups) return mw::kErrMemory;
    p->group_array_bytes = uint32_t(bytes);
    for (uint32_t i = 0; i < groups; ++i) {
      mw::ProjectGroup* g = &p->groups[i];
      mw::group_construct(g);
      p->group_list.push_back(g);
      g->index = i;
      g->project = p;
      ++p->total_groups;
      r = event_group_read(g, in, version, options, &counter, 0);
      if (r != mw::kOk) return r;
    }
  }
  if (arena_size) {
    p->name_arena = mw::arena_create(arena_size);
    if (!p->name_arena) return mw::kErrMemory;
  }
  r = variant_sections_read(p, in, version, options);
  if (r != mw::kOk) return r;
  // Linking is a second pass that runs when all groups and the variant sections have been read,
  // because it works on the finished project and not on the file.
  for (mw::ProjectGroup* g = p->group_list.head; g; g = g->link.next) {
    r = group_events_link(p, version, g, 0);
    if (r != mw::kOk) return r;
  }
  if (version >= 0x00150000) {
    r = presets_read(system, p, in, version);
    if (r != mw::kOk) return r;
  }
  // load_event_counter was set to zero at the start of this body, so it stands for this load
  // alone. The table has to exist before the limit check further down, which uses event_count.
  r = project_event_table_build(p, system->load_event_counter);
  if (r != mw::kOk) return r;
  // 12, 13; the settings record goes on every path.
  mw::MusicSettings* settings = nullptr;
  bool started = false;
  const auto fail = [&](int code) {
    if (started) mw::music_player_stop(system);
    mw::mw_delete(settings);
    return code;
  };
  if (version >= 0x002F0000) {
    r = music_read(system, p, in, version, &settings);
    if (r != mw::kOk) return fail(r);
    if (p->has_music) {
      r = music_player_begin(system, settings, &started);
      if (r != mw::kOk) return fail(r);
    }
  }
  // The sum is made in 64 bits so that it cannot wrap round and pass. The total has to stay below
  // kMaxEvents; reaching it exactly is refused.
  if (uint64_t(system->total_events) + p->event_count >= mw::kMaxEvents) return fail(mw::kErrMemory);
  // 15, 16.
  mw::event_system_add_project(system, p);
  // Registration and the id commit come after the last step that can fail, so no error return has
  // to undo them.
  mw::event_system_event_id_commit(system, counter);
  mw::mw_delete(settings);
  return mw::kOk;
}

}  // namespace vantor
