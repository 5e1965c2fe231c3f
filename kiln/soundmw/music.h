// The interactive-music tables the event projects fill (process-wide, one
// project at a time owns them) and the records they keep: parameters,
// scenes, themes with their conditions, timelines, cues, links and
// segments with their sample sets. The player of the stand-in plays a cue
// as the plain event its name gives and keeps parameter values; it does no
// interactive sequencing.
#pragma once

#include <cstdint>

namespace kiln::soundmw {

struct ProjectBank;

// One entry of a name list: the name points into the list's names block.
struct MusicEntry {
  const char* name;
  uint32_t id;
};

// Open addressing over the items' ids with linear probing.
struct MusicIdIndex {
  uint32_t* keys;
  void** items;  // none in a free slot
  uint32_t slots;
  uint32_t used;
};

// Slots for `count` items (count times the index size factor); 43 when
// memory runs out.
int music_id_index_init(MusicIdIndex* index, uint32_t count);
// 33 when every slot is taken.
int music_id_index_add(MusicIdIndex* index, uint32_t id, void* item);
void* music_id_index_find(const MusicIdIndex* index, uint32_t id);
void music_id_index_release(MusicIdIndex* index);

// What a condition is asked against: the player's current id and its test.
struct MusicState {
  uint32_t current_id = 0;
  bool (*test)(const MusicState* state, uint32_t value) = nullptr;
};

enum class MusicConditionKind : uint8_t { kParameter, kState, kConstant };

// A condition of a theme or a link; each kind derives from this. Made in
// the middleware's memory; music_condition_destroy frees one.
class MusicCondition {
 public:
  virtual ~MusicCondition() = default;
  virtual MusicConditionKind kind() const = 0;
  // 0 and the answer, or a failure (33: the parameter is not in the table).
  virtual int evaluate(const MusicState& state, bool* answer) const = 0;
  // Same kind and every field equal (reals as reals).
  virtual bool equals(const MusicCondition& other) const = 0;
  // A copy in the middleware's memory; none when memory runs out.
  virtual MusicCondition* copy() const = 0;
};
void music_condition_destroy(MusicCondition* condition);

struct MusicParameter {
  uint32_t id;
  float value;
};

struct MusicScene {
  uint32_t id;
  uint32_t* pairs;  // pair_count pairs {first, second}
  uint16_t pair_count;
};

struct MusicTheme {
  uint32_t id;
  uint32_t setting_1;
  uint32_t setting_2;
  uint32_t setting_3;
  uint32_t value_1;
  uint32_t value_2;
  uint32_t* conditional_ids;
  MusicCondition** conditions;  // one slot per conditional id; none in an empty slot
  uint32_t conditional_count;
  uint32_t id_count;
  uint32_t* ids;
};

struct MusicTimeline {
  uint32_t id;
};

struct MusicLink {
  uint32_t first_id;
  uint32_t second_id;
  MusicCondition* condition;
  uint32_t flags;
};

struct MusicLinkList {
  uint32_t id;
  uint32_t count;
  uint32_t* ids;
};

struct MusicSample {
  const char* name;  // into the segments table's names block, or none
  ProjectBank* bank;
  uint32_t index;
};

struct MusicSampleSet {
  uint32_t mode;  // the selection behaviour, 0 to 6
  MusicSample* samples;
  uint32_t sample_count;
};

struct MusicSegment {
  uint32_t id;
  uint32_t word_1;
  uint32_t word_2;
  uint8_t byte_1;
  uint8_t byte_2;
  float real_1;
  float real_2;
  uint32_t word_3;
  MusicSampleSet* samples;
};

struct MusicNameList {
  MusicEntry* entries;
  uint32_t count;
  char* names;
  uint32_t names_size;
};

struct MusicParameterTable {
  MusicParameter* items;
  uint32_t count;
  MusicIdIndex index;
  MusicNameList names;
};

struct MusicSceneTable {
  MusicScene* items;
  uint32_t count;
  MusicIdIndex index;
};

struct MusicThemeTable {
  MusicTheme* items;
  uint32_t count;
  MusicIdIndex index;
};

struct MusicTimelineTable {
  MusicTimeline* items;
  uint32_t count;
  MusicIdIndex index;
};

struct MusicCueTable {
  MusicNameList names;
  MusicIdIndex index;
};

struct MusicLinkTable {
  MusicLink* items;
  uint32_t count;
  MusicIdIndex index;
  MusicLinkList* lists;
  uint32_t list_count;
  MusicIdIndex list_index;
};

struct MusicSegmentTable {
  MusicSegment* items;
  uint32_t count;
  MusicIdIndex index;
  char* sample_names;  // the "smpf" text block, when read
};

// The seven tables, each made on first demand; none when memory runs out.
MusicParameterTable* music_parameters_table();
MusicSceneTable* music_scenes_table();
MusicThemeTable* music_themes_table();
MusicTimelineTable* music_timelines_table();
MusicCueTable* music_cues_table();
MusicLinkTable* music_links_table();
MusicSegmentTable* music_segments_table();
// The tables as they are, without making any (none for a table not made).
struct MusicTables {
  MusicParameterTable* parameters;
  MusicSceneTable* scenes;
  MusicThemeTable* themes;
  MusicTimelineTable* timelines;
  MusicCueTable* cues;
  MusicLinkTable* links;
  MusicSegmentTable* segments;
};
MusicTables music_tables();
// Frees every table and what it holds.
void music_tables_release();
// Empties one table (a read fills it anew); the table itself stays.
void music_table_clear(MusicParameterTable* table);
void music_table_clear(MusicSceneTable* table);
void music_table_clear(MusicThemeTable* table);
void music_table_clear(MusicTimelineTable* table);
void music_table_clear(MusicCueTable* table);
void music_table_clear(MusicLinkTable* table);
void music_table_clear(MusicSegmentTable* table);

void music_name_list_release(MusicNameList* list);

}  // namespace kiln::soundmw
