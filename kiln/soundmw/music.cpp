/*
 * Keeps the loaded music tables and runs the player that turns themes, links and conditions into
 * timed voices of the mixer. The tables are made on first request, looked up through hashed id
 * indexes, and freed together. A player holds a short plan of segments on its own mixer clock,
 * each entry beginning where the one before it ends. Starting or stopping a cue changes the theme
 * asked for and marks the plan as changed; plan_step then retires finished entries, takes the open
 * decisions again, extends the plan and applies the gains. Plan entries point into the tables, so
 * the tables must outlive any stepping of a player.
 */
#include "kiln/soundmw/music.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <mutex>
#include <new>

#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/event_system.h"
#include "kiln/soundmw/internal.h"
#include "kiln/soundmw/memory.h"
#include "kiln/soundmw/mixer.h"
#include "kiln/soundmw/services.h"

namespace kiln::soundmw {

namespace {

MusicTables& tables() {
  static MusicTables t{};
  return t;
}

// Returns the table in the slot, making it on the first call. The lock keeps two threads from both
// making one. A failed allocation leaves the slot null, so the caller gets null and a later call
// tries again.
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

// Whatever the index held is released first, so it must be zeroed or valid on entry. The slot
// count is held to 32 bits, and a count that gives no slots leaves an empty index, in which every
// find misses and every add fails.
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

// Open addressing with linear probing: with 10 slots, ids 3 and 13 both hash to slot 3, and the
// later one goes to slot 4. Ids are not checked for duplicates; find returns the one added first.
int music_id_index_add(MusicIdIndex* index, uint32_t id, void* item) {
  // A null item is the mark of a free slot, so it cannot be stored.
  if (!item) return kErrInvalidParam;
  // Refusing a full index also guarantees that the probe below meets a free slot and ends.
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
  // A free slot ends the search, which holds because entries are not removed singly. The probe
  // count ends it when the index is full.
  for (uint32_t probe = 0; probe < index->slots && index->items[at]; ++probe) {
    if (index->keys[at] == id) return index->items[at];
    at = (at + 1) % index->slots;
  }
  return nullptr;
}

// Frees only the index's own arrays. The items belong to the table that the index serves, and the
// index can be filled again afterwards.
void music_id_index_release(MusicIdIndex* index) {
  mw_free(index->keys);
  mw_free(index->items);
  *index = MusicIdIndex{};
}

// The destructor is called by hand because the memory goes back through mw_free rather than
// delete.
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

// Copies the table pointers under the lock, not the tables. The copy can be read without the lock,
// but its pointers dangle once music_tables_release has run.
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

// The clear functions free what each item owns before the item array, test for arrays that were
// not allocated, and leave an empty table that can be cleared or filled again.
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

// Both the links and the per-segment lists of link positions are owned here, each with its own
// index.
void music_table_clear(MusicLinkTable* k) {
  for (uint32_t i = 0; k->items && i < k->count; ++i) music_condition_destroy(k->items[i].condition);
  for (uint32_t i = 0; k->lists && i < k->list_count; ++i) mw_free(k->lists[i].ids);
  mw_free(k->items);
  mw_free(k->lists);
  music_id_index_release(&k->index);
  music_id_index_release(&k->list_index);
  *k = MusicLinkTable{};
}

// Sample sets are separate allocations owned by their segment. The banks that the samples name are
// not released here.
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

// Nulling the slot lets the next request for the table make a fresh one.
template <typename T>
void table_release(T*& table) {
  if (!table) return;
  music_table_clear(table);
  mw_free(table);
  table = nullptr;
}

}  // namespace

// Segments and themes are freed here while a player's plan and theme may still point at them, so
// no player may be stepped or asked for its theme afterwards.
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

// ----- the player

namespace kiln::soundmw {

namespace {

// Segments planned at once, and how far ahead of the mix they are planned.
constexpr uint32_t kPlanLimit = 16;
// Planning ahead gives the mixer its voices before their start frame comes, so a change of segment
// can fall on an exact frame between two updates.
constexpr uint32_t kPlanAheadSeconds = 1;
constexpr float kDefaultTempo = 120.0f;
constexpr uint32_t kDefaultBeatsPerBar = 4;

// Values of a theme's setting_1, read by timed_point. A value outside the list acts as kAtEnd.
enum Timing : uint32_t { kAtEnd = 0, kAtBar = 1, kAtBeat = 2, kAtOnce = 3 };
constexpr uint32_t kThemeEndsMusic = 1;

// One segment placed on the player's clock. Times are in output frames, while `rate` converts the
// segment's own frame counts to them.
struct Planned {
  const MusicSegment* segment;
  const MusicTheme* theme;  // the theme it plays in
  uint64_t start;           // frames of the player's clock
  uint64_t natural_end;     // start and its length
  uint64_t end;             // where it stops: its natural end or a cut
  uint32_t rate;            // its sample's rate (the output's without one)
  // Names this entry's voices to the mixer, so that they can be cut or dropped as a group.
  uint32_t tag;
  bool final;               // the music ends with it
};

// What the segment picks of its sample set remember.
struct SegmentPick {
  // The cursor serves the sequential modes 1 and 6, `last` the mode that avoids a repeat, and
  // `used` has one bit per sample for the shuffle of mode 4.
  uint32_t cursor;
  uint32_t last;
  uint64_t used;
};

// The state conditions are asked against.
struct PlayerState : MusicState {
  uint32_t left_segment = 0;
};

// The downcast needs a state that really is a PlayerState, so this test may only be set on one.
bool left_segment_is(const MusicState* state, uint32_t id) {
  return static_cast<const PlayerState*>(state)->left_segment == id;
}

struct Decision {
  const MusicSegment* next;  // none: the music ends
  const MusicTheme* theme;
  uint64_t point;
};

}  // namespace

// What one player asks for and has planned. It has no lock of its own; plan_step holds the mixer's
// lock only to keep the clock and voices still.
struct MusicPlayer {
  EventSystem* system;
  // The voices' owner in the mixer; it is in no event's list.
  EventInstance owner;
  EventInstance* bound;
  uint32_t cue_id;
  const MusicTheme* theme;  // asked for; none while stopping or silent
  // Set when decisions already in the plan may no longer stand; the next plan_step clears it and
  // replans.
  bool changed;
  Planned plan[kPlanLimit];
  uint32_t count;
  uint32_t next_tag;
  uint32_t random;
  float volume;
  float tempo;
  MusicGains gains;
  bool banks_taken;
  // Banks acquired for the samples, one user taken on each. A null entry is a bank that could not
  // be opened and must not be released.
  ProjectBank** banks;
  uint32_t bank_count;
  // Indexed by a segment's position in the segment table, with the size that table had when the
  // player was made.
  SegmentPick* picks;
  uint32_t pick_count;
};

namespace {

MusicSegment* segment_by_id(const MusicTables& t, uint32_t id) {
  return t.segments ? static_cast<MusicSegment*>(music_id_index_find(&t.segments->index, id)) : nullptr;
}

MusicTheme* theme_by_id(const MusicTables& t, uint32_t id) {
  return t.themes ? static_cast<MusicTheme*>(music_id_index_find(&t.themes->index, id)) : nullptr;
}

// Scene pairs are (cue, theme id), and the first pair with the cue decides, even when its theme is
// not loaded. A cue in no scene is tried as a theme id itself.
MusicTheme* theme_of_cue(const MusicTables& t, uint32_t cue) {
  for (uint32_t i = 0; t.scenes && i < t.scenes->count; ++i) {
    const MusicScene& s = t.scenes->items[i];
    for (uint32_t k = 0; s.pairs && k < s.pair_count; ++k) {
      if (s.pairs[2 * k] == cue) return theme_by_id(t, s.pairs[2 * k + 1]);
    }
  }
  return theme_by_id(t, cue);
}

// No condition counts as met; one whose evaluation fails counts as not met.
bool holds(const MusicCondition* condition, const PlayerState& state) {
  if (!condition) return true;
  bool answer = false;
  return condition->evaluate(state, &answer) == kOk && answer;
}

// Conditional segments come first, in order, then the first plain id that is loaded. Null means
// that nothing can start under this state.
const MusicSegment* theme_start(const MusicTables& t, const MusicTheme* theme, const PlayerState& state) {
  for (uint32_t i = 0; theme->conditional_ids && i < theme->conditional_count; ++i) {
    const MusicSegment* s = segment_by_id(t, theme->conditional_ids[i]);
    if (s && holds(theme->conditions ? theme->conditions[i] : nullptr, state)) return s;
  }
  for (uint32_t i = 0; theme->ids && i < theme->id_count; ++i) {
    if (const MusicSegment* s = segment_by_id(t, theme->ids[i])) return s;
  }
  return nullptr;
}

bool theme_has(const MusicTheme* theme, uint32_t segment_id) {
  for (uint32_t i = 0; theme->ids && i < theme->id_count; ++i) {
    if (theme->ids[i] == segment_id) return true;
  }
  for (uint32_t i = 0; theme->conditional_ids && i < theme->conditional_count; ++i) {
    if (theme->conditional_ids[i] == segment_id) return true;
  }
  return false;
}

// After `segment` in the theme's order; none when the theme ends the music
// there.
const MusicSegment* theme_next(const MusicTables& t, const MusicTheme* theme, const MusicSegment* segment,
                               const PlayerState& state) {
  // The theme's id count stands for "not in the plain list", as for a conditional segment or one
  // reached through a link. Such a segment goes straight to theme_start.
  uint32_t at = theme->id_count;
  for (uint32_t i = 0; theme->ids && i < theme->id_count; ++i) {
    if (theme->ids[i] == segment->id) at = i;
  }
  if (at < theme->id_count) {
    for (uint32_t i = at + 1; i < theme->id_count; ++i) {
      if (const MusicSegment* s = segment_by_id(t, theme->ids[i])) return s;
    }
    // Past the last segment, the theme either ends the music or starts over below.
    if (theme->setting_2 == kThemeEndsMusic) return nullptr;
  }
  return theme_start(t, theme, state);
}

// Visits the links from the segment in their order until `visit` answers
// true.
template <typename Visit>
void links_from(const MusicTables& t, const MusicSegment* segment, Visit visit) {
  const MusicLinkTable* links = t.links;
  if (!links || !links->items) return;
  // A segment with a list uses that list alone: when none of its links is taken, the full scan
  // below is not tried. Positions outside the link table are skipped.
  if (auto* list = static_cast<const MusicLinkList*>(music_id_index_find(&links->list_index, segment->id))) {
    for (uint32_t i = 0; list->ids && i < list->count; ++i) {
      if (list->ids[i] < links->count && visit(links->items[list->ids[i]])) return;
    }
    return;
  }
  for (uint32_t i = 0; i < links->count; ++i) {
    if (links->items[i].first_id == segment->id && visit(links->items[i])) return;
  }
}

uint32_t output_rate(const MusicPlayer* p) {
  const uint32_t r = p->system->mixer ? p->system->mixer->rate() : 0;
  return r ? r : kNullSinkRate;
}

// Converts frames at `rate` to output frames, rounded to the nearest: 22,050 frames at 44,100 Hz
// become 24,000 at 48,000 Hz. Zero, negative and NaN counts give 0, and a rate of 0 means the
// output's.
uint64_t to_output(const MusicPlayer* p, double frames, uint32_t rate) {
  if (!(frames > 0.0)) return 0;
  return uint64_t(std::llround(frames * double(output_rate(p)) / double(rate ? rate : output_rate(p))));
}

// Length of a beat in the entry's own frames, from the segment's tempo or else the player's: at
// 44,100 Hz and 120 beats a minute, 44,100 * 60 / 120 = 22,050.
double beat_frames(const MusicPlayer* p, const Planned& e) {
  float tempo = e.segment->real_1;
  if (!(tempo > 0.0f) || !std::isfinite(tempo)) tempo = p->tempo;
  return double(e.rate ? e.rate : output_rate(p)) * 60.0 / double(tempo);
}

// The first line of the grid (in the entry's own frames) at or after
// `from`, or the entry's end when none lies before it.
uint64_t grid_point(const MusicPlayer* p, const Planned& e, double unit, uint64_t from) {
  if (!(unit > 0.0)) return e.natural_end;
  if (unit < 1.0) unit = 1.0;  // a tempo beyond the samples: every frame is a line
  // `from` must not lie before the entry's start, or this unsigned difference wraps. next_after
  // ensures it by taking the later of now and the start.
  const double src_from = double(from - e.start) * double(e.rate) / double(output_rate(p));
  for (uint64_t k = uint64_t(std::max(1.0, std::floor(src_from / unit)));; ++k) {
    const uint64_t at = e.start + to_output(p, double(k) * unit, e.rate);
    if (at >= e.natural_end) return e.natural_end;
    if (at >= from) return at;
  }
}

uint64_t timed_point(const MusicPlayer* p, const Planned& e, uint32_t timing, uint64_t from) {
  const uint32_t bar = e.segment->byte_1 ? e.segment->byte_1 : kDefaultBeatsPerBar;
  switch (timing) {
    case kAtBar: return grid_point(p, e, beat_frames(p, e) * bar, from);
    case kAtBeat: return grid_point(p, e, beat_frames(p, e), from);
    case kAtOnce: return from;
    default: return e.natural_end;
  }
}

// Where a link's flags leave the entry: the earliest point they give.
uint64_t link_point(const MusicPlayer* p, const Planned& e, uint32_t flags, uint64_t from) {
  // The natural end is the fallback when no flag gives an earlier point. A marker already passed
  // is ignored, and the result is raised to `from`, so a cut does not land in the past.
  uint64_t best = e.natural_end;
  if (flags & kMusicLinkFlagAtMarker && e.segment->word_2) {
    const uint64_t marker = e.start + to_output(p, double(e.segment->word_2), e.rate);
    if (marker >= from && marker < best) best = marker;
  }
  if (flags & kMusicLinkFlagAtBar) best = std::min(best, timed_point(p, e, kAtBar, from));
  return std::max(best, from);
}

// A theme's transition point from the entry, no later than its wait.
uint64_t theme_point(const MusicPlayer* p, const Planned& e, const MusicTheme* theme, uint64_t from) {
  uint64_t at = std::max(timed_point(p, e, theme->setting_1, from), from);
  if (theme->value_2 != 0 && at - from > uint64_t(theme->value_2) * output_rate(p) / 1000) at = from;
  return at;
}

bool state_condition(const MusicCondition* c) { return c && c->kind() == MusicConditionKind::kState; }

// What follows the entry, and where.
Decision next_after(const MusicPlayer* p, const MusicTables& t, const Planned& e, uint64_t now) {
  // An entry that has not begun is judged from its start, one that is sounding from now.
  const uint64_t from = std::max(now, e.start);
  const MusicTheme* asked = p->theme;
  PlayerState state;
  state.current_id = asked ? asked->id : 0;
  state.test = &left_segment_is;
  state.left_segment = e.segment->id;
  // A link leads on while the theme plays; into another theme asked for,
  // only one that leads into it or asks the state; while stopping, only one
  // that asks the state.
  Decision d{nullptr, nullptr, 0};
  bool linked = false;
  // The first link that passes all the tests wins. One whose condition fails or whose target is
  // not loaded lets the search go on.
  links_from(t, e.segment, [&](const MusicLink& link) {
    if (!holds(link.condition, state)) return false;
    const MusicSegment* to = segment_by_id(t, link.second_id);
    if (!to) return false;
    const bool steady = asked && asked == e.theme;
    const bool into = asked && theme_has(asked, to->id);
    if (!steady && !into && !state_condition(link.condition)) return false;
    // While stopping there is no theme asked for, so the linked segment stays in the entry's
    // theme.
    d = Decision{to, asked ? asked : e.theme, link_point(p, e, link.flags, from)};
    linked = true;
    return true;
  });
  if (linked) return d;
  // Stopping still follows the timing of the theme being left: the music ends at its transition
  // point, not at once.
  if (!asked) return Decision{nullptr, nullptr, theme_point(p, e, e.theme, from)};
  if (asked == e.theme) return Decision{theme_next(t, asked, e.segment, state), asked, e.natural_end};
  return Decision{theme_start(t, asked, state), asked, theme_point(p, e, asked, from)};
}

Mixer* mixer_of(MusicPlayer* p) { return p->system->mixer; }

uint32_t next_random(MusicPlayer* p) { return internal::random_next(&p->random); }

// Null when the bank is not open, the index is past its sub-sounds, or that sub-sound has no
// decoded data.
const DecodedSound* sample_sound(const MusicSample& s) {
  const BankData* data = s.bank ? s.bank->data : nullptr;
  if (!data || !data->sounds || int64_t(s.index) >= int64_t(data->subsound_count)) return nullptr;
  return data->sounds[s.index];
}

// The samples the segment plays this time, by its set's mode.
uint32_t pick_samples(MusicPlayer* p, const MusicTables& t, const MusicSegment* segment, const DecodedSound** out,
                      uint32_t limit) {
  const MusicSampleSet* set = segment->samples;
  if (!set || !set->samples || set->sample_count == 0) return 0;
  const uint32_t n = set->sample_count;
  const size_t at = size_t(segment - t.segments->items);
  // A segment beyond the remembered picks, or a player whose picks could not be allocated, uses a
  // blank memory that is lost after this call.
  SegmentPick scratch{};
  SegmentPick& pick = at < p->pick_count ? p->picks[at] : scratch;
  uint32_t index = 0;
  switch (set->mode) {
    case 1: index = pick.cursor++ % n; break;
    // The same cursor counted from the far end: three samples play as 2, 1, 0, 2.
    case 6: index = n - 1 - pick.cursor++ % n; break;
    case 2: index = next_random(p) % n; break;
    case 3:
      index = next_random(p) % n;
      // A repeat is moved on by 1 to n - 1 places, which cannot lead back to it: with n = 4 and
      // last = 2, the pick becomes 3, 0 or 1.
      if (n > 1 && index == pick.last) index = (index + 1 + next_random(p) % (n - 1)) % n;
      break;
    case 4: {
      // The used samples are kept in 64 bits, so a larger set falls back to plain random picks.
      if (n > 64) {
        index = next_random(p) % n;
        break;
      }
      // Shifting a 64-bit value by 64 is undefined, hence the separate case.
      const uint64_t all = n == 64 ? ~uint64_t(0) : (uint64_t(1) << n) - 1;
      if ((pick.used & all) == all) pick.used = 0;
      uint32_t left = n - uint32_t(std::popcount(pick.used & all));
      uint32_t k = next_random(p) % left;
      // Finds the k-th sample not yet used. With n = 4, samples 0 and 2 used and k = 1, sample 1
      // is passed over and 3 is taken. Once all are used, the round starts again.
      for (index = 0; index < n; ++index) {
        if (pick.used & (uint64_t(1) << index)) continue;
        if (k-- == 0) break;
      }
      pick.used |= uint64_t(1) << index;
      break;
    }
    // Layers: all the set's samples that have a sound play together, up to `limit`.
    case 5: {
      uint32_t got = 0;
      for (uint32_t i = 0; i < n && got < limit; ++i) {
        if (const DecodedSound* s = sample_sound(set->samples[i])) out[got++] = s;
      }
      return got;
    }
    default: break;
  }
  pick.last = index;
  const DecodedSound* s = sample_sound(set->samples[index]);
  if (!s) return 0;
  out[0] = s;
  return 1;
}

void gains_apply(MusicPlayer* p) {
  const MusicGains& g = p->gains;
  const float v = p->volume;
  mixer_of(p)->set_gains(&p->owner, g.left * v, g.right * v, g.mono_left * v, g.mono_right * v, g.paused);
}

// The entry's end moves to `point` (a cut, or back to where it was asked).
void cut(MusicPlayer* p, uint32_t i, uint64_t point) {
  Planned& e = p->plan[i];
  // The clamp means that the end can differ from the point asked for, so callers start the next
  // entry at the entry's `end`, not at their own point.
  if (point > e.natural_end) point = e.natural_end;
  if (e.end == point) return;
  e.end = point;
  mixer_of(p)->timed_voices_end(&p->owner, e.tag, point);
}

// Entries behind `i` have not begun when this runs, because plan_step keeps an entry in front of
// them that ends later than now. Their voices can therefore be dropped without a sound being
// broken off.
void drop_after(MusicPlayer* p, uint32_t i) {
  for (uint32_t j = i + 1; j < p->count; ++j) mixer_of(p)->timed_voices_drop(&p->owner, p->plan[j].tag);
  p->count = i + 1;
}

void append(MusicPlayer* p, const MusicTables& t, const MusicSegment* segment, const MusicTheme* theme,
            uint64_t start) {
  if (p->count == kPlanLimit) return;
  constexpr uint32_t kMostLayers = 16;
  const DecodedSound* sounds[kMostLayers];
  // An entry is planned even when no sample could be had: it is silent but keeps its place and
  // length.
  const uint32_t n = pick_samples(p, t, segment, sounds, kMostLayers);
  Planned& e = p->plan[p->count++];
  e.segment = segment;
  e.theme = theme;
  e.start = start;
  e.rate = n ? sounds[0]->rate : output_rate(p);
  // The segment's own length comes first, then that of its first sample, else 0.
  const double frames = segment->word_1 ? double(segment->word_1) : n ? double(sounds[0]->frames) : 0.0;
  e.natural_end = start + to_output(p, frames, e.rate);
  e.end = e.natural_end;
  // Skips 0 when the tag counter wraps.
  e.tag = ++p->next_tag ? p->next_tag : ++p->next_tag;
  e.final = false;
  for (uint32_t i = 0; i < n; ++i) mixer_of(p)->add_timed_voice(&p->owner, sounds[i], e.start, e.end, e.tag);
}

void start_fresh(MusicPlayer* p, const MusicTables& t, uint64_t now) {
  PlayerState state;
  state.current_id = p->theme->id;
  state.test = &left_segment_is;
  // When nothing can start, the plan stays empty and the theme stays asked for, so each later step
  // tries again.
  if (const MusicSegment* s = theme_start(t, p->theme, state)) append(p, t, s, p->theme, now);
}

// The decisions of the entries that have not begun are taken again; those
// that come out the same are kept with the samples they picked.
void replan(MusicPlayer* p, const MusicTables& t, uint64_t now) {
  if (p->count == 0) {
    if (p->theme) start_fresh(p, t, now);
    return;
  }
  // Walks from the sounding entry onwards. The first decision that differs cuts its entry, drops
  // all behind it and appends one new successor; extend plans the rest.
  for (uint32_t i = 0;; ++i) {
    const Decision d = next_after(p, t, p->plan[i], now);
    if (!d.next) {
      cut(p, i, d.point);
      drop_after(p, i);
      p->plan[i].final = true;
      return;
    }
    p->plan[i].final = false;
    // An unchanged successor is kept because appending it again would pick new samples and advance
    // the segment's pick memory.
    const bool same = i + 1 < p->count && p->plan[i + 1].segment == d.next && p->plan[i + 1].theme == d.theme &&
                      p->plan[i + 1].start == d.point && p->plan[i].end == d.point;
    if (same) continue;
    cut(p, i, d.point);
    drop_after(p, i);
    append(p, t, d.next, d.theme, p->plan[i].end);
    return;
  }
}

void extend(MusicPlayer* p, const MusicTables& t, uint64_t now) {
  const uint64_t ahead = now + uint64_t(kPlanAheadSeconds) * output_rate(p);
  // Besides bounding the plan, the limit ends this loop when segments have no length and the start
  // stops advancing.
  while (p->count > 0 && p->count < kPlanLimit) {
    Planned& last = p->plan[p->count - 1];
    if (last.final || last.start > ahead) return;
    const Decision d = next_after(p, t, last, now);
    if (!d.next) {
      cut(p, p->count - 1, d.point);
      last.final = true;
      return;
    }
    cut(p, p->count - 1, d.point);
    append(p, t, d.next, d.theme, last.end);
  }
}

// One step of the plan against the clock as mixed.
void plan_step(MusicPlayer* p) {
  Mixer* m = mixer_of(p);
  if (!m) return;
  const MusicTables t = music_tables();
  // Held through the whole step so that no frames are mixed meanwhile: `now` stays true while the
  // plan is edited, and a cut and its successor reach the mixer together.
  Mixer::Hold hold(*m);
  const uint64_t now = m->clock_now(&p->owner);
  uint32_t gone = 0;
  while (p->count - gone > 1 && p->plan[gone].end <= now) ++gone;
  // At least one entry stays, even if it is over, because next_after needs it to decide what
  // follows.
  if (gone) {
    std::memmove(p->plan, p->plan + gone, sizeof(Planned) * (p->count - gone));
    p->count -= gone;
  }
  if (p->count == 1 && p->plan[0].final && p->plan[0].end <= now) {
    // The music has ended; a start asked since begins it again.
    p->count = 0;
    // Forgetting the theme lets a later start of the same one count as a change. If a change is
    // already waiting, the theme is kept and replan starts it.
    if (!p->changed) p->theme = nullptr;
  }
  if (p->changed || p->count == 0) {
    p->changed = false;
    replan(p, t, now);
  }
  extend(p, t, now);
  // Comes last so that voices added in this step get their gains before the lock is released.
  gains_apply(p);
}

// Every bank a segment's sample names, decoded once for the player.
void banks_take(MusicPlayer* p, const MusicTables& t) {
  // Set before anything can fail, so this is tried once in the player's life.
  p->banks_taken = true;
  if (!t.segments || !t.segments->items) return;
  uint32_t samples = 0;
  for (uint32_t i = 0; i < t.segments->count; ++i) {
    const MusicSampleSet* set = t.segments->items[i].samples;
    samples += set ? set->sample_count : 0;
  }
  if (samples == 0) return;
  // The total of samples bounds both arrays: there cannot be more distinct banks than samples, nor
  // more indices for one bank.
  p->banks = mw_new_array<ProjectBank*>(samples);
  auto* indices = mw_new_array<uint32_t>(samples);
  if (!p->banks || !indices) {
    mw_free(indices);
    return;
  }
  for (uint32_t i = 0; i < t.segments->count; ++i) {
    const MusicSampleSet* set = t.segments->items[i].samples;
    for (uint32_t k = 0; set && set->samples && k < set->sample_count; ++k) {
      ProjectBank* bank = set->samples[k].bank;
      bool known = !bank;
      for (uint32_t b = 0; b < p->bank_count && !known; ++b) known = p->banks[b] == bank;
      if (!known) p->banks[p->bank_count++] = bank;
    }
  }
  // Each bank is acquired once with all its indices together, which matches the single release in
  // music_player_destroy.
  for (uint32_t b = 0; b < p->bank_count; ++b) {
    uint32_t n = 0;
    for (uint32_t i = 0; i < t.segments->count; ++i) {
      const MusicSampleSet* set = t.segments->items[i].samples;
      for (uint32_t k = 0; set && set->samples && k < set->sample_count; ++k) {
        if (set->samples[k].bank == p->banks[b]) indices[n++] = set->samples[k].index;
      }
    }
    // A bank that cannot be opened is logged and leaves its segments silent.
    if (bank_data_acquire(p->system, p->banks[b], indices, n) != kOk) p->banks[b] = nullptr;
  }
  mw_free(indices);
}

}  // namespace

// Returns null without a mixer, memory or a clock. Settings that are not finite or out of range
// leave the defaults, except that a volume above 1 is lowered to 1.
MusicPlayer* music_player_create(EventSystem* system, const MusicSettings* settings) {
  if (!system || !system->mixer) return nullptr;
  auto* p = mw_new<MusicPlayer>();
  if (!p) return nullptr;
  p->system = system;
  p->owner.system = system;
  p->volume = 1.0f;
  p->tempo = kDefaultTempo;
  if (settings) {
    if (std::isfinite(settings->first) && settings->first >= 0.0f) p->volume = std::min(settings->first, 1.0f);
    if (std::isfinite(settings->second) && settings->second > 0.0f) p->tempo = settings->second;
  }
  const MusicTables t = music_tables();
  if (t.segments && t.segments->count) {
    p->picks = mw_new_array<SegmentPick>(t.segments->count);
    // Failing to allocate the picks is tolerated: with a count of 0, pick_samples works without
    // memory.
    p->pick_count = p->picks ? t.segments->count : 0;
  }
  if (!system->mixer->clock_open(&p->owner)) {
    mw_free(p->picks);
    mw_delete(p);
    return nullptr;
  }
  return p;
}

void music_player_destroy(MusicPlayer* p) {
  if (!p) return;
  // The clock is closed first, which finishes the player's voices before the banks whose samples
  // they read are released.
  if (p->system->mixer) p->system->mixer->clock_close(&p->owner);
  for (uint32_t b = 0; b < p->bank_count; ++b) {
    if (p->banks[b]) bank_data_release(p->system, p->banks[b]);
  }
  mw_free(p->banks);
  mw_free(p->picks);
  mw_delete(p);
}

int music_player_cue_start(MusicPlayer* p, uint32_t cue_id, EventInstance* bound) {
  if (!p) return kErrNotInitialised;
  const MusicTables t = music_tables();
  const MusicTheme* theme = theme_of_cue(t, cue_id);
  PlayerState state;
  state.current_id = theme ? theme->id : 0;
  state.test = &left_segment_is;
  // Tested before any field changes, so a cue that cannot start leaves the current music alone.
  if (!theme || !theme_start(t, theme, state)) return kErrNotFound;
  if (!p->banks_taken) banks_take(p, t);
  p->bound = bound;
  p->cue_id = cue_id;
  // Asking for the theme already playing only rebinds the cue. After a stop the theme is null, so
  // a start before the music has ended replans and can move the cut end back.
  if (p->theme != theme) {
    p->theme = theme;
    p->changed = true;
    plan_step(p);
  }
  return kOk;
}

// A null cue_id stops whatever plays; any other must match the cue last started. The music may
// sound on until its transition point.
void music_player_cue_stop(MusicPlayer* p, const uint32_t* cue_id) {
  if (!p || !p->theme || (cue_id && *cue_id != p->cue_id)) return;
  p->theme = nullptr;
  p->changed = true;
  plan_step(p);
}

void music_player_unbind(MusicPlayer* p, const EventInstance* instance) {
  if (p && p->bound == instance) p->bound = nullptr;
}

EventInstance* music_player_bound(const MusicPlayer* p) { return p ? p->bound : nullptr; }

// Only marks the plan; the decisions are taken again at the next step.
void music_player_changed(MusicPlayer* p) {
  if (p) p->changed = true;
}

void music_player_update(MusicPlayer* p, const MusicGains& gains) {
  if (!p) return;
  p->gains = gains;
  plan_step(p);
}

// True for any planned entry, including a silent one or music still running out after a stop.
bool music_player_sounding(const MusicPlayer* p) { return p && p->count > 0; }

float music_player_volume(const MusicPlayer* p) { return p ? p->volume : 0.0f; }

// The theme asked for, so 0 as soon as a stop is asked, even while the old theme is still heard.
uint32_t music_player_theme(const MusicPlayer* p) { return p && p->theme ? p->theme->id : 0; }

uint32_t music_theme_playing(const EventSystem* system) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  return system ? music_player_theme(system->music_player) : 0;
}

const MusicTheme* music_theme_of_cue(uint32_t cue_id) { return theme_of_cue(music_tables(), cue_id); }

// Names are compared exactly and the first match decides; null when its id is not in the index.
MusicParameter* music_parameter_named(const char* name) {
  const MusicTables t = music_tables();
  if (!name || !t.parameters) return nullptr;
  const MusicNameList& names = t.parameters->names;
  for (uint32_t i = 0; names.entries && i < names.count; ++i) {
    if (names.entries[i].name && std::strcmp(names.entries[i].name, name) == 0) {
      return static_cast<MusicParameter*>(music_id_index_find(&t.parameters->index, names.entries[i].id));
    }
  }
  return nullptr;
}

}  // namespace kiln::soundmw
