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

void music_table_clear(MusicParameterTable* p) {
  mw_free(p->items);
  music_id_index_release(&p->index);
  music_name_list_release(&p->names);
  *p = MusicParameterTable{};
}

void music_table_clear(MusicSceneTable* s) {
  for (uint32_t i = 0; s->items && i < s->count; ++i) mw_free(s->items[i].pairs);
  mw_free(s->items);
  music_id_index_release(&s->index);
  *s = MusicSceneTable{};
}

void music_table_clear(MusicThemeTable* h) {
  for (uint32_t i = 0; h->items && i < h->count; ++i) {
    MusicTheme& m = h->items[i];
    mw_free(m.ids);
    mw_free(m.conditional_ids);
    conditions_free(m.conditions, m.conditional_count);
  }
  mw_free(h->items);
  music_id_index_release(&h->index);
  *h = MusicThemeTable{};
}

void music_table_clear(MusicTimelineTable* l) {
  mw_free(l->items);
  music_id_index_release(&l->index);
  *l = MusicTimelineTable{};
}

void music_table_clear(MusicCueTable* c) {
  music_name_list_release(&c->names);
  music_id_index_release(&c->index);
  *c = MusicCueTable{};
}

void music_table_clear(MusicLinkTable* k) {
  for (uint32_t i = 0; k->items && i < k->count; ++i) music_condition_destroy(k->items[i].condition);
  for (uint32_t i = 0; k->lists && i < k->list_count; ++i) mw_free(k->lists[i].ids);
  mw_free(k->items);
  mw_free(k->lists);
  music_id_index_release(&k->index);
  music_id_index_release(&k->list_index);
  *k = MusicLinkTable{};
}

void music_table_clear(MusicSegmentTable* g) {
  for (uint32_t i = 0; g->items && i < g->count; ++i) {
    if (MusicSampleSet* set = g->items[i].samples) {
      mw_free(set->samples);
      mw_free(set);
    }
  }
  mw_free(g->items);
  music_id_index_release(&g->index);
  mw_free(g->sample_names);
  *g = MusicSegmentTable{};
}

namespace {

template <typename T>
void table_release(T*& table) {
  if (!table) return;
  music_table_clear(table);
  mw_free(table);
  table = nullptr;
}

}  // namespace

void music_tables_release() {
  MwLockGuard lock;
  MusicTables& t = tables();
  table_release(t.parameters);
  table_release(t.scenes);
  table_release(t.themes);
  table_release(t.timelines);
  table_release(t.cues);
  table_release(t.links);
  table_release(t.segments);
}

}  // namespace kiln::soundmw
