// Runtime flags: one registry for the runtime's own flags and those a host
// adds, filled from the command line, the environment and a TOML file.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kiln::cvar {

// Type codes of the registry.
enum class FlagType : uint32_t {
  kBool = 0,
  kInt32 = 1,
  kUint32 = 2,
  kInt64 = 3,
  kUint64 = 4,
  kDouble = 5,
  kString = 6,
};

// Lifecycle codes: 0 is read once at start-up, 1 may change while running.
enum : uint32_t {
  kLifecycleStartup = 0,
  kLifecycleLive = 1,
};

struct FlagEntry {
  std::string name;
  FlagType type = FlagType::kString;
  std::string group;
  std::string help;
  // Stores a value given as text; false when the text does not fit the type.
  std::function<bool(const std::string&)> setter;
  // For a flag whose setter refuses more than its type does (a range, a
  // format): the setter's check alone, storing nothing, so a value a higher
  // source keeps out is still refused where it was given. Empty: the type's
  // check is the whole check.
  std::function<bool(const std::string&)> validator;
  // A boolean flag that reads every text: true for "1", "yes" and "true",
  // false for any other, and never refuses one.
  bool reads_any_text = false;
  std::function<std::string()> getter;
  // Called after a value was applied; the host leaves it doing nothing.
  std::function<void()> on_applied;
  uint32_t lifecycle = kLifecycleLive;
  std::string default_value;
};

struct RegisterResult {
  bool success = false;
  std::string error;
};

// Where a value came from; a value never overrides one from a higher source.
enum class Source : uint8_t {
  kDefault = 0,
  kConfigFile = 1,
  kEnvironment = 2,
  kCommandLine = 3,
  kRuntime = 4,  // settings edited while running always apply
};

struct SetResult {
  bool applied = false;  // the value is now in effect
  std::string error;     // set when the flag is unknown or the text invalid
};

// Safe to call during static initialisation.
RegisterResult RegisterFlag(FlagEntry entry);
void UnregisterFlag(const std::string& name);
bool IsRegistered(const std::string& name);

// Keeps a registered flag's name; unregisters it when destroyed, so statics
// unregister in reverse order of registration at exit.
class FlagRegistrar {
 public:
  explicit FlagRegistrar(FlagEntry entry);
  ~FlagRegistrar();
  FlagRegistrar(const FlagRegistrar&) = delete;
  FlagRegistrar& operator=(const FlagRegistrar&) = delete;

  bool registered() const { return !name_.empty(); }
  const std::string& name() const { return name_; }
  // Runs op on the registered entry; false when nothing is registered.
  bool apply_(const std::function<void(FlagEntry&)>& op);

 private:
  std::string name_;
};

// Parses --name=value, --name value and, for booleans, a bare --name.
// "--" ends the flags. Returns the other arguments, never the program path.
// Unknown flags and bad values are reported (Diagnostics) and skipped; bad
// values are counted as rejected too (RejectedValueCount).
std::vector<std::string> Init(int argc, const char* const* argv);
// Applies KILN_<NAME> variables; never overrides the command line. A value
// the command line keeps out is still checked against its flag's type (and
// its validator) and reported when it does not fit, without being counted
// as rejected.
void ApplyEnvironment();
// Reads flags from a TOML file; never overrides the environment or the
// command line, though a value they keep out is still checked against its
// flag's type (and its validator) and rejected when it does not fit. False on a missing,
// oversized or malformed file.
bool LoadConfig(const std::filesystem::path& path);
// The same for TOML text already in memory; `origin` names it in messages.
bool LoadConfigText(const std::string& text, const std::string& origin);

SetResult SetFlag(const std::string& name, const std::string& value,
                  Source source = Source::kRuntime);
std::optional<std::string> GetFlag(const std::string& name);
std::optional<FlagEntry> GetEntry(const std::string& name);
std::vector<FlagEntry> ListFlags();
std::optional<Source> GetSource(const std::string& name);

using ChangeCallback = std::function<void(const std::string& name, const std::string& value)>;
// Called after every change of the flag's value, on the changing thread.
void RegisterChangeCallback(const std::string& name, ChangeCallback callback);

// Values given for known flags on the command line, in the environment or in
// a config file that were not taken (wrong type, text the flag does not
// read, or no value at all), since start or the last ResetForTesting. Each
// was reported. A host stops its start-up on them rather than run otherwise
// than asked.
uint32_t RejectedValueCount();

// Warnings and errors of the parsers, oldest first, since the last take.
// They go to standard error at once; the log file takes them when it opens.
std::vector<std::string> TakeDiagnostics();

// Restores every runtime flag to its default and forgets value sources,
// change callbacks and rejected values (tests).
void ResetForTesting();

// The words a boolean flag takes: "1", "yes" and "true" for true, "0", "no"
// and "false" for false; nothing for any other text (case counts).
std::optional<bool> ParseBoolWord(const std::string& text);
// Reads a boolean flag's own text (as its getter gives it): true only for
// "1", "yes" and "true".
bool ParseBool(const std::string& text);
// The entry of a flag kept in an atomic: its setter takes the words of
// ParseBoolWord and rejects any other text, keeping the value; shown as
// "true" or "false", its default the value the atomic holds now.
FlagEntry BoolFlag(const char* name, const char* group, const char* help, std::atomic<bool>* value,
                   uint32_t lifecycle = kLifecycleLive);
// The same for a flag that reads every text as ParseBool does (reads_any_text):
// its setter stores true for exactly "1", "yes" and "true", false for any
// other text, and always reports success.
FlagEntry AnyTextBoolFlag(const char* name, const char* group, const char* help, std::atomic<bool>* value,
                          uint32_t lifecycle = kLifecycleLive);

// Runtime flags.
std::string game_data_root();
std::string user_data_root();
std::string update_data_root();
std::string cache_root();
std::string metadata_root();
std::string log_file();
std::string log_level();
bool log_verbose();
bool fullscreen();
bool show_debug_overlay();
bool present_pacing();
int32_t kilncrt_heap_size_mb();

}  // namespace kiln::cvar
