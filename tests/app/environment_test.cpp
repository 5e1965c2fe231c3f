/*
 * Runs the application's environment set-up against a temporary data home and checks the roots,
 * log levels, log lines and flag values that come out of it. A fixture test sets flags, a config
 * file or a path hook first, then builds an app and sets it up, and reads the outcome from the
 * app, the core logger, the app's capture sink or the log file. Flags and loggers are shared by
 * the whole process, so the fixture resets them around each test, and a loop that builds several
 * apps removes each one's sink before the next. The HostFlagsTest cases have no fixture: they work
 * on the flag registry directly and reset it themselves at the end.
 */
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

#include "app/host_flags.h"
#include "app_test_support.h"
#include "kiln/cvar/cvar.h"
#include "kiln/logging/logging.h"
#include "kiln/ui/windowed_app_context.h"
#include "support/temp_dir.h"

namespace vantor::host {
namespace {

// The size test comes first because the subtraction is unsigned: for a 2-character text and a
// 3-character tail it would wrap round. Comparing only the end leaves whatever precedes the
// message in a line open.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class EnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kiln::cvar::ResetForTesting();
    // Has to be in place before Run(), because the default user data root, and the cache root
    // below it, are expected under this directory.
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    kiln::cvar::SetFlag("log_file", (home.path() / "run.log").string());
    kiln::cvar::SetFlag("log_level", "debug");
  }
  void TearDown() override {
    // A test can end before it has built an app, so both pointers are checked. The sink is taken
    // out while the app still exists.
    if (app && app->log_capture_sink()) kiln::RemoveSink(app->log_capture_sink());
    unsetenv("XDG_DATA_HOME");
    kiln::cvar::ResetForTesting();
    // Sets logging up afresh at info, so that the debug level of SetUp or the trace level of a
    // test does not carry over into the next one.
    kiln::InitLogging(kiln::BuildLogConfig(std::nullopt, "info", {}));
  }
  // The messages of category "core" captured by the application's sink.
  std::vector<std::string> CoreLines() {
    // Needs an app that has been set up, since neither the app nor its sink is checked for null
    // here. The order of capture is kept, which the tests rely on when they compare line by line
    // or look at the first line.
    std::vector<std::string> out;
    for (const auto& e : app->log_capture_sink()->Snapshot())
      if (e.logger_name == "core") out.push_back(e.text);
    return out;
  }
  void Run() {
    // On a repeated call the new app is built before the assignment destroys the old one, so a
    // loop has to remove the old sink itself before it calls this again.
    app = std::make_unique<test::ScriptedApp>(ctx);
    app->configure_paths = configure;
    // A fatal assertion leaves only this function; the calling test carries on after a failed
    // set-up.
    ASSERT_TRUE(app->SetupEnvironment());
  }

  // Members are destroyed in reverse order: the app goes before the context it was built with, and
  // the directory holding its log file goes last.
  vantor::test::TempDir home;
  kiln::ui::HeadlessWindowedAppContext ctx;
  std::unique_ptr<test::ScriptedApp> app;
  std::function<void(PathConfig&)> configure;
};

TEST_F(EnvironmentTest, DefaultRootsAndStartLines) {
  Run();
  EXPECT_TRUE(app->game_data_root().empty());
  EXPECT_EQ(app->user_data_root(), home.path() / "vantor");
  EXPECT_EQ(app->cache_root(), home.path() / "vantor" / "cache");
  EXPECT_EQ(app->config_path().filename(), "vantor.toml");
  const auto lines = CoreLines();
  // No game directory, update data or metadata line is expected here: a root that was not given
  // has no line, while the user data and cache roots have defaults and are listed.
  const std::vector<std::string> expected = {
      "vantor starting",
      "  User data:      " + (home.path() / "vantor").string(),
      "  Cache root:     " + (home.path() / "vantor" / "cache").string(),
  };
  // Fatal, because the loop below indexes both lists by the same number.
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(EndsWith(lines[i], expected[i])) << lines[i];
  // Messages may still be buffered, so they are flushed before the file is read.
  kiln::FlushLogging();
  std::ifstream in(home.path() / "run.log");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("vantor starting"), std::string::npos);
}

TEST_F(EnvironmentTest, GivenRootsConfigFileAndHookChanges) {
  const auto config = home.write("vantor.toml", "[log_levels]\ncore = \"trace\"\n");
  kiln::cvar::SetFlag("cache_root", "/c");
  kiln::cvar::SetFlag("update_data_root", "/u");
  kiln::cvar::SetFlag("metadata_root", "/m");
  // The hook runs inside SetupEnvironment, early enough that its game root reaches the accessors
  // and the start lines, and its config file is still loaded.
  configure = [&](PathConfig& p) {
    p.game_data_root = "/hooked/game";
    p.config_file = config;
  };
  Run();
  EXPECT_EQ(app->game_data_root(), "/hooked/game");
  EXPECT_EQ(app->path_config().game_data_root, "/hooked/game");
  EXPECT_EQ(app->user_data_root(), home.path() / "vantor");
  // The file's entry for this one category wins over the general level, which SetUp put at debug.
  EXPECT_EQ(kiln::GetLoggerRaw(kiln::RegisterLogCategory("core"))->level(), spdlog::level::trace);
  const auto lines = CoreLines();
  const std::vector<std::string> expected = {
      "Loaded config: vantor.toml",
      "vantor starting",
      "  Game directory: /hooked/game",
      "  User data:      " + (home.path() / "vantor").string(),
      "  Update data:    /u",
      "  Cache root:     /c",
      "  Metadata root:  /m",
  };
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(EndsWith(lines[i], expected[i])) << lines[i];
}

TEST_F(EnvironmentTest, VerboseTurnsExactlyInfoIntoTrace) {
  struct Case {
    const char* level;
    bool verbose;
    spdlog::level::level_enum expected;
  };
  // The second row shows that verbose compares the text exactly: "Info" ends up at level info as
  // well, yet is not raised to trace. The third shows that verbose leaves another level alone.
  const Case cases[] = {
      {"info", true, spdlog::level::trace},
      {"Info", true, spdlog::level::info},  // unknown text: info
      {"debug", true, spdlog::level::debug},
      {"info", false, spdlog::level::info},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    kiln::cvar::SetFlag("log_level", c.level);
    kiln::cvar::SetFlag("log_verbose", c.verbose ? "true" : "false");
    Run();
    EXPECT_EQ(kiln::GetLoggerRaw(kiln::RegisterLogCategory("core"))->level(), c.expected);
    // TearDown sees only the last app, so each pass takes its own sink out.
    kiln::RemoveSink(app->log_capture_sink());
  }
}

// A config value that is not taken is reported once logging is up, so the
// log file has it too, and start-up goes on with the flag as it was.
TEST_F(EnvironmentTest, RejectedConfigValuesAreReportedAndStartUpGoesOn) {
  struct Case {
    const char* text;
    bool taken;
  };
  // The file is stricter than SetFlag: a boolean flag wants a bare true or false there. The text
  // "yes" and the number 1 are refused here, although SetFlag takes both for these same two flags.
  const Case cases[] = {
      {"fullscreen = false\n[UI]\nwindow_title_build_stamp = true\n", true},
      {"no_such_flag = 1\n", true},  // only reported
      {"fullscreen = \"yes\"\n", false},
      {"[UI]\nwindow_title_build_stamp = 1\n", false},
      {"kilncrt_heap_size_mb = \"lots\"\n", false},
  };
  EnsureHostFlagsRegistered();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto config = home.write("vantor.toml", c.text);
    configure = [&](PathConfig& p) { p.config_file = config; };
    app = std::make_unique<test::ScriptedApp>(ctx);
    app->configure_paths = configure;
    EXPECT_TRUE(app->SetupEnvironment());
    const auto lines = CoreLines();
    // Guards front(), which must not be called on an empty list.
    ASSERT_FALSE(lines.empty());
    // Comparing with the expected truth value checks both directions: the rejection line comes
    // first when a value was refused, and is not the first line when all were taken.
    EXPECT_EQ(EndsWith(lines.front(), "Flag values in vantor.toml were rejected; those flags keep their previous values"),
              !c.taken)
        << lines.front();
    kiln::RemoveSink(app->log_capture_sink());
    kiln::cvar::TakeDiagnostics();
  }
  kiln::FlushLogging();
  std::ifstream in(home.path() / "run.log");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // The searched text stops after "in ", so the place named behind it is not pinned down.
  EXPECT_NE(text.find("Invalid value 'lots' for flag 'kilncrt_heap_size_mb' (expects an integer) in "),
            std::string::npos);
  EXPECT_NE(text.find("Flag values in vantor.toml were rejected; those flags keep their previous values"),
            std::string::npos);
}

// A slip in the file is told even when the command line sets that flag; the
// command line's value stays and start-up goes on.
TEST_F(EnvironmentTest, ConfigValueIsCheckedWhenTheCommandLineSetsItToo) {
  struct Case {
    const char* text;
    const char* command_line;  // nullptr: not given there
    bool reported;
    int32_t heap_mb;
  };
  // Rows three and four hold the same bad text. Without a command line value the flag stays at 64,
  // its value after the reset; with one it stays at 32, and the slip is reported in both.
  const Case cases[] = {
      {"kilncrt_heap_size_mb = 128\n", nullptr, false, 128},
      {"kilncrt_heap_size_mb = 128\n", "32", false, 32},
      {"kilncrt_heap_size_mb = \"lots\"\n", nullptr, true, 64},
      {"kilncrt_heap_size_mb = \"lots\"\n", "32", true, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " with " << (c.command_line ? c.command_line : "-"));
    // Clears the previous row's command line value; otherwise the 32 of row two would still stand
    // in row three, where 64 is expected. The reset also drops the log flags from SetUp, so they
    // are set again.
    kiln::cvar::ResetForTesting();
    kiln::cvar::SetFlag("log_file", (home.path() / "run.log").string());
    kiln::cvar::SetFlag("log_level", "debug");
    if (c.command_line) kiln::cvar::SetFlag("kilncrt_heap_size_mb", c.command_line, kiln::cvar::Source::kCommandLine);
    const auto config = home.write("vantor.toml", c.text);
    configure = [&](PathConfig& p) { p.config_file = config; };
    Run();
    EXPECT_EQ(kiln::cvar::kilncrt_heap_size_mb(), c.heap_mb);
    const auto lines = CoreLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(EndsWith(lines.front(), "Flag values in vantor.toml were rejected; those flags keep their previous values"),
              c.reported)
        << lines.front();
    kiln::RemoveSink(app->log_capture_sink());
  }
}

TEST_F(EnvironmentTest, DefaultLogFileInLogsFolderBesideExecutable) {
  kiln::cvar::SetFlag("log_file", "");
  Run();
  const auto file = kiln::CurrentLogFile();
  // The result is optional and is dereferenced below. Only the file's name and its folder's name
  // are compared, as the full path depends on where the test binary lies.
  ASSERT_TRUE(file);
  EXPECT_EQ(file->filename(), "vantor.log");
  EXPECT_EQ(file->parent_path().filename(), "logs");
}

TEST(HostFlagsTest, RegisteredWithTheirGroupsTypesAndLifecycles) {
  EnsureHostFlagsRegistered();
  struct Case {
    const char* name;
    kiln::cvar::FlagType type;
    const char* group;
    uint32_t lifecycle;
    const char* default_value;
  };
  const Case cases[] = {
      {"window_title", kiln::cvar::FlagType::kString, "UI", 1, ""},
      {"window_title_build_stamp", kiln::cvar::FlagType::kBool, "UI", 1, "false"},
      {"gpu_plugin", kiln::cvar::FlagType::kString, "GPU", 0, ""},
  };
  for (const auto& c : cases) {
    auto e = kiln::cvar::GetEntry(c.name);
    ASSERT_TRUE(e) << c.name;
    EXPECT_EQ(e->type, c.type);
    EXPECT_EQ(e->group, c.group);
    EXPECT_EQ(e->lifecycle, c.lifecycle);
    EXPECT_EQ(e->default_value, c.default_value);
  }
  // Dereferenced without a check because the loop above has already asserted that this entry
  // exists.
  EXPECT_EQ(kiln::cvar::GetEntry("gpu_plugin")->help,
            "GPU emulation plugin to load at startup (e.g. 'xenos'); empty disables GPU emulation");
  kiln::cvar::ResetForTesting();
}

// The build stamp and the fullscreen flag read every text: exactly "1",
// "yes" and "true" are true, any other text is false, and every text is
// taken, whatever the value before.
TEST(HostFlagsTest, TheStampAndFullscreenTakeEveryTextAndReadOnlyTheThreeWordsAsTrue) {
  EnsureHostFlagsRegistered();
  struct Case {
    const char* text;
    bool on;
  };
  const Case cases[] = {{"1", true},     {"yes", true}, {"true", true}, {"TRUE", false}, {"on", false},
                        {"2", false},    {"Yes", false}, {"0", false},  {"", false},     {"false", false}};
  for (const char* flag : {"window_title_build_stamp", "fullscreen"}) {
    for (const bool before : {false, true}) {
      for (const Case& c : cases) {
        // Starting from both values shows that the text is really read and not just ignored:
        // "TRUE" after true has to give false, and "yes" after false has to give true.
        kiln::cvar::SetFlag(flag, before ? "true" : "false");
        const kiln::cvar::SetResult r = kiln::cvar::SetFlag(flag, c.text);
        EXPECT_TRUE(r.applied) << flag << " '" << c.text << "'";
        EXPECT_TRUE(r.error.empty()) << flag << " '" << c.text << "'";
        EXPECT_EQ(kiln::cvar::GetFlag(flag), c.on ? "true" : "false") << flag << " '" << c.text << "'";
      }
    }
  }
  kiln::cvar::SetFlag("window_title_build_stamp", "yes");
  EXPECT_TRUE(window_title_build_stamp());
  kiln::cvar::SetFlag("fullscreen", "on");
  EXPECT_FALSE(kiln::cvar::fullscreen());
  kiln::cvar::ResetForTesting();
}

// Every other boolean flag of the program, the ones with setters of their
// own among them, refuses a text that is no boolean word and keeps its value.
TEST(HostFlagsTest, EveryBooleanFlagRefusesOtherWords) {
  EnsureHostFlagsRegistered();
  int booleans = 0;
  for (const kiln::cvar::FlagEntry& e : kiln::cvar::ListFlags()) {
    // Flags that read any text are left out, since they would accept the words below.
    if (e.type != kiln::cvar::FlagType::kBool || e.reads_any_text) continue;
    ++booleans;
    const std::optional<std::string> before = kiln::cvar::GetFlag(e.name);
    for (const char* t : {"maybe", "on", "TRUE", ""}) {
      const kiln::cvar::SetResult r = kiln::cvar::SetFlag(e.name, t);
      EXPECT_FALSE(r.applied) << e.name << " '" << t << "'";
      EXPECT_EQ(r.error, "Invalid value '" + std::string(t) + "' for flag '" + e.name + "' (expects a boolean)");
      EXPECT_EQ(kiln::cvar::GetFlag(e.name), before) << e.name;
    }
  }
  // Keeps the test from passing with nothing checked, should the list hold no such flags.
  EXPECT_GT(booleans, 1);
  kiln::cvar::ResetForTesting();
}

}  // namespace
}  // namespace vantor::host
