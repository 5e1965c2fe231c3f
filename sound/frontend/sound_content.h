// Texts of the game's sound content: where the event project and its banks
// lie, the categories the layer sets, and the group and event of each sound
// id. The sample data's project (tools/) is written from the same texts.
#pragma once

#include <cstdint>

namespace vantor {

constexpr int32_t kSoundIdCount = 200;

// The game's own event project, opened through the platform's file search.
inline constexpr char kGameProjectPath[] = "sound/vantor.vev";
// Banks are opened under this path (the middleware's media path).
inline constexpr char kSoundMediaPath[] = "sound/";

// Category set to full volume once at start-up; the two user settings' and
// the two fades' categories below it.
inline constexpr char kStartupCategory[] = "game";
inline constexpr char kVolumeCategoryA1[] = "game/music";
inline constexpr char kVolumeCategoryB1[] = "game/effects";
inline constexpr char kVolumeCategoryB2[] = "game/interface";
inline constexpr char kFadeCategoryA[] = "game/music/level";
inline constexpr char kFadeCategoryB[] = "game/effects/level";

// Groups of the one-shot sounds by id range, and the background tracks.
inline constexpr char kSoundGroupA[] = "sfx_a";
inline constexpr char kSoundGroupB[] = "sfx_b";
inline constexpr char kSoundGroupC[] = "sfx_c";
inline constexpr char kTrackGroup[] = "tracks";
inline constexpr char kTrackFallbackGroup[] = "tracks_default";
inline constexpr char kStartupTrack[] = "track_menu";
inline constexpr char kDefaultTrack[] = "track_play";

// Parameters of the track events: the level, the second fed value and the
// three cue values.
inline constexpr char kTrackLevelParameter[] = "level";
inline constexpr char kTrackValueParameter[] = "intensity";
inline constexpr char kTrackCueParameters[3][8] = {"cue_a", "cue_b", "cue_c"};

// The group of a sound id (ids outside 0..199 fall in group C).
const char* sound_group_for_id(int32_t id);
// The event name of a sound id; null outside 0..199.
const char* sound_event_name(int32_t id);

}  // namespace vantor
