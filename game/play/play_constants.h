// Read-only values of the play state and the small game services: delays,
// thresholds, curve factors and the texts shown for results and picks.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor::play_constants {

// Shortest end countdowns (seconds): while no overlay stage is up, and while one is.
inline constexpr float kEndDelayPlain = 2.0f;
inline constexpr float kEndDelayOverlay = 3.0f;

// Local players, sign-in slots and the highest user index a slot word may hold.
inline constexpr int32_t kLocalPlayers = 4;
inline constexpr int32_t kUserIndexLimit = 5;
// The front-end action of the pause screen.
inline constexpr int32_t kActionPauseScreen = 60;

// Play-state reset values the title keeps in its data.
inline constexpr float kTuningValue = 1.0f;
inline constexpr float kRecordFloatG = 1.0f;
inline constexpr float kEntryFloatA = 1.0f;
inline constexpr float kEntryFloatB = 1.0f;
inline constexpr float kEntryFloatD = 1.0f;

// The game camera's focus event: on, and the distance it shrinks to before
// it grows again.
inline constexpr uint8_t kFocusCameraOn = 1;
inline constexpr float kFocusDistanceFloor = 80.0f;

inline constexpr int32_t kTallyKinds = 82;
inline constexpr int32_t kTallyArrays = 5;
inline constexpr int32_t kRecordCounters = 52;

// Score tables.
inline constexpr int kScoreEntries = 10;
inline constexpr int kScoreHistory = 8;
inline constexpr int kScoreTextSize = 72;
inline constexpr int kScoreShortText = 15;
inline constexpr const char* kScoreDefaultText = "---";

// Dead zone of the front-end analog values: threshold T, low limit L, results A and B.
inline constexpr float kDeadZone = 0.25f;
inline constexpr float kDeadZoneLow = -1.0f;
inline constexpr float kDeadZoneLowResult = -1.0f;
inline constexpr float kDeadZoneHighResult = 1.0f;

// Press thresholds of the front-end input snapshot.
inline constexpr float kPressThreshold = 0.5f;
inline constexpr float kNegativePressThreshold = 0.5f;

// Small services reached through operation tables.
inline constexpr int32_t kFixedCount = 400;
inline constexpr const char* kFixedText = "VANTOR";

// The reciprocal scale's factors A and B.
inline constexpr float kReciprocalA = 1.0f;
inline constexpr float kReciprocalB = 1.0f;

// Game-flow constant: the end reason whose results are recorded.
inline constexpr int32_t kReasonGameOver = 2;

// The play field: the field scale (the mesh spacing handed to the shape
// factory) and the definition built when the field's name finds none.
inline constexpr float kFieldScale = 4.0f;
inline constexpr const char* kDefaultFieldName = "default";
inline constexpr float kDefaultFieldHalfWidth = 48.0f;
inline constexpr float kDefaultFieldHalfHeight = 32.0f;

// The play session: the default award thresholds, the lowest whole seconds
// left shown at first, and the texts its shared object and team events are
// registered under.
inline constexpr uint32_t kThresholdTop = 1000000;
inline constexpr uint32_t kThresholdMiddle = 500000;
inline constexpr uint32_t kThresholdLow = 250000;
inline constexpr int32_t kSecondsLeftShown = 11;
inline constexpr const char* kSessionObjectName = "play_session";
inline constexpr const char* kObjectiveEventName = "team_objective";
inline constexpr const char* kTeamHitEventName = "team_hit";
inline constexpr const char* kTeamStageEventName = "team_stage";
inline constexpr const char* kObjectiveEventText = "objective of a team done";
inline constexpr const char* kTeamHitEventText = "a team was hit";
inline constexpr const char* kTeamStageEventText = "a team reached a stage";
inline constexpr const char* kSpawnEventName = "script_spawn";
inline constexpr const char* kSpawnEventText = "a script spawned an entity";

// Teams and stages of a team match.
inline constexpr int32_t kTeams = 2;
inline constexpr int32_t kTeamStages = 10;
inline constexpr int32_t kSessionParticipants = 12;

// Team announcements: message texts, the value handed to the floating
// messages, and the countdown sounds (183 - stages left, ten at most).
inline constexpr int32_t kTextObjectiveOurs = 256;
inline constexpr int32_t kTextObjectiveTheirs = 257;
inline constexpr int32_t kTextStagesLeft = 419;
inline constexpr int32_t kTextOneStageLeft = 420;
inline constexpr float kAnnounceDuration = 3.0f;
inline constexpr int32_t kAnnounceWord = 4;
inline constexpr uint32_t kStageSoundBase = 183;
inline constexpr int32_t kStageSoundsFrom = 10;
// The formatted stage count: the text of 419 with its one number.
inline constexpr size_t kStageTextSize = 256;

// Sounds of play.
inline constexpr uint32_t kSoundRespawn = 5;
// A companion kind (or a play's companion setting) that asks for none.
inline constexpr int32_t kNoCompanionKind = -1;
inline constexpr uint32_t kSoundPause = 27;
inline constexpr uint32_t kSoundRoundEnd = 59;
// The join listener: its name (also its shared part's), the event its
// callback takes, the message's key text and name, and the script functions
// told of a participant made here or for another machine.
inline constexpr char kJoinListenerName[] = "ParticipantJoin";
inline constexpr char kJoinEventName[] = "participant.join";
inline constexpr char kJoinMessageKeyText[] = "participant.join";
inline constexpr char kJoinMessageName[] = "ParticipantJoin";
inline constexpr char kJoinScriptLocal[] = "OnParticipantJoined";
inline constexpr char kJoinScriptRemote[] = "OnRemoteParticipantJoined";
// The user slot of a participant whose sender is another machine.
inline constexpr int32_t kJoinRemoteFlag = -1;
inline constexpr uint32_t kSoundPlayClosed = 37;
inline constexpr uint32_t kSoundFieldCleared = 102;
inline constexpr uint32_t kSoundTierAnnounced = 189;

// Enter play: the intro panel's duration; the broadcast mode by flow id 2..6
// and for any other flow.
inline constexpr float kIntroDuration = 3.0f;
inline constexpr int32_t kBroadcastModes[5] = {5, 6, 3, 1, 2};
inline constexpr int32_t kBroadcastModeOther = 1;
inline constexpr uint32_t kSigninOnline = 3;
// The game object's variant word of a play that suspends itself on entry,
// and the flag byte that turns the hold-to-leave gesture on.
inline constexpr uint32_t kVariantSuspends = 2;
inline constexpr int kHoldToLeaveFlagByte = 4;

// Small play services: the script function a bonus event calls, the spawn
// distance of the kind-5 event, the member and event names of an applied
// option, and the rate value of a play without a count.
inline constexpr const char* kBonusFunction = "on_bonus";
inline constexpr float kKind5SpawnDistance = 30.0f;
inline constexpr const char* kOptionMemberName = "item_number";
inline constexpr const char* kOptionEventNames[6] = {"option_cleared", "option_one", "option_two",
                                                    "option_three", "option_four", "option_bonus"};
inline constexpr int32_t kOptionScriptChoices[6] = {-1, 1, 2, 3, 5, -1};
inline constexpr float kRateValueDefault = 1.0f;

// The per-step update: the meter decay, the sway option byte, the round end's
// success and failure script functions and the end effect value.
inline constexpr float kMeterDecay = 0.98f;
inline constexpr uint8_t kSwayOption = 0;
// The framing: its option byte; the three stage rates; the single view's
// centre factor, centre rate and zoom rate; the shared screen's centre
// factor and rate, view factor, axis margins and insets, fit bounds, far
// factor and default zoom limit.
inline constexpr uint8_t kFramingOption = 1;
inline constexpr float kFramingStageRates[3] = {0.2f, 0.15f, 0.1f};
inline constexpr float kFramingCentreFactor = 0.5f;
inline constexpr float kFramingCentreRate = 0.1f;
inline constexpr float kFramingZoomRate = 0.1f;
inline constexpr float kFramingSharedCentreFactor = 0.70710678f;
inline constexpr float kFramingSharedCentreRate = 0.1f;
inline constexpr float kFramingViewFactor = 2.0f;
inline constexpr float kFramingMarginX = 8.0f;
inline constexpr float kFramingMarginY = 6.0f;
inline constexpr float kFramingInsetX = 2.0f;
inline constexpr float kFramingInsetY = 2.0f;
inline constexpr float kFramingFitLower = 0.0f;
inline constexpr float kFramingFitUpper = 1.0f;
inline constexpr float kFramingFarFactor = 2.0f;
inline constexpr float kFramingZoomLimit = 2.5f;
// The sway: the rate the phases advance at, the first phase's factor, the
// turn, the envelope's knee, rise and fall, and the scale.
inline constexpr float kSwayRate = 1.0f;
inline constexpr float kSwayPhaseFactor = 1.7f;
inline constexpr float kSwayTurn = 6.2831853f;
inline constexpr float kSwayKnee = 0.2f;
inline constexpr float kSwayRise = 5.0f;
inline constexpr float kSwayFall = 1.25f;
inline constexpr float kSwayScale = 0.5f;
inline constexpr const char* kRoundFailedFunction = "on_round_failed";
inline constexpr const char* kRoundWonFunction = "on_round_won";
inline constexpr float kEndEffectValue = 1.0f;
// The online round's end countdown, and the overtime message: its text and
// the floating message's start and value.
inline constexpr float kOnlineEndCountdown = 3.0f;
// The activity level: the weight of a type-13 entity, the cap of the total
// and the scale.
inline constexpr float kActivityType13Weight = 0.25f;
inline constexpr float kActivityCap = 100.0f;
inline constexpr float kActivityScale = 0.01f;
// The appear burst: rounds, requests of each colour per round, their radii
// and the two colour components.
inline constexpr int kBurstRounds = 40;
inline constexpr int kBurstRequestsA = 64;
inline constexpr int kBurstRequestsB = 8;
inline constexpr float kBurstRadiusA = 6.0f;
inline constexpr float kBurstRadiusB = 3.0f;
inline constexpr float kBurstColourY = 1.0f;
inline constexpr float kBurstColourZ = 0.3f;
inline constexpr int32_t kOvertimeText = 533;
inline constexpr float kOvertimeMessageStart = 0.0f;
inline constexpr float kOvertimeMessageValue = 1.0f;

// The data type of a played item's record.
inline constexpr const char* kPlayItemTypeName = "PlayItem";
inline constexpr const char* kLevelGroupTypeName = "LevelGroup";
inline constexpr const char* kItemDefinitionTypeName = "ItemDefinition";

// The default play-field definition's two read-only floats.
inline constexpr float kDefaultFieldValueA = 1.0f;
inline constexpr float kDefaultFieldValueB = 1.0f;

// A team match: the state word of a session member in the game, the kinds
// the match counters count (0 to 18), and the note of a title whose data
// has no rank-points table.
inline constexpr uint32_t kMatchMemberInGame = 2;
inline constexpr int32_t kMatchCounterKinds = 19;
inline constexpr const char* kRankPointsMissingLog = "team match: the data has no rank-points table; no points given";
// The name behind the state component type's key.
inline constexpr const char* kStateComponentName = "StateComponent";

// The pad's rumble when a local player's participant is defeated: the two
// motors' levels (0 to 1) and how long it runs.
inline constexpr float kDefeatRumbleLeft = 0.8f;
inline constexpr float kDefeatRumbleRight = 0.5f;
inline constexpr float kDefeatRumbleSeconds = 0.4f;

}  // namespace vantor::play_constants
