// The interactive-music tables the event projects fill (process-wide, one
// project at a time owns them), the records they keep (parameters, scenes,
// themes with their conditions, timelines, cues, links and segments with
// their sample sets) and the player that plays them.
//
// What the player makes of the records:
// - A scene's pairs are {cue id, theme id}: the cue starts that theme (a
//   cue no pair names starts the theme of its own id, if there is one).
// - A theme's ids are its segments in play order. Its conditional ids are
//   start segments, tried in order before the first of its ids: the first
//   whose condition holds (an empty slot holds) starts the theme.
//   setting_1 is when a cue change moves into the theme: 0 at the end of
//   the segment that plays, 1 at its next bar, 2 at its next beat, 3 at
//   once. setting_2 is what follows its last segment: 0 its start again, 1
//   the end of the music. value_2 is the longest wait, in milliseconds, for
//   that point (0: no limit); a later point moves to at once. setting_3 and
//   value_1 are kept unused.
// - A segment's word_1 is its length in frames of its sample (0: the
//   sample's own length), word_2 its marker in those frames (0: none),
//   byte_1 its beats to the bar (0: 4), real_1 its tempo in beats per
//   minute (0: the settings' second value, else 120). byte_2, real_2 and
//   word_3 are kept unused. A segment plays once from its start; its
//   sample is cut at its length or followed by silence up to it.
// - A link leads from the segment of first_id to that of second_id when its
//   condition holds (an empty slot holds); its flags say where in the
//   segment it leaves: at the end, at the marker (the end when there is
//   none ahead) or at the next bar. The links of a segment are those its
//   link list names by their places in the links table, in that order, or
//   else every link from it in table order; the first that holds leads.
//   With none, the theme goes on with its next segment.
// - A condition's state is the theme that plays (0 while the music stops)
//   and its test is "the segment left has this id".
// - The sample set's modes: 0 the first sample, 1 each in turn, 2 one at
//   random, 3 one at random but not the last one again, 4 each once in a
//   shuffled round, 5 all together, 6 each in turn from the last.
// - The settings' first value is the music's volume, the second the tempo
//   of segments that give none.
// - A stop ends the music at the transition point of the theme that plays
//   (its setting_1 and value_2); a cue start before that point moves to the
//   cue's theme instead, and a start of the theme that plays leaves it
//   playing. Times are counted in output frames at pitch 1.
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

struct EventSystem;
struct EventInstance;
struct MusicSettings;
struct MusicPlayer;

// The gains the music plays at this update (those of the event that
// started it, or of the music's output group).
struct MusicGains {
  float left = 0.0f, right = 0.0f, mono_left = 0.0f, mono_right = 0.0f;
  bool paused = false;
};

// The player of an event system, over its mixer; none when memory runs
// out. Destroying it silences the music and gives its banks back.
MusicPlayer* music_player_create(EventSystem* system, const MusicSettings* settings);
void music_player_destroy(MusicPlayer* player);
// The cue's theme starts (or the theme that plays moves to it) for
// `bound`, the event instance whose gains the music takes from then on
// (none: the music's output group). 33 when the cue starts no theme that
// has a segment.
int music_player_cue_start(MusicPlayer* player, uint32_t cue_id, EventInstance* bound);
// The music ends at the transition point; with a cue given, only when that
// cue's theme was started last.
void music_player_cue_stop(MusicPlayer* player, const uint32_t* cue_id);
// The instance gives no more gains (it stopped or is gone).
void music_player_unbind(MusicPlayer* player, const EventInstance* instance);
EventInstance* music_player_bound(const MusicPlayer* player);
// What the transitions ask may have changed: the plan is looked at again.
void music_player_changed(MusicPlayer* player);
// Plans the segments ahead of the mix and gives the voices the gains.
void music_player_update(MusicPlayer* player, const MusicGains& gains);
// Whether the music sounds (or will, with segments planned).
bool music_player_sounding(const MusicPlayer* player);
float music_player_volume(const MusicPlayer* player);
// The id of the theme now asked for (0 while stopping or silent).
uint32_t music_player_theme(const MusicPlayer* player);
// The same of the system's player, under the middleware's lock, for any
// thread.
uint32_t music_theme_playing(const EventSystem* system);
// The music's parameter of the name, exactly; none when there is none.
MusicParameter* music_parameter_named(const char* name);
// The theme the cue starts; none when it starts none.
const MusicTheme* music_theme_of_cue(uint32_t cue_id);

}  // namespace kiln::soundmw
