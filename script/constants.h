// Texts and numbers of the script host and its libraries: the names scripts
// see, the script file paths, and the tunables of the spawn bindings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <numbers>

namespace vantor::script_constants {

// Lua: garbage-collector pause and step multiplier.
constexpr int kGcPause = 120;
constexpr int kGcStepMultiplier = 200;

// The limits of a play's scripts. Each run the game starts (a resume of a
// script thread, a protected call) may take this many Lua instructions;
// past them the run is stopped with a script error. The count is looked at
// every slice.
constexpr uint64_t kRunInstructionBudget = 2'000'000;
constexpr const char kRanTooLong[] = "ran too long";
// A run may also take this long on the host's clock (nanoseconds), looked
// at by the count hook and by the allocator every so many calls: a run
// whose instructions or allocations cost much ends within a fraction of a
// second. Far above what any of the sample's scripts takes on the slowest
// build tested.
constexpr uint64_t kRunTimeBound = 400'000'000;
constexpr uint32_t kClockEveryAllocations = 64;
// The count hook's slice: a run starts looking every kFirstSlice
// instructions; a slice quicker than kSliceQuick doubles (up to
// kBudgetSlice), one slower than kSliceSlow halves (nanoseconds).
constexpr int kBudgetSlice = 10'000;
constexpr int kFirstSlice = 100;
constexpr uint64_t kSliceQuick = 100'000;
constexpr uint64_t kSliceSlow = 400'000;
// The work of one library call in C (a pattern match's steps, a sort's
// comparisons) is counted into the run's budget every so many steps; a
// matcher's step costs about an eighth of an instruction.
constexpr uint32_t kChargeEvery = 4096;
constexpr uint32_t kMatchStepsPerInstruction = 8;
// A pattern's captures and how deep its items may nest before the match
// is refused as too complex (the C stack is the title's).
constexpr int kPatternCaptures = 32;
constexpr int kPatternDepth = 200;

// One play step's resumes of all its script threads together may take this
// long (nanoseconds, a small share of the 16.67 ms frame); a thread due once
// the step has spent it waits for the next step. A thread whose resume takes
// more than the whole of it in this many of its resumes running is ended,
// unless it rested (was not due) for kOverBudgetRestSteps steps between
// them: a thread that sleeps between heavy moments is no runaway.
constexpr uint64_t kStepScriptBudget = 4'000'000;
constexpr int32_t kOverBudgetResumes = 3;
constexpr int32_t kOverBudgetRestSteps = 10;
constexpr const char kMainChunkName[] = "the main chunk";
// The most memory a play's Lua state may hold while its scripts run; an
// allocation past it fails as Lua's out-of-memory error.
constexpr size_t kStateMemoryCeiling = size_t(64) << 20;

// The host's address is published under this global (and looked up under it).
constexpr const char kHostGlobal[] = "__vantor_host";

// Script files: the 8-character folder prefix (with the separator the
// preload builds, so runs hit preloaded files), the extension, the chunk
// name of a run and the working buffer of the path rule.
constexpr const char kScriptPrefix[] = "scripts\\";
static_assert(sizeof(kScriptPrefix) - 1 == 8);
constexpr const char kScriptExtension[] = "lua";
constexpr const char kChunkNameFormat[] = "@%s";
constexpr size_t kPathBufferSize = 256;
// Files past this size are not read: a script is read whole, and one this
// large is no script of the game's.
constexpr uint64_t kScriptFileLimit = 16u << 20;
// A precompiled chunk starts with this byte; such chunks are refused.
constexpr char kBinaryChunkSignature = '\x1B';
constexpr const char kBinaryChunkMessage[] = "%s: precompiled chunks are not accepted";

// Thread names and the chunk name of a text started on a thread.
constexpr const char kLoaderThreadName[] = "file_loader";
constexpr const char kTextChunkName[] = "=script_text";

// The play's entry function and the method every listener is told at play begin.
constexpr const char kEntryFunction[] = "play_main";
constexpr const char kListenerBeginMethod[] = "on_play_begin";

// The wait commands a script thread yields.
constexpr int32_t kWaitCommandSleep = 2;
constexpr int32_t kWaitCommandWait = 3;

// Globals of the thread library.
constexpr const char kWaitFunction[] = "wait";
constexpr const char kThreadStartFunction[] = "thread_start";
constexpr const char kThreadHoldFunction[] = "thread_hold";
constexpr const char kThreadUnholdFunction[] = "thread_unhold";
constexpr const char kThreadEndFunction[] = "thread_end";
constexpr const char kThreadSetNameFunction[] = "thread_set_name";
constexpr const char kRunFileFunction[] = "run_file";
constexpr const char kDumpStackFunction[] = "dump_stack";
constexpr const char kDumpHostStackFunction[] = "dump_host_stack";
// The name of a thread started on a function value, and what run_file
// answers for a path that is not text.
constexpr const char kFunctionThreadName[] = "function_thread";
constexpr int32_t kRunFileNotText = 0;
// Dotted paths of the signature calls ("table.field.function").
constexpr char kPathSeparator = '.';

// The two libraries.
constexpr const char kGameLibrary[] = "game";
constexpr const char kCameraLibrary[] = "camera";

// Spawn bindings: kind ids at or above this are ignored, script angles are
// degrees, and corners are 0 to 3.
constexpr int32_t kKindLimit = 52;
constexpr int32_t kCornerLimit = 4;
// One spawn call makes at most this many: a count of two billion would fill
// memory with entities before the call came back.
constexpr int32_t kSpawnCountLimit = 10000;
constexpr float kAngleFactor = std::numbers::pi_v<float> / 180.0f;

// The entity state the state count binding counts, and the constant a
// binding answers.
constexpr int32_t kCountedEntityState = 2;
constexpr int32_t kScriptConstant = 50;
// The lead sound: the leading team's first parameter above the threshold
// plays the strong sound, else the weak one.
constexpr float kLeadThreshold = 0.5f;
constexpr int32_t kLeadSoundStrong = 138;
constexpr int32_t kLeadSoundWeak = 139;

// The awards: the sound every award plays, and how often each call counts
// its statistic.
constexpr int32_t kAwardCommonSound = 128;
constexpr int kAwardCountRepeats = 4;
// The spawn pattern bindings: the kinds a pattern may spawn (below the
// limit) and the sound of the kind spawn.
constexpr int32_t kPatternKindLimit = 52;
constexpr int32_t kPatternSpawnSound = 165;
// The most notices (a script's messages among them) open at once for a
// script's message to be shown: each is many elements of the UI, whose
// update list past its capacity leaves every later element (the pause
// menu's among them) without its updates.
constexpr int32_t kOpenNoticesForMessages = 8;
// The message element bindings' messages.
constexpr const char kShowMessageCounted[] = "show_message_counted: the text must be a string and the time a number";
constexpr const char kShowMessage[] = "show_message: the text must be a string and the time a number";
constexpr const char kShowMessagePlain[] = "show_message_plain: the text must be a string and the time a number";
// The prop and view object bindings' messages.
constexpr const char kPropCreateName[] = "prop_create: the template name must be a string";
constexpr const char kPropPosition[] = "prop_position: the id, x, y and z must be numbers";
constexpr const char kPropAttachPosition[] = "prop_attach_position: the id, x, y and z must be numbers";
constexpr const char kPropScale[] = "prop_scale: the id, x, y and z must be numbers";
constexpr const char kPropRotation[] = "prop_rotation: the id and the three angles must be numbers";
constexpr const char kPropAttachRotation[] = "prop_attach_rotation: the id and the three angles must be numbers";
constexpr const char kPropFace[] = "prop_face: the prop's id and the entity's id must be numbers";
constexpr const char kPropAttach[] = "prop_attach: the prop's id and the entity's id must be numbers";
constexpr const char kPropMode[] = "prop_show, prop_blink and prop_hide: the id must be a number";
constexpr const char kPropLight[] = "prop_light: the id must be a number";
constexpr const char kPropDelete[] = "prop_delete: the id must be a number";
constexpr const char kViewCreateName[] = "view_create: the definition name must be a string";
constexpr const char kViewPoint1[] = "view_point_1: the id, x, y and z must be numbers";
constexpr const char kViewPoint2[] = "view_point_2: the id, x, y and z must be numbers";
constexpr const char kViewPoint3[] = "view_point_3: the id, x, y and z must be numbers";
constexpr const char kViewAngles1[] = "view_angles_1: the id and the three angles must be numbers";
constexpr const char kViewAngles2[] = "view_angles_2: the id and the three angles must be numbers";
constexpr const char kViewState[] = "view_state: the id must be a number";
constexpr const char kViewShow[] = "view_show: the id must be a number and the switch a boolean";

// The bonus time: the most time left it can make, how long its message
// shows, and how far a posted spawn keeps from the players.
constexpr float kBonusTimeCap = 30.0f;
constexpr float kBonusMessageTime = 2.0f;
constexpr float kSpawnEventClearance = 60.0f;

// The message of a binding whose game call failed inside the game.
constexpr const char kGameCallFailed[] = "the game could not carry out the call";

// The scripted entities' bindings: their messages.
constexpr const char kScriptedCreateError[] = "scripted_create: argument 4 must be the entity's table";
constexpr const char kScriptedAnchorError[] = "scripted_create_at_anchor: argument 1 must be the entity's table";
constexpr const char kScriptedViewError[] = "scripted_view: the view object's id must be a number";
constexpr const char kScriptedVectorError[] = "scripted_set_vector: x, y and z must be numbers";
constexpr const char kScriptDrivenCreateError[] = "script_entity_create: argument 4 must be the entity's table";
constexpr const char kCaptureCircleSpawnError[] = "spawn_circle_at: x, y and z must be numbers";

// Messages of the load wrappers.
constexpr const char kBinaryTextMessage[] = "precompiled chunks are not accepted";

// The log's words for a script that failed, and for a play without its file.
constexpr const char kErrorKindLoad[] = "load";
constexpr const char kErrorKindRun[] = "run";
constexpr const char kErrorKindMemory[] = "out of memory";
constexpr const char kErrorKindHandler[] = "error handler";
constexpr const char kErrorUnnamedScript[] = "(unnamed)";
constexpr const char kErrorObjectPrefix[] = "(error object is a ";
constexpr const char kErrorObjectSuffix[] = " value)";
// A logged error message longer than this keeps its start and its end (a
// traceback, or the places an error gathered through nested calls).
constexpr size_t kLoggedMessageLimit = 480;
constexpr size_t kLoggedMessageHead = 160;
constexpr const char kLoggedMessageCut[] = " ... ";

// The play's settings table: its keys. The rule flags pick the round's rule
// kind; each rule has its own parameter keys.
constexpr const char kSettingInt1[] = "setting_int_1";
constexpr const char kSettingTallyTotal[] = "tally_total";
constexpr const char kSettingInt3[] = "setting_int_3";
constexpr const char kSettingParticipantParamsOff[] = "participant_params_off";
// A plain rule kind, 0 to 7, for the kinds no rule flag selects; the flags
// and the team count read after it override it.
constexpr const char kRuleKind[] = "rule_kind";
constexpr int32_t kRuleKindCount = 8;
// The shots each participant has in the limited-shots kind (5).
constexpr const char kRuleShotLimit[] = "shot_limit";
constexpr const char kRuleTimed[] = "timed_rule";
constexpr const char kRuleTimedTime[] = "timed_rule_seconds";
constexpr const char kRuleTimedCount[] = "timed_rule_count";
constexpr const char kRuleObjective[] = "objective_rule";
constexpr const char kRuleObjectiveTime[] = "objective_rule_seconds";
constexpr const char kRuleObjectiveCount[] = "objective_rule_count";
constexpr const char kRuleCount[] = "count_rule";
constexpr const char kRuleCountTarget[] = "count_rule_target";
constexpr const char kRuleBest[] = "best_rule";
constexpr const char kRuleBestTarget[] = "best_rule_target";
constexpr const char kRuleTeamCount[] = "team_rule_count";
constexpr const char kRuleTeamTime[] = "team_rule_seconds";
constexpr const char kRuleTeamOvertime[] = "team_rule_overtime";
constexpr const char kSettingFlag3[] = "setting_flag_3";
constexpr const char kSettingFlag4[] = "setting_flag_4";
constexpr const char kSettingBit0[] = "setting_bit_0";
constexpr const char kSettingBit1[] = "setting_bit_1";
constexpr const char kSettingFlag1[] = "setting_flag_1";
constexpr const char kSettingFlag2[] = "setting_flag_2";
constexpr const char kSettingFlag5[] = "setting_flag_5";
constexpr const char kSettingFlag6[] = "setting_flag_6";
constexpr const char kSettingFlag7[] = "setting_flag_7";
constexpr const char kSettingInt4[] = "setting_int_4";
constexpr const char kSettingInt5[] = "setting_int_5";
constexpr const char kSettingInt6[] = "setting_int_6";
constexpr const char kSettingFloat[] = "setting_float";
constexpr const char kSettingCompanion[] = "companion";
constexpr const char kSettingCompanionContact[] = "companion_contact";
constexpr const char kSettingCompanionVariant[] = "companion_variant";
constexpr const char kSettingCompanionLevel[] = "companion_level";
constexpr const char kSettingCompanionOption[] = "companion_option";
// The rule entry mode when the play does not come from the several-users flow.
constexpr int32_t kRuleEntryModeDefault = 2;
constexpr uint32_t kFlowLocalUsers = 6;

}  // namespace vantor::script_constants
