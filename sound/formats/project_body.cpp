// The project body: name, banks, category tree, event groups, variant sets,
// presets, the event table and the interactive-music container.
#include <cstring>
#include <new>

#include "kiln/soundmw/memory.h"
#include "kiln/soundmw/services.h"
#include "platform/bytes/byte_io.h"
#include "sound/formats/body_readers.h"
#include "sound/formats/constants.h"
#include "sound/formats/project_load.h"

namespace vantor {

using namespace sound;

namespace {

// Depth first: a group's events, then its subgroups.
void table_fill(mw::ProjectGroup* g, mw::Event** table, uint32_t count, uint32_t* at) {
  for (mw::Event* e = g->events.head; e; e = e->group_link.next) {
    if (*at < count) {
      e->table_index = *at;
      table[(*at)++] = e;
    }
  }
  for (mw::ProjectGroup* s = g->subgroup_list.head; s; s = s->link.next) table_fill(s, table, count, at);
}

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
  uint32_t values = 1;
  if (version >= 0x00410000) values = in.u32();
  if (in.status() != mw::kOk) return in.status();
  if (values > mw::kMaxPlatformValues) return mw::kErrFileBad;  // a bank keeps 32
  p->bank_value_count = values;
  if (count == 0) return mw::kOk;
  if (!in.fits(count, 8)) return in.status();
  size_t bytes = 0;
  if (!mw::mw_array_bytes(count, sizeof(mw::ProjectBank), &bytes)) return mw::kErrMemory;
  p->banks = static_cast<mw::ProjectBank*>(mw::project_memory_alloc(p->memory, uint32_t(bytes)));
  if (!p->banks) return mw::kErrMemory;
  p->bank_array_bytes = uint32_t(bytes);
  p->bank_count = count;
  const bool text = SOUNDMW_LOAD_OPTION(options, option_text) && options->option_text;
  for (uint32_t i = 0; i < count; ++i) {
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

// The interactive-music container. No music tables are read here: a
// container with records in it is content this reader does not take.
int music_read(mw::EventSystem* system, mw::SoundProject* p, ProjectIn& in, uint32_t version) {
  uint64_t end = 0;
  uint64_t at = 0;
  do {
    const uint32_t size = in.u32();
    uint32_t id = in.u32();
    if (in.status() != mw::kOk) return in.status();
    if (version < 0x00300000) id = __builtin_bswap32(id);
    if (size < 8) return mw::kErrFileBad;  // would step back over itself
    if (system->has_music && size != 8 && id != fourcc(kCompId) && id != fourcc(kSettId)) {
      return mw::kErrExtendedSize;
    }
    if (id == fourcc(kCompId)) {
      end = uint64_t(in.tell()) + size - 8;
    } else if (id == fourcc(kSettId)) {
      return mw::kErrFormat;
    } else if (id == fourcc("thms") || id == fourcc("prms") || id == fourcc("scns") ||
               id == fourcc("tlns") || id == fourcc("cues") || id == fourcc("lnks") ||
               id == fourcc("sgms")) {
      return mw::kErrFormat;
    } else {
      in.skip(int64_t(size) - 8);
    }
    at = in.tell();
    if (in.status() != mw::kOk) return in.status();
  } while (at < end);
  p->has_music = 0;
  return mw::kOk;
}

}  // namespace

int event_project_read_body(mw::EventSystem* system, mw::MwFile* file, const char*,
                            const mw::LoadOptions* options, uint32_t version, uint32_t arena_size,
                            mw::SoundProject* p) {
  if (!system || !file || !p) return mw::kErrInvalidParam;
  // Bodies older than the first chunked version are not read here.
  if (version < kChunkedMinVersion) return mw::kErrFormat;
  // The arena is allocated at once: a damaged size must not reserve gigabytes.
  if (arena_size > kMaxNameArenaBytes) return mw::kErrFileBad;
  ProjectIn in(file);
  // 1, 2, 3.
  system->load_event_counter = 0;
  p->name = in.text(p->memory, 0xFFFFFFFFu);
  if (in.status() != mw::kOk) return in.status();
  if (mw::event_system_has_project_named(system, p->name)) return mw::kErrDuplicateProject;
  // 4.
  int r = banks_read(p, in, version, options);
  if (r != mw::kOk) return r;
  // 5.
  r = category_tree_read(system->root_category, in, version, options, nullptr, 0);
  if (r != mw::kOk) return r;
  // 6.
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
  // 7.
  if (arena_size) {
    p->name_arena = mw::arena_create(arena_size);
    if (!p->name_arena) return mw::kErrMemory;
  }
  // 8.
  r = variant_sections_read(p, in, version, options);
  if (r != mw::kOk) return r;
  // 9.
  for (mw::ProjectGroup* g = p->group_list.head; g; g = g->link.next) {
    r = group_events_link(p, version, g, 0);
    if (r != mw::kOk) return r;
  }
  // 10. Presets: their records are not read here.
  if (version >= 0x00150000) {
    const uint32_t presets = in.u32();
    if (in.status() != mw::kOk) return in.status();
    if (presets != 0 && !(presets & 0x80000000u)) return mw::kErrFormat;
  }
  // 11.
  r = project_event_table_build(p, system->load_event_counter);
  if (r != mw::kOk) return r;
  // 12, 13.
  if (version >= 0x002F0000) {
    r = music_read(system, p, in, version);
    if (r != mw::kOk) return r;
  }
  // 14.
  if (uint64_t(system->total_events) + p->event_count >= mw::kMaxEvents) return mw::kErrMemory;
  // 15.
  mw::event_system_add_project(system, p);
  mw::event_system_event_id_commit(system, counter);
  return mw::kOk;
}

}  // namespace vantor
