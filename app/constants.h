#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor::host {

inline constexpr const char kAppName[] = "vantor";
inline constexpr const char kConfigExtension[] = ".toml";
inline constexpr const char kCacheFolder[] = "cache";
inline constexpr const char kLogsFolder[] = "logs";
inline constexpr const char kEntryModulePath[] = "game:\\default.xex";
inline constexpr const char kGamePrefix[] = "game:\\";
inline constexpr const char kDiscPrefix[] = "d:\\";
inline constexpr const char kGpuPluginApi[] = "any";
inline constexpr const char kFullscreenFlag[] = "fullscreen";
inline constexpr const char kBuildStamp[] = "[kilnworks-0.1.0-r1-Release]";

inline constexpr uint32_t kWindowWidth = 1280;
inline constexpr uint32_t kWindowHeight = 720;
inline constexpr std::size_t kOverlayZOrder = 64;
inline constexpr std::size_t kLogCaptureLines = 2048;

inline constexpr int kExitFailure = 1;
inline constexpr int kExitWindowClosed = 0;
// Heap arenas the allocator may make: each reserves 64 MiB of address
// space, and its default of eight per core took gigabytes.
inline constexpr int kHeapArenas = 4;
// Address space the title's start-up and play take beyond the runtime's own
// reservations (the GPU window, thread stacks, the GL driver's compiles;
// about 600 MiB at the most on the GL plug-in): the driver does not check
// its allocations, so the room is looked for before the title starts.
inline constexpr uint64_t kTitleAddressRoom = 1ull << 30;
// How long a closed window waits for the title's main to return before the
// process ends without it.
inline constexpr int kCloseGraceSeconds = 15;

// Key bindings of the overlays.
inline constexpr const char kBindDebugOverlay[] = "bind_debug_overlay";
inline constexpr const char kBindConsole[] = "bind_console";
inline constexpr const char kBindSettings[] = "bind_settings";
inline constexpr const char kBindAchievements[] = "bind_achievements";
inline constexpr const char kKeyDebugOverlay[] = "F3";
inline constexpr const char kKeyConsole[] = "Backtick";
inline constexpr const char kKeySettings[] = "F4";
inline constexpr const char kKeyAchievements[] = "F7";
inline constexpr const char kDescDebugOverlay[] = "Toggle debug overlay";
inline constexpr const char kDescConsole[] = "Toggle console overlay";
inline constexpr const char kDescSettings[] = "Toggle settings overlay";
inline constexpr const char kDescAchievements[] = "Toggle achievements overlay";

// Start-up failures (category "core", error level).
inline constexpr const char kTextGpuPluginFailed[] = "Failed to load GPU plugin '{}'. See log for details.";
inline constexpr const char kTextPresentationFailed[] = "Graphics presentation setup failed: {:08X}";
inline constexpr const char kTextWindowFailed[] = "Failed to create window";
inline constexpr const char kTextConfigValuesRejected[] = "Flag values in {} were rejected; those flags keep their previous values";
inline constexpr const char kTextNoGameRoot[] = "--game_data_root was not provided.";
inline constexpr const char kTextGameRootMissing[] = "--game_data_root does not exist: {}";
inline constexpr const char kTextRuntimeSetupFailed[] = "Runtime setup failed: {:08X}";
inline constexpr const char kTextEntryNotFound[] = "Entrypoint XEX not found: {}";
inline constexpr const char kTextXexLoadFailed[] = "Failed to load XEX ({}): {:08X}";
inline constexpr const char kTextCrtHeapFailed[] = "Failed to initialize kilncrt heap";
inline constexpr const char kTextLaunchFailed[] = "Failed to launch module";
inline constexpr const char kTextAddressSpaceShort[] =
    "Too little address space is left to run the title: {} MiB more could not be reserved";
// A second launch while the first one's watcher still runs.
inline constexpr const char kTextAlreadyLaunched[] = "Module already launched; second launch refused";
// Launch and shutdown notices (category "core", info level).
inline constexpr const char kTextShaderStorage[] = "Initializing shader storage for title {:08X}...";
inline constexpr const char kTextExecutionComplete[] = "Execution complete";
inline constexpr const char kTextWindowClosing[] = "Window closing, shutting down...";
inline constexpr const char kTextTitleEnding[] = "Title terminated; waiting for its main to return.";
inline constexpr const char kTextTitleHeld[] = "Title terminated; hard-exiting process.";
inline constexpr const char kTextTitleHung[] =
    "The title did not end within {:g} seconds of the window closing; hard-exiting process.";
// No thread could be started (the process is at its thread or address-space
// limit): error level.
inline constexpr const char kTextCloseCannotWait[] =
    "The close cannot wait for the title: no thread could be started ({}); hard-exiting process.";
inline constexpr const char kTextTitleThreadFailed[] =
    "The title's main thread could not be started; start-up stops";
// An allocation or a thread start that nothing took (error level).
inline constexpr const char kTextOutOfMemory[] = "Out of memory ({}); ending the process.";
inline constexpr const char kTextNoThread[] = "No thread could be started ({}); ending the process.";
inline constexpr const char kTextWatcherFailed[] =
    "No thread could be started to wait for the title ({}); ending the process.";

// Status codes at or above this are failures.
inline constexpr uint32_t kStatusFailureFloor = 0x40000000;

}  // namespace vantor::host
