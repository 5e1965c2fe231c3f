/*
 * Holds the registry of named flags: their setters and getters over typed storage, and the source
 * that last set them. Command-line, environment and TOML values pass through SetAndNotify, which
 * changes the flag under the registry mutex and runs change callbacks after releasing it. A lower
 * source cannot replace a higher one, whatever order the loaders run in, but a flag must be
 * registered before they run to receive its value. Problems go to stderr and to a list that
 * TakeDiagnostics empties. The mutex is not recursive, so setters, getters and on_applied, which
 * run under it, must not call back into the registry.
 */
#include "kiln/cvar/cvar.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <toml++/toml.h>

#include "kiln/cvar/constants.h"

namespace kiln::cvar {
namespace {

// Values of the runtime's own flags. Read from any thread: texts under their
// own lock, numbers as atomics.
class TextValue {
 public:
  explicit TextValue(std::string initial) : value_(std::move(initial)) {}
  // Returns a copy made under the lock, so the caller's text stays valid when another thread sets
  // a new one.
  std::string get() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return value_;
  }
  void set(std::string v) {
    std::lock_guard<std::mutex> lock(mutex_);
    value_ = std::move(v);
  }

 private:
  mutable std::mutex mutex_;
  std::string value_;
};

// The flag entries keep pointers to these members, so the struct must not move while they are
// registered.
struct RuntimeFlags {
  TextValue game_data_root{""};
  TextValue user_data_root{""};
  TextValue update_data_root{""};
  TextValue cache_root{""};
  TextValue metadata_root{""};
  TextValue log_file{""};
  TextValue log_level{kDefaultLogLevel};
  std::atomic<bool> log_verbose{false};
  std::atomic<bool> fullscreen{false};
  std::atomic<bool> show_debug_overlay{false};
  std::atomic<bool> present_pacing{true};
  std::atomic<int32_t> kilncrt_heap_size_mb{kDefaultKilncrtHeapSizeMb};
};

// Trims white space and one plus sign itself because from_chars accepts neither: " +64 " gives 64.
// Trailing text ("64MB"), an empty text and a number outside 32 bits ("2147483648") all fail and
// leave *out untouched.
bool ParseInt32(const std::string& text, int32_t* out) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  while (first < last && std::isspace(static_cast<unsigned char>(*first))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(last[-1]))) --last;
  if (first == last) return false;
  if (*first == '+') ++first;
  int32_t value = 0;
  auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || ptr != last) return false;
  *out = value;
  return true;
}

struct Slot {
  FlagEntry entry;
  Source source = Source::kDefault;
};

struct Registry {
  std::mutex mutex;
  std::vector<Slot> slots;  // registration order
  // Keyed by name and apart from the slots, so a callback can be added before its flag is
  // registered.
  std::map<std::string, std::vector<ChangeCallback>> callbacks;
  std::vector<std::string> diagnostics;
  uint32_t rejected_values = 0;
  RuntimeFlags flags;

  // Runs once flags, the last member, is built, since the entries read their defaults from it. It
  // fills the slots directly: RegisterFlag would call registry() again while that static is still
  // being constructed.
  Registry() { RegisterRuntimeFlags(); }

  // The pointer leads into the slots vector, so it holds only under the mutex and until a flag is
  // added or removed.
  Slot* Find(const std::string& name) {
    for (auto& s : slots)
      if (s.entry.name == name) return &s;
    return nullptr;
  }

  // The setter takes any text, so a string flag made here never rejects a value. The default is
  // whatever v holds at this moment, "info" for log_level. The lifecycle is only carried in the
  // entry; SetLocked does not consult it.
  void AddText(const char* name, const char* group, const char* help, TextValue* v,
               uint32_t lifecycle = kLifecycleStartup) {
    FlagEntry e;
    e.name = name;
    e.type = FlagType::kString;
    e.group = group;
    e.help = help;
    e.setter = [v](const std::string& t) { v->set(t); return true; };
    e.getter = [v] { return v->get(); };
    e.on_applied = [] {};
    e.lifecycle = lifecycle;
    e.default_value = v->get();
    slots.push_back({std::move(e), Source::kDefault});
  }
  void AddBool(const char* name, const char* group, const char* help,
               std::atomic<bool>* v, uint32_t lifecycle = kLifecycleLive) {
    slots.push_back({BoolFlag(name, group, help, v, lifecycle), Source::kDefault});
  }
  void AddAnyTextBool(const char* name, const char* group, const char* help, std::atomic<bool>* v) {
    slots.push_back({AnyTextBoolFlag(name, group, help, v), Source::kDefault});
  }

  void RegisterRuntimeFlags() {
    AddText("game_data_root", "Storage", "Folder holding the title's game data.", &flags.game_data_root);
    AddText("user_data_root", "Storage", "Folder for saves and user settings; empty uses the user folder.", &flags.user_data_root);
    AddText("update_data_root", "Storage", "Folder holding title update data.", &flags.update_data_root);
    AddText("cache_root", "Storage", "Folder for caches; empty uses the user data folder's cache.", &flags.cache_root);
    AddText("metadata_root", "Storage", "Folder holding title metadata.", &flags.metadata_root);
    AddText("log_file", "Logging", "Log file path; empty writes to the logs folder.", &flags.log_file);
    AddText("log_level", "Logging", "Log level: trace, debug, info, warn, error, critical or off.", &flags.log_level, kLifecycleLive);
    AddBool("log_verbose", "Logging", "Turns the info level into trace.", &flags.log_verbose, kLifecycleStartup);
    // Any text: the window follows "1", "yes" and "true" and is windowed for any other.
    AddAnyTextBool("fullscreen", "Display", "Runs in fullscreen.", &flags.fullscreen);
    AddBool("show_debug_overlay", "Display", "Shows the debug overlay at start.", &flags.show_debug_overlay);
    AddBool("present_pacing", "Display",
            "Paces presents at 60 a second where the display does not (sleeping until its next "
            "tick). Off lets tests run many frames quickly.",
            &flags.present_pacing);
    FlagEntry e;
    e.name = "kilncrt_heap_size_mb";
    e.type = FlagType::kInt32;
    e.group = "Memory";
    e.help = "Size of the title's C-runtime heap in megabytes.";
    auto* v = &flags.kilncrt_heap_size_mb;
    // Also asked by ValueFits when a higher source blocks the value, which is how a "0" or "-4" in
    // the config file is still reported.
    e.validator = [](const std::string& t) {
      int32_t n = 0;
      return ParseInt32(t, &n) && n > 0;
    };
    // Keeps its own copy of the validator, so the range check holds however the setter is reached.
    // " +128 " is stored as 128 and reads back as "128".
    e.setter = [v, valid = e.validator](const std::string& t) {
      int32_t n = 0;
      if (!valid(t) || !ParseInt32(t, &n)) return false;
      v->store(n);
      return true;
    };
    e.getter = [v] { return std::to_string(v->load()); };
    e.on_applied = [] {};
    e.lifecycle = kLifecycleStartup;
    e.default_value = std::to_string(kDefaultKilncrtHeapSizeMb);
    slots.push_back({std::move(e), Source::kDefault});
  }
};

// Built on first use; the language makes other threads wait until the constructor has finished.
Registry& registry() {
  static Registry instance;
  return instance;
}

// The caller must hold the registry mutex, which guards the diagnostics list.
void Report(Registry& r, std::string text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  r.diagnostics.push_back(std::move(text));
}

const char* TypeWord(FlagType type) {
  switch (type) {
    case FlagType::kBool: return "a boolean";
    case FlagType::kString: return "a string";
    case FlagType::kDouble: return "a number";
    default: return "an integer";
  }
}

std::string InvalidValueText(const std::string& name, const std::string& value, FlagType type) {
  return "Invalid value '" + value + "' for flag '" + name + "' (expects " + TypeWord(type) + ")";
}

// Whether the text reads as a value of the type at all: the check a value
// gets even when a higher source keeps it from being applied. A flag whose
// setter is narrower (a range, a positive size) adds its validator.
bool TextFitsType(FlagType type, const std::string& text) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  switch (type) {
    case FlagType::kString: return true;
    // Boolean words are compared as they stand, without the trimming numbers get, so " true" with
    // a leading space does not fit.
    case FlagType::kBool: return ParseBoolWord(text).has_value();
    default: break;
  }
  while (first < last && std::isspace(static_cast<unsigned char>(*first))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(last[-1]))) --last;
  if (first < last && *first == '+') ++first;
  if (first == last) return false;
  // The argument only picks the number type. The whole text must be used up: "1.5" stops at the
  // point and fails as an integer, and "-1" fails for the unsigned types.
  auto whole = [&](auto value) {
    auto [ptr, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && ptr == last;
  };
  switch (type) {
    case FlagType::kInt32: return whole(int32_t{0});
    case FlagType::kUint32: return whole(uint32_t{0});
    case FlagType::kInt64: return whole(int64_t{0});
    case FlagType::kUint64: return whole(uint64_t{0});
    case FlagType::kDouble: return whole(double{0});
    default: return false;
  }
}

// Whether a flag takes the text at all, when a higher source keeps it out.
bool ValueFits(const FlagEntry& entry, const std::string& text) {
  // Such a flag has no wrong value: a word that is not a boolean is read as false by its setter,
  // so there is nothing to report.
  if (entry.reads_any_text) return true;
  return TextFitsType(entry.type, text) && (!entry.validator || entry.validator(text));
}

// Applies under the registry lock; returns the change to report, if any.
SetResult SetLocked(Registry& r, const std::string& name, const std::string& value,
                    Source source, std::vector<ChangeCallback>* to_call,
                    std::string* new_value) {
  SetResult result;
  Slot* slot = r.Find(name);
  if (!slot) {
    result.error = "Unknown flag '" + name + "'";
    return result;
  }
  if (source < slot->source) return result;  // a higher source already set it
  // Compared as the getter writes it, not as the caller typed it: setting "yes" on a flag that is
  // already true applies, but gives "true" both times and calls no callback.
  const std::string before = slot->entry.getter();
  // A refused value leaves the slot's source as it was, so a bad command-line value does not shut
  // out a good one from the environment or the file.
  if (!slot->entry.setter(value)) {
    result.error = InvalidValueText(name, value, slot->entry.type);
    return result;
  }
  // Raised even when the value stays the same, so a lower source can no longer change it. An equal
  // source passes the test above, so the later of two values from one source wins.
  slot->source = source;
  result.applied = true;
  if (slot->entry.on_applied) slot->entry.on_applied();
  *new_value = slot->entry.getter();
  if (*new_value != before) {
    auto it = r.callbacks.find(name);
    // Copied, since the caller runs the list after the lock is gone, when other threads may be
    // changing the registered one.
    if (it != r.callbacks.end()) *to_call = it->second;
  }
  return result;
}

// The one path by which values from outside reach a flag. Callbacks run on the calling thread and
// receive the getter's text, "true" for a given "yes".
SetResult SetAndNotify(const std::string& name, const std::string& value, Source source) {
  auto& r = registry();
  std::vector<ChangeCallback> to_call;
  std::string new_value;
  SetResult result;
  {
    std::lock_guard<std::mutex> lock(r.mutex);
    result = SetLocked(r, name, value, source, &to_call, &new_value);
  }
  // Outside the lock: callbacks may read or set flags themselves.
  for (auto& cb : to_call) cb(name, new_value);
  return result;
}

// Takes the registry mutex itself, so it must not be called with the mutex held. It leaves the
// rejected count alone, which suits unknown names and files that cannot be read.
void ReportLocked(const std::string& text) {
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  Report(r, text);
}

// A value given for a known flag that was not taken.
void ReportRejected(const std::string& text) {
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  Report(r, text);
  ++r.rejected_values;
}

// A table or array where a value goes: rejected when it names a known flag.
void ReportNotAValue(const std::string& name, const std::string& text) {
  // GetEntry has released the mutex again by the time either report takes it.
  if (GetEntry(name)) {
    ReportRejected(text);
  } else {
    ReportLocked(text);
  }
}

// Turns a TOML value into the text the flag's setter reads, or sets *wrong_type and answers
// nothing. Dates, tables and arrays match no branch and end as a wrong type.
std::optional<std::string> TomlScalarText(const toml::node& node, FlagType type,
                                          bool* wrong_type) {
  *wrong_type = false;
  // A boolean key takes TOML's true and false only: a quoted word or a
  // number there is more likely a slip than a wish.
  if (auto s = node.as_string()) {
    // A quoted number passes as text and is left to the setter: "64" in quotes works for an
    // integer flag, while "abc" is refused there.
    if (type != FlagType::kBool) return s->get();
  } else if (auto b = node.as_boolean()) {
    if (type == FlagType::kBool) return std::string(b->get() ? "true" : "false");
  } else if (auto i = node.as_integer()) {
    // A bare number is refused for a string flag, which has to be quoted in the file; a number
    // flag of kind double takes integers too.
    if (type != FlagType::kBool && type != FlagType::kString) return std::to_string(i->get());
  } else if (auto f = node.as_floating_point()) {
    if (type == FlagType::kDouble) {
      std::ostringstream os;
      os << f->get();
      return os.str();
    }
  }
  *wrong_type = true;
  return std::nullopt;
}

void ApplyTomlFlag(const std::string& name, const toml::node& node, const std::string& origin) {
  // Works on a copy of the entry, because SetAndNotify below locks the registry again.
  std::optional<FlagEntry> entry = GetEntry(name);
  if (!entry) {
    ReportLocked("Unknown flag '" + name + "' in " + origin);
    return;
  }
  bool wrong_type = false;
  auto text = TomlScalarText(node, entry->type, &wrong_type);
  if (!text) {
    ReportRejected("Flag '" + name + "' in " + origin + " expects " + TypeWord(entry->type) +
                   "; value ignored");
    return;
  }
  SetResult res = SetAndNotify(name, *text, Source::kConfigFile);
  if (!res.error.empty()) {
    // Neither an error nor applied means that a higher source holds the flag; only then does the
    // text need the separate check below.
    ReportRejected(res.error + " in " + origin);
  } else if (!res.applied && !ValueFits(*entry, *text)) {
    // The command line or the environment keeps its value, but the player's
    // file still holds a slip and should hear of it.
    ReportRejected(InvalidValueText(name, *text, entry->type) + " in " + origin);
  }
}

}  // namespace

FlagEntry AnyTextBoolFlag(const char* name, const char* group, const char* help, std::atomic<bool>* value,
                          uint32_t lifecycle) {
  FlagEntry e = BoolFlag(name, group, help, value, lifecycle);
  e.reads_any_text = true;
  // Replaces BoolFlag's strict setter with one that cannot fail: "1", "yes" and "true" switch the
  // flag on, and any other text, even an empty one, switches it off.
  e.setter = [value](const std::string& t) {
    value->store(ParseBool(t));
    return true;
  };
  return e;
}

// The entry reads and writes through the value pointer, so the atomic must outlive the entry and
// its copies. The state it has now becomes the default that ResetForTesting restores.
FlagEntry BoolFlag(const char* name, const char* group, const char* help, std::atomic<bool>* value,
                   uint32_t lifecycle) {
  FlagEntry e;
  e.name = name;
  e.type = FlagType::kBool;
  e.group = group;
  e.help = help;
  e.setter = [value](const std::string& t) {
    const std::optional<bool> on = ParseBoolWord(t);
    // Leaves the stored value alone, and SetLocked turns the false into an invalid-value error.
    if (!on) return false;
    value->store(*on);
    return true;
  };
  e.getter = [value] { return std::string(value->load() ? "true" : "false"); };
  e.on_applied = [] {};
  e.lifecycle = lifecycle;
  e.default_value = value->load() ? "true" : "false";
  return e;
}

// Case counts: "True" and "ON" are not known words and answer nothing, which lets callers tell a
// mistake from an off.
std::optional<bool> ParseBoolWord(const std::string& text) {
  if (text == "1" || text == "yes" || text == "true") return true;
  if (text == "0" || text == "no" || text == "false") return false;
  return std::nullopt;
}

bool ParseBool(const std::string& text) { return ParseBoolWord(text).value_or(false); }

// The entry starts at the default source, so a value from any source can replace it. Failure
// leaves the registry unchanged; for a duplicate name, the first registration stays.
RegisterResult RegisterFlag(FlagEntry entry) {
  RegisterResult result;
  if (entry.name.empty()) {
    result.error = "A flag needs a name";
    return result;
  }
  // These two are called without a test later on, while on_applied and the validator may be empty.
  if (!entry.setter || !entry.getter) {
    result.error = "Flag '" + entry.name + "' needs a setter and a getter";
    return result;
  }
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (r.Find(entry.name)) {
    result.error = "Flag '" + entry.name + "' is already registered";
    return result;
  }
  r.slots.push_back({std::move(entry), Source::kDefault});
  result.success = true;
  return result;
}

void UnregisterFlag(const std::string& name) {
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = std::find_if(r.slots.begin(), r.slots.end(),
                         [&](const Slot& s) { return s.entry.name == name; });
  if (it != r.slots.end()) r.slots.erase(it);
  // Callbacks go with the flag, so a later flag of the same name does not inherit them. Copies of
  // the entry handed out earlier still hold its setter and getter, and with them any pointers
  // captured there.
  r.callbacks.erase(name);
}

bool IsRegistered(const std::string& name) {
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.Find(name) != nullptr;
}

// The name is copied first because the entry is moved into the registry. After a failed
// registration name_ stays empty, which keeps the destructor from removing another owner's flag of
// the same name.
FlagRegistrar::FlagRegistrar(FlagEntry entry) {
  std::string name = entry.name;
  if (RegisterFlag(std::move(entry)).success) name_ = std::move(name);
}

FlagRegistrar::~FlagRegistrar() {
  if (!name_.empty()) UnregisterFlag(name_);
}

// Edits the registered entry in place. op runs under the registry mutex, so it must not call
// functions that lock it, such as GetFlag or SetFlag.
bool FlagRegistrar::apply_(const std::function<void(FlagEntry&)>& op) {
  if (name_.empty() || !op) return false;
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  Slot* slot = r.Find(name_);
  if (!slot) return false;
  // Saved and put back so that op cannot rename the flag: Find and the destructor both go by this
  // name.
  std::string name = slot->entry.name;
  op(slot->entry);
  slot->entry.name = std::move(name);  // the name is the registry key
  return true;
}

// Starts after argv[0] and returns the arguments that are not flags, in order. Bad flags are
// reported and skipped, so one mistake does not stop the rest from being read.
std::vector<std::string> Init(int argc, const char* const* argv) {
  std::vector<std::string> positional;
  bool flags_done = false;
  for (int i = 1; i < argc; ++i) {
    if (!argv[i]) continue;
    std::string arg = argv[i];
    // Positional is anything after a lone "--", anything shorter than three characters and
    // anything without the two dashes, so "-v" ends up here.
    if (flags_done || arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
      if (!flags_done && arg == "--") {
        flags_done = true;
        continue;
      }
      positional.push_back(std::move(arg));
      continue;
    }
    std::string body = arg.substr(2);
    std::string name = body;
    std::optional<std::string> value;
    // Split at the first equals sign: "--log_file=a=b" sets log_file to "a=b", and "--log_file="
    // sets it to an empty text rather than asking for a value.
    if (auto eq = body.find('='); eq != std::string::npos) {
      name = body.substr(0, eq);
      value = body.substr(eq + 1);
    }
    std::optional<FlagEntry> entry = GetEntry(name);
    if (!entry) {
      ReportLocked("Unknown flag --" + name);
      continue;
    }
    if (!value) {
      // A bare boolean means true and never takes the next argument: after "--log_verbose 0" the
      // flag is on and "0" is positional. An off has to be written "--log_verbose=0".
      if (entry->type == FlagType::kBool) {
        value = "true";
      } else if (i + 1 < argc && argv[i + 1]) {
        // Taken whatever it looks like, even with leading dashes; stepping i keeps it from being
        // read again as an argument.
        value = argv[++i];
      } else {
        ReportRejected("Flag --" + name + " needs a value");
        continue;
      }
    }
    SetResult res = SetAndNotify(name, *value, Source::kCommandLine);
    if (!res.error.empty()) ReportRejected(res.error + " on the command line");
  }
  return positional;
}

// Looks up one variable per registered flag, so a misspelt variable goes unnoticed. A variable
// that is set but empty still counts as a value.
void ApplyEnvironment() {
  std::vector<std::string> names;
  for (const auto& e : ListFlags()) names.push_back(e.name);
  for (const auto& name : names) {
    std::string var = kEnvironmentPrefix;
    // log_level becomes KILN_LOG_LEVEL. The cast to unsigned char is needed because toupper is
    // undefined for negative values.
    for (char c : name) var.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    const char* value = std::getenv(var.c_str());
    if (!value) continue;
    SetResult res = SetAndNotify(name, value, Source::kEnvironment);
    if (!res.error.empty()) {
      ReportRejected(res.error + " in " + var);
    } else if (!res.applied) {
      // The command line keeps its value, but the variable stays set for
      // the next run and should be heard of. Not counted: the title runs as
      // the command line asks, so the start-up goes on.
      const std::optional<FlagEntry> entry = GetEntry(name);
      if (entry && !ValueFits(*entry, value))
        ReportLocked(InvalidValueText(name, value, entry->type) + " in " + var);
    }
  }
}

// False means that the text as a whole was refused, before any flag was touched. Rejected single
// values still answer true; they show in RejectedValueCount and the diagnostics.
bool LoadConfigText(const std::string& text, const std::string& origin) {
  if (text.size() > kMaxConfigBytes) {
    ReportLocked("Config " + origin + " is too large");
    return false;
  }
  toml::table root;
  try {
    root = toml::parse(text, origin);
  } catch (const toml::parse_error& e) {
    const auto& where = e.source().begin;
    ReportLocked("Failed to parse config " + origin + ": " + std::string(e.description()) +
                 " (line " + std::to_string(where.line) + ", column " +
                 std::to_string(where.column) + ")");
    return false;
  }
  for (const auto& [key, node] : root) {
    std::string name(key.str());
    // Its keys are log categories, not flags, and would each be reported as unknown.
    if (name == kLogLevelsTable) continue;
    // A table merely groups flags and its name is not checked: log_file under [Logging] sets the
    // same flag as log_file at the top. Grouping goes one level deep; a table inside a table is
    // reported.
    if (const toml::table* group = node.as_table()) {
      for (const auto& [sub_key, sub_node] : *group) {
        std::string sub_name(sub_key.str());
        if (sub_node.is_table() || sub_node.is_array()) {
          ReportNotAValue(sub_name, "Flag '" + sub_name + "' in " + origin +
                                        " cannot be a table or array; ignored");
          continue;
        }
        ApplyTomlFlag(sub_name, sub_node, origin);
      }
      continue;
    }
    if (node.is_array()) {
      ReportNotAValue(name, "Flag '" + name + "' in " + origin + " cannot be an array; ignored");
      continue;
    }
    ApplyTomlFlag(name, node, origin);
  }
  return true;
}

bool LoadConfig(const std::filesystem::path& path) {
  const std::string origin = path.string();
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  // Some failures, such as a denied permission, also make exists answer false. Testing ec keeps
  // them out of this branch, so the next one can report them with their cause.
  if (!std::filesystem::exists(status) && (!ec || ec == std::errc::no_such_file_or_directory)) {
    ReportLocked("Config " + origin + " not found");
    return false;
  }
  // A folder or a pipe in its place is no missing file: the settings the
  // player wrote may be meant there, and a pipe's read would wait.
  if (!std::filesystem::is_regular_file(status)) {
    ReportLocked("Config " + origin + (ec ? " cannot be examined (" + ec.message() + ")" : " is not a file") +
                 "; it is not read");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ReportLocked("Config " + origin + " cannot be read");
    return false;
  }
  std::string text;
  char buffer[4096];
  // The last block usually fills the buffer only in part, which makes read fail with bytes still
  // counted: for 5000 bytes the reads give 4096, then 904, then 0, which ends the loop.
  while (in.read(buffer, sizeof(buffer)) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    // Stops once the limit is passed, at most one buffer over it; LoadConfigText then refuses the
    // text by its size, so a cut-off file is never parsed.
    if (text.size() > kMaxConfigBytes) break;
  }
  return LoadConfigText(text, origin);
}

SetResult SetFlag(const std::string& name, const std::string& value, Source source) {
  return SetAndNotify(name, value, source);
}

// Nothing means an unknown flag; a text flag set to nothing answers an empty string instead.
std::optional<std::string> GetFlag(const std::string& name) {
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (Slot* s = r.Find(name)) return s->entry.getter();
  return std::nullopt;
}

// Answers a copy, safe to use after the lock is gone. Its setter still reaches the live value,
// though, and calling it directly skips the source order and the callbacks.
std::optional<FlagEntry> GetEntry(const std::string& name) {
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (Slot* s = r.Find(name)) return s->entry;
  return std::nullopt;
}

std::vector<FlagEntry> ListFlags() {
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  std::vector<FlagEntry> out;
  for (const auto& s : r.slots) out.push_back(s.entry);
  return out;
}

std::optional<Source> GetSource(const std::string& name) {
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (Slot* s = r.Find(name)) return s->source;
  return std::nullopt;
}

// The name is not checked against the registered flags. Callbacks for one flag run in the order
// they were added.
void RegisterChangeCallback(const std::string& name, ChangeCallback callback) {
  if (!callback) return;
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.callbacks[name].push_back(std::move(callback));
}

// Counts refused values for known flags since the start or the last reset; TakeDiagnostics does
// not lower it.
uint32_t RejectedValueCount() {
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.rejected_values;
}

std::vector<std::string> TakeDiagnostics() {
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  std::vector<std::string> out;
  // Swapping empties the list in the same step, so each message is handed out once.
  out.swap(r.diagnostics);
  return out;
}

// Restores values through the setters alone, without on_applied or callbacks. Flags stay
// registered; their source drops to the default, so a config value can take hold again.
void ResetForTesting() {
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  for (auto& s : r.slots) {
    s.entry.setter(s.entry.default_value);
    s.source = Source::kDefault;
  }
  r.callbacks.clear();
  r.diagnostics.clear();
  r.rejected_values = 0;
}

// These accessors skip the registry mutex and read the storage directly, relying on the text's own
// lock or the atomic, so they need no name lookup and do not wait for a setter running on another
// flag.
std::string game_data_root() { return registry().flags.game_data_root.get(); }
std::string user_data_root() { return registry().flags.user_data_root.get(); }
std::string update_data_root() { return registry().flags.update_data_root.get(); }
std::string cache_root() { return registry().flags.cache_root.get(); }
std::string metadata_root() { return registry().flags.metadata_root.get(); }
std::string log_file() { return registry().flags.log_file.get(); }
std::string log_level() { return registry().flags.log_level.get(); }
bool log_verbose() { return registry().flags.log_verbose.load(); }
bool fullscreen() { return registry().flags.fullscreen.load(); }
bool show_debug_overlay() { return registry().flags.show_debug_overlay.load(); }
// Relaxed is enough because the flag stands alone: no other data is published through it.
bool present_pacing() { return registry().flags.present_pacing.load(std::memory_order_relaxed); }
int32_t kilncrt_heap_size_mb() { return registry().flags.kilncrt_heap_size_mb.load(); }

}  // namespace kiln::cvar
