// Values of the player records that the game's data leaves to us.
#pragma once

#include <cstdint>

namespace vantor::record_const {

// Message texts of the save notices and their styles.
inline constexpr int kSaveNoticeText = 183;
inline constexpr int kLoadNoticeText = 184;
inline constexpr int kSaveNoticeStyle = 2;
inline constexpr int kLoadNoticeStyle = 1;

// Load result when a read image fails its checks, or the platform found the
// stored record damaged.
inline constexpr int32_t kLoadRejected = 3;
// Load result of a platform that found nothing stored for the slot.
inline constexpr int32_t kLoadNothingStored = 2;
// Result of a transfer the platform would not start.
inline constexpr int32_t kTransferRefused = 1;
// Result of a load or post that could not wait for the scheduler any longer.
inline constexpr int32_t kSchedulerBusy = 170;
// How long a load or post waits for the scheduler to become idle.
inline constexpr int kIdleWaitMs = 5000;

// The title's read-only record switch: when set, scores are not recorded in
// the record catalogue.
inline constexpr bool kReadOnlyRecords = false;

// Everything-unlocked values.
inline constexpr int32_t kUnlockAllCredits = 10000;
// A new record's reached level of each progress table: the play-together
// grid's table (1) opens its first three items from the start, the modes
// only that grid offers (the team match and the capture) beside the first.
// Its grid still opens on the first: a table that opens more than its
// first item starts with the first as the one last chosen.
inline constexpr uint32_t kNewRecordReachedLevels[10] = {0, 2, 0, 0, 0, 0, 0, 0, 0, 0};
inline constexpr uint32_t kUnlockAllTokens = 1000;
inline constexpr uint64_t kChargeRefillDelaySeconds = 30;
inline constexpr uint64_t kOneDaySeconds = 86400;

// Texts of the reports sent by purchases and the level commit.
inline constexpr const char* kPurchaseText = "PURCHASE";
inline constexpr const char* kPurchaseItemText = "ITEM";
inline constexpr const char* kPurchaseOfferText = "OFFER";
inline constexpr const char* kCreditsEventName = "CREDITS_EARNED";
inline constexpr const char* kCreditsEventTextA = "LEVEL";
inline constexpr const char* kCreditsEventTextB = "RESULT";
// Category texts of the profile and upgrade events A..E.
inline constexpr const char* kEventAnnounced = "PROFILE_ANNOUNCED";
inline constexpr const char* kEventCompleted = "PROFILE_COMPLETED";
inline constexpr const char* kEventUpgradeDone = "UPGRADE_DONE";
inline constexpr const char* kEventUpgradeAnnounced = "UPGRADE_ANNOUNCED";
inline constexpr const char* kEventLevelRise = "PROFILE_LEVEL";

// Member names of the progress documents (only their lengths are fixed).
inline constexpr const char* kDocPlayer = "player__";           // 8
inline constexpr const char* kDocEntries = "progress_entries";  // 16
inline constexpr const char* kDocEncoded = "encoded_data";      // 12
inline constexpr const char* kDocDataLength = "encoded_data_len";  // 16
inline constexpr const char* kDocTable = "table_id__";          // 10
inline constexpr const char* kDocIndex = "entry_idx_";          // 10
inline constexpr const char* kDocScore = "score_val";           // 9
inline constexpr const char* kDocExtra = "extra_val";           // 9

// The two fixed floats handed out as callbacks.
inline constexpr float kConstFloatA = 1.0f;
inline constexpr float kConstFloatB = 0.5f;

// Largest progress upload text the online services take.
inline constexpr size_t kUploadTextLimit = 16378;

}  // namespace vantor::record_const
