#include "kiln/soundmw/music.h"

#include <mutex>
#include <new>

#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/memory.h"
#include "kiln/soundmw/services.h"

namespace kiln::soundmw {

namespace {

MusicTables& tables() {
  static MusicTables t{};
  return t;
}

template <typename T>
T* table(T*& slot) {
  MwLockGuard lock;
  if (!slot) {
    slot = static_cast<T*>(mw_alloc_zeroed(sizeof(T)));
    if (slot) new (slot) T{};
  }
  return slot;
}

void conditions_free(MusicCondition** conditions, uint32_t count) {
  if (!conditions) return;
  for (uint32_t i = 0; i < count; ++i) music_condition_destroy(conditions[i]);
  mw_free(conditions);
}

}  // namespace

int music_id_index_init(MusicIdIndex* index, uint32_t count) {
  music_id_index_release(index);
  const double want = double(count) * double(kMusicIndexFactor);
  const uint32_t slots = want >= 4294967295.0 ? 0xFFFFFFFFu : uint32_t(want);
  if (slots == 0) return kOk;
  index->keys = mw_new_array<uint32_t>(slots);
  index->items = mw_new_array<void*>(slots);
  if (!index->keys || !index->items) {
    music_id_index_release(index);
    return kErrMemory;
  }
  index->slots = slots;
  return kOk;
}

int music_id_index_add(MusicIdIndex* index, uint32_t id, void* item) {
  if (!item) return kErrInvalidParam;
  if (index->used >= index->slots) return kErrNotFound;
  uint32_t at = id % index->slots;
  while (index->items[at]) at = (at + 1) % index->slots;
  index->keys[at] = id;
  index->items[at] = item;
  ++index->used;
  return kOk;
}

void* music_id_index_find(const MusicIdIndex* index, uint32_t id) {
  if (!index || index->slots == 0) return nullptr;
  uint32_t at = id % index->slots;
  for (uint32_t probe = 0; probe < index->slots && index->items[at]; ++probe) {
    if (index->keys[at] == id) return index->items[at];
    at = (at + 1) % index->slots;
  }
  return nullptr;
}

void music_id_index_release(MusicIdIndex* index) {
  mw_free(index->keys);
  mw_free(index->items);
  *index = MusicIdIndex{};
}

void music_condition_destroy(MusicCondition* condition) {
  if (!condition) return;
  condition->~MusicCondition();
  mw_free(condition);
}

void music_name_list_release(MusicNameList* list) {
  mw_free(list->entries);
  mw_free(list->names);
  *list = MusicNameList{};
}

MusicParameterTable* music_parameters_table() { return table(tables().parameters); }
MusicSceneTable* music_scenes_table() { return table(tables().scenes); }
MusicThemeTable* music_themes_table() { return table(tables().themes); }
MusicTimelineTable* music_timelines_table() { return table(tables().timelines); }
MusicCueTable* music_cues_table() { return table(tables().cues); }
MusicLinkTable* music_links_table() { return table(tables().links); }
MusicSegmentTable* music_segments_table() { return table(tables().segments); }

MusicTables music_tables() {
  MwLockGuard lock;
  return tables();
}

void music_tables_release() {
  MwLockGuard lock;
  MusicTables& t = tables();
  if (MusicParameterTable* p = t.parameters) {
    mw_free(p->items);
    music_id_index_release(&p->index);
    music_name_list_release(&p->names);
    mw_free(p);
  }
  if (MusicSceneTable* s = t.scenes) {
    for (uint32_t i = 0; s->items && i < s->count; ++i) mw_free(s->items[i].pairs);
    mw_free(s->items);
    music_id_index_release(&s->index);
    mw_free(s);
  }
  if (MusicThemeTable* h = t.themes) {
    for (uint32_t i = 0; h->items && i < h->count; ++i) {
      MusicTheme& m = h->items[i];
      mw_free(m.ids);
      mw_free(m.conditional_ids);
      conditions_free(m.conditions, m.conditional_count);
    }
    mw_free(h->items);
    music_id_index_release(&h->index);
    mw_free(h);
  }
  if (MusicTimelineTable* l = t.timelines) {
    mw_free(l->items);
    music_id_index_release(&l->index);
    mw_free(l);
  }
  if (MusicCueTable* c = t.cues) {
    music_name_list_release(&c->names);
    music_id_index_release(&c->index);
    mw_free(c);
  }
  if (MusicLinkTable* k = t.links) {
    for (uint32_t i = 0; k->items && i < k->count; ++i) music_condition_destroy(k->items[i].condition);
    for (uint32_t i = 0; k->lists && i < k->list_count; ++i) mw_free(k->lists[i].ids);
    mw_free(k->items);
    mw_free(k->lists);
    music_id_index_release(&k->index);
    music_id_index_release(&k->list_index);
    mw_free(k);
  }
  if (MusicSegmentTable* g = t.segments) {
    for (uint32_t i = 0; g->items && i < g->count; ++i) {
      if (MusicSampleSet* set = g->items[i].samples) {
        mw_free(set->samples);
        mw_free(set);
      }
    }
    mw_free(g->items);
    music_id_index_release(&g->index);
    mw_free(g->sample_names);
    mw_free(g);
  }
  t = MusicTables{};
}

}  // namespace kiln::soundmw
