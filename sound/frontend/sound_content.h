// The sound front end's fixed values and the texts of the game's sound
// content: where the event project and its banks lie, the categories the
// layer sets, the group and event of each sound id, and the worker's pacing.
// The sample data's project (tools/) is written from the same texts.
#pragma once

#include <cstdint>

namespace vantor {

constexpr int32_t kSoundIdCount = 200;

// The game's own event project, opened through the platform's file search.
inline constexpr char kGameProjectPath[] = "sound/vantor.vev";
// Banks are opened under this path (the middleware's media path).
inline constexpr char kSoundMediaPath[] = "sound/";

// Category set to full volume once at start-up; the two user settings' and
// the two fades' categories below it. A setting and its fade name the same
// category: the fade carries the setting, so one nested below the other
// would hear the setting twice after a pause.
inline constexpr char kStartupCategory[] = "game";
inline constexpr char kVolumeCategoryA1[] = "game/music/level";
inline constexpr char kVolumeCategoryB1[] = "game/effects/level";
inline constexpr char kVolumeCategoryB2[] = "game/interface";
inline constexpr char kFadeCategoryA[] = "game/music/level";
inline constexpr char kFadeCategoryB[] = "game/effects/level";

// Groups of the one-shot sounds by id range, and the background tracks.
inline constexpr char kSoundGroupA[] = "sfx_a";
inline constexpr char kSoundGroupB[] = "sfx_b";
inline constexpr char kSoundGroupC[] = "sfx_c";
inline constexpr char kTrackGroup[] = "tracks";
inline constexpr char kTrackFallbackGroup[] = "tracks_default";
// The start-up and default tracks the sample data's parameter block names,
// and the ones the layer plays while no game names any.
inline constexpr char kStartupTrack[] = "track_menu";
inline constexpr char kDefaultTrack[] = "track_play";
// A track start naming this asks for the default track.
inline constexpr char kDefaultTrackMarker[] = "default";

// Parameters of the track events: the level, the second fed value and the
// three cue values.
inline constexpr char kTrackLevelParameter[] = "level";
inline constexpr char kTrackValueParameter[] = "intensity";
inline constexpr char kTrackCueParameters[3][8] = {"cue_a", "cue_b", "cue_c"};

// The sound the pause screen plays while play is suspended.
inline constexpr char kPauseScreenGroup[] = "tracks";
inline constexpr char kPauseScreenEvent[] = "pause_screen";

// Suspending pauses one category; resuming unpauses one, sets one at once
// and fades one back to full volume.
inline constexpr char kSuspendCategory[] = "game";
inline constexpr char kResumeCategory[] = "game";
inline constexpr char kResumeSetCategory[] = "game";
inline constexpr char kResumeFadeCategory[] = "game";

// Ids the front end plays itself: the track's two cue sounds and the play loop.
constexpr int32_t kSoundTrackCueBoth = 167;
constexpr int32_t kSoundTrackCueOne = 168;
constexpr int32_t kSoundPlayLoop = 184;

// ----- the layer and its worker

inline constexpr char kSoundLayerThreadName[] = "Sound Layer";
constexpr uint32_t kSoundLayerStackSize = 65536;
// Hardware thread 5, priority unchanged.
constexpr uint32_t kSoundWorkerCodeWord = 5;
// The middleware's own pool when the layer does not route it to the heap.
constexpr uint32_t kSoundMemoryPoolSize = 11010048;
constexpr int32_t kSoundChannelCount = 128;
constexpr uint32_t kSoundInitFlags = 128;
constexpr uint32_t kSoundEventFlags = 0;
constexpr int32_t kSoundOutputMode = 5;
constexpr uint32_t kSoundDriverWord = 6;
constexpr int32_t kSoundGlobalSetting = 2;

// The start-up's wait for the worker: naps of 20 ms, at most 1,001 of them
// over the program's life.
constexpr uint32_t kStartWaitMs = 20;
constexpr uint32_t kStartWaitLimit = 1000;

// Each command buffer starts at, and grows by, this many bytes.
constexpr uint64_t kCommandBlockSize = 10240;

// The worker's fixed step in the unit of its timer (milliseconds), the step
// the dispatcher advances fades by (seconds), the accumulator's start and
// the factor from the timer's unit to the sleep's microseconds.
constexpr double kStepLength = 1000.0 / 60.0;
constexpr float kStepDt = 1.0f / 60.0f;
constexpr double kAccumulatorStart = 0.0;
constexpr double kWaitScale = 1000.0;
constexpr uint32_t kMaxStepsPerWake = 5;

constexpr int32_t kMaxListeners = 4;

// ----- levels and fades of the game-facing operations

// How much the players' overlap lowers the track level.
constexpr float kOverlapFactor = 0.5f;
// Recovery of the track level per second of frame time.
constexpr float kTrackLevelRate = 0.25f;
// The track's cue value when the cue latch is not armed.
constexpr float kTrackCueDefault = 0.0f;
// Volume scale of the two fade categories while play is suspended, and the
// rate they fade at.
constexpr float kPausedVolumeScale = 0.3f;
constexpr float kPauseFadeRate = 2.0f;
// Fade time of the pause-screen sound.
constexpr float kPauseSoundFadeTime = 0.5f;
// Volume the resume sets at once before fading back.
constexpr float kResumeVolume = 0.0f;
// The user's two volume settings before any is applied.
constexpr float kVolumeSettingStart = 1.0f;
// The play session's mode word in which the track's cue acts.
constexpr uint32_t kTrackCueMode = 17;
// An instance's fade-out: its rate is this over the fade time, so a fade
// from full scale takes the time given.
constexpr float kFadeOutConstant = -1.0f;
// The spectrum: what normalising gives the largest value, and the factor of
// the logarithmic scale (decibels of an amplitude).
constexpr float kSpectrumFullScale = 1.0f;
constexpr float kSpectrumLogFactor = 20.0f;

// The group of a sound id (ids outside 0..199 fall in group C).
const char* sound_group_for_id(int32_t id);
// The event name of a sound id; null outside 0..199.
const char* sound_event_name(int32_t id);
// Steps before the id may play again: 1 for the quick sounds, else 8.
int32_t sound_repeat_interval(int32_t id);

}  // namespace vantor
