/*
 * Tests how flags take their values from the command line, the environment, config text and direct
 * calls, which source wins, and what is reported about values that are refused. The flags, their
 * sources, the diagnostics and the count of rejected values are shared by the whole process, so
 * the fixture resets them around each test, and the table-driven tests that need a fresh start
 * reset them again per case. A typical case sets a starting value, feeds in one source, then
 * compares the flag's value, the diagnostics and the count. Taking the diagnostics empties them,
 * whereas the count keeps growing until a reset.
 */
#include "kiln/cvar/cvar.h"

#include <cstdlib>
#include <optional>
#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace kiln::cvar {
namespace {

// Resets on both sides of a test, so that neither flags left by earlier code in the process nor
// those set here leak into the next test.
class CvarTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetForTesting(); }
  void TearDown() override {
    // Removed here and not in the test that sets them, because TearDown also runs after a failed
    // ASSERT has left the test body early.
    unsetenv("KILN_LOG_FILE");
    unsetenv("KILN_CACHE_ROOT");
    ResetForTesting();
  }
  // Puts a program name in front, as Init expects a full argv, and returns the positional
  // arguments without it. The pointers are needed until Init returns, so a caller may pass the
  // c_str() of a temporary made in the same expression.
  static std::vector<std::string> Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "/usr/bin/vantor");
    return Init(static_cast<int>(args.size()), args.data());
  }
};

// The sources are applied from highest to lowest, so a plain "last one wins" would fail here: the
// file comes last and yet sets just metadata_root.
TEST_F(CvarTest, CommandLineBeatsEnvironmentBeatsFile) {
  // log_file: command line, environment and file; cache_root: environment
  // and file; metadata_root: file only.
  Parse({"--log_file=cli.log"});
  // A flag's variable is KILN_ followed by the flag's name in capitals.
  setenv("KILN_LOG_FILE", "env.log", 1);
  setenv("KILN_CACHE_ROOT", "/env/cache", 1);
  ApplyEnvironment();
  ASSERT_TRUE(LoadConfigText(
      "log_file = \"file.log\"\ncache_root = \"/file/cache\"\nmetadata_root = \"/file/meta\"\n",
      "vantor.toml"));
  EXPECT_EQ(log_file(), "cli.log");
  EXPECT_EQ(cache_root(), "/env/cache");
  EXPECT_EQ(metadata_root(), "/file/meta");
  EXPECT_EQ(GetSource("log_file"), Source::kCommandLine);
  EXPECT_EQ(GetSource("cache_root"), Source::kEnvironment);
  EXPECT_EQ(GetSource("metadata_root"), Source::kConfigFile);
  // Losing to a higher source is not an error, so the overridden values leave no message.
  EXPECT_TRUE(TakeDiagnostics().empty());
}

// A value may follow its flag as a separate argument, so /g goes to game_data_root and is not
// returned. After a bare -- the rest is positional, even text that looks like a flag.
TEST_F(CvarTest, InitReturnsPositionalArgumentsOnly) {
  auto positional = Parse({"first", "--fullscreen", "--game_data_root", "/g", "second",
                           "--log_level=debug", "--", "--not_a_flag"});
  EXPECT_EQ(positional, (std::vector<std::string>{"first", "second", "--not_a_flag"}));
  EXPECT_TRUE(fullscreen());
  EXPECT_EQ(game_data_root(), "/g");
  EXPECT_EQ(log_level(), "debug");
  EXPECT_TRUE(Parse({}).empty());
}

TEST_F(CvarTest, NonAsciiArgumentsArriveAsUtf8) {
  // The two escaped bytes are the UTF-8 form of a single letter; they have to come through
  // unchanged.
  Parse({"--game_data_root=/data/Spiel\xC3\xA4"});
  EXPECT_EQ(game_data_root(), "/data/Spiel\xC3\xA4");
}

TEST_F(CvarTest, BadCommandLineFlagsAreReportedAndSkipped) {
  auto positional = Parse({"--bogus=1", "--kilncrt_heap_size_mb=lots", "--log_file"});
  EXPECT_TRUE(positional.empty());
  // The default of 64 stands, since "lots" was refused.
  EXPECT_EQ(kilncrt_heap_size_mb(), 64);
  auto d = TakeDiagnostics();
  // Stops the test here if a message is missing, as the checks below index into the list. The
  // messages come in the order of the arguments.
  ASSERT_EQ(d.size(), 3u);
  // An unknown flag is only reported; the other two are values not taken.
  EXPECT_EQ(RejectedValueCount(), 2u);
  EXPECT_EQ(d[0], "Unknown flag --bogus");
  EXPECT_EQ(d[1],
            "Invalid value 'lots' for flag 'kilncrt_heap_size_mb' (expects an integer) on the "
            "command line");
  EXPECT_EQ(d[2], "Flag --log_file needs a value");
}

// No reset runs between the cases, so the checks after the loop also show that none of the refused
// values reached its flag.
TEST_F(CvarTest, MalformedConfigGivesClearMessages) {
  struct Case {
    const char* text;
    // False just for text that is not valid TOML; a refused value or an unknown flag still counts
    // as parsed.
    bool parsed;
    const char* message_start;
    bool rejected;  // a value of a known flag not taken
  };
  const Case cases[] = {
      {"log_level = \"debug", false, "Failed to parse config t.toml: ", false},
      {"[section\nx = 1", false, "Failed to parse config t.toml: ", false},
      {"no_such_flag = 1", true, "Unknown flag 'no_such_flag' in t.toml", false},
      {"no_such_flag = [1]", true, "Flag 'no_such_flag' in t.toml cannot be an array; ignored", false},
      {"fullscreen = 2.5", true, "Flag 'fullscreen' in t.toml expects a boolean; value ignored", true},
      {"log_file = 3", true, "Flag 'log_file' in t.toml expects a string; value ignored", true},
      {"log_file = [1, 2]", true, "Flag 'log_file' in t.toml cannot be an array; ignored", true},
      {"kilncrt_heap_size_mb = \"x\"", true,
       "Invalid value 'x' for flag 'kilncrt_heap_size_mb' (expects an integer) in t.toml", true},
      {"[Display]\nfullscreen = { a = 1 }", true,
       "Flag 'fullscreen' in t.toml cannot be a table or array; ignored", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The count runs on from case to case, so a case is judged by the difference. An array for a
    // known flag adds one, an array for an unknown flag adds nothing.
    const uint32_t rejected = RejectedValueCount();
    EXPECT_EQ(LoadConfigText(c.text, "t.toml"), c.parsed);
    auto d = TakeDiagnostics();
    ASSERT_EQ(d.size(), 1u);
    // A match at position 0 is a prefix test. It is needed for the parse failures, where the
    // parser's own wording follows the fixed start.
    EXPECT_EQ(d[0].rfind(c.message_start, 0), 0u) << d[0];
    EXPECT_EQ(RejectedValueCount() - rejected, c.rejected ? 1u : 0u);
  }
  EXPECT_FALSE(fullscreen());
  EXPECT_EQ(log_file(), "");
  EXPECT_EQ(kilncrt_heap_size_mb(), 64);
}

// A flag is found by its key, at the top level as well as under a table heading, and a log_levels
// table passes without a message.
TEST_F(CvarTest, ConfigGroupsAndTypedValues) {
  ASSERT_TRUE(LoadConfigText(
      "kilncrt_heap_size_mb = 128\n[Display]\nfullscreen = true\n[log_levels]\ncore = \"debug\"\n",
      "t.toml"));
  EXPECT_EQ(kilncrt_heap_size_mb(), 128);
  EXPECT_TRUE(fullscreen());
  EXPECT_TRUE(TakeDiagnostics().empty());
}

// The diagnostics are taken after each failed load, so each comparison sees the message of that
// load alone.
TEST_F(CvarTest, LoadConfigFileMissingOrPresent) {
  vantor::test::TempDir dir;
  EXPECT_FALSE(LoadConfig(dir.path() / "absent.toml"));
  EXPECT_EQ(TakeDiagnostics(), std::vector<std::string>{"Config " + (dir.path() / "absent.toml").string() + " not found"});
  // Not taken for a missing one: a folder in its place.
  std::filesystem::create_directories(dir.path() / "folder.toml");
  EXPECT_FALSE(LoadConfig(dir.path() / "folder.toml"));
  EXPECT_EQ(TakeDiagnostics(), std::vector<std::string>{"Config " + (dir.path() / "folder.toml").string() +
                                                        " is not a file; it is not read"});
  EXPECT_TRUE(LoadConfig(dir.write("v.toml", "log_verbose = true\n")));
  EXPECT_TRUE(log_verbose());
}

// The match is exact and case-sensitive, and other text simply reads as false: there is no result
// for "not a boolean" here, unlike for a checked boolean flag.
TEST_F(CvarTest, BooleansAreTrueOnlyForThreeWords) {
  for (const char* t : {"1", "yes", "true"}) EXPECT_TRUE(ParseBool(t)) << t;
  for (const char* t : {"TRUE", "Yes", "on", "2", "", "0", "false"}) EXPECT_FALSE(ParseBool(t)) << t;
}

// A boolean flag takes three words each way; any other text, or in a config
// file anything but a TOML boolean, is reported with the flag and the value,
// counted as rejected and leaves the flag as it was. The fullscreen flag
// reads every text instead: any other than the three true words is false,
// taken without a report (a config file still gives it a TOML boolean).
TEST_F(CvarTest, BooleanFlagsTakeTheirWordsAndRejectEverythingElse) {
  enum From { kArgument, kVariable, kFile };
  struct Case {
    From from;
    const char* given;      // the text, or the TOML value
    std::optional<bool> want;  // none: rejected
    const char* message;
  };
  // For a file, the text is pasted in as TOML, so "true" in quotes is a string and 1 is an
  // integer. Both are refused there, although the same words are taken on the command line.
  const Case cases[] = {
      {kArgument, "1", true, nullptr},
      {kArgument, "yes", true, nullptr},
      {kArgument, "true", true, nullptr},
      {kArgument, "0", false, nullptr},
      {kArgument, "no", false, nullptr},
      {kArgument, "false", false, nullptr},
      {kArgument, "maybe", std::nullopt,
       "Invalid value 'maybe' for flag 'show_debug_overlay' (expects a boolean) on the command line"},
      {kArgument, "TRUE", std::nullopt,
       "Invalid value 'TRUE' for flag 'show_debug_overlay' (expects a boolean) on the command line"},
      {kArgument, "on", std::nullopt,
       "Invalid value 'on' for flag 'show_debug_overlay' (expects a boolean) on the command line"},
      {kArgument, "off", std::nullopt,
       "Invalid value 'off' for flag 'show_debug_overlay' (expects a boolean) on the command line"},
      {kArgument, "2", std::nullopt,
       "Invalid value '2' for flag 'show_debug_overlay' (expects a boolean) on the command line"},
      {kArgument, "", std::nullopt,
       "Invalid value '' for flag 'show_debug_overlay' (expects a boolean) on the command line"},
      {kArgument, " true", std::nullopt,
       "Invalid value ' true' for flag 'show_debug_overlay' (expects a boolean) on the command line"},
      {kVariable, "no", false, nullptr},
      {kVariable, "perhaps", std::nullopt,
       "Invalid value 'perhaps' for flag 'show_debug_overlay' (expects a boolean) in KILN_SHOW_DEBUG_OVERLAY"},
      {kFile, "true", true, nullptr},
      {kFile, "false", false, nullptr},
      {kFile, "\"true\"", std::nullopt, "Flag 'show_debug_overlay' in t.toml expects a boolean; value ignored"},
      {kFile, "\"maybe\"", std::nullopt, "Flag 'show_debug_overlay' in t.toml expects a boolean; value ignored"},
      {kFile, "1", std::nullopt, "Flag 'show_debug_overlay' in t.toml expects a boolean; value ignored"},
      {kFile, "0", std::nullopt, "Flag 'show_debug_overlay' in t.toml expects a boolean; value ignored"},
  };
  for (const Case& c : cases) {
    // Start from the opposite of what is asked, so a taken value shows.
    for (const bool before : {false, true}) {
      // The source prints as its enum number: 0 is the command line, 1 the environment, 2 the
      // file.
      SCOPED_TRACE(testing::Message() << c.from << " '" << c.given << "' from " << before);
      ResetForTesting();
      // Set with the default source, so that the source under test outranks it; a higher source
      // would keep the tested value out.
      SetFlag("show_debug_overlay", before ? "true" : "false", Source::kDefault);
      const std::string given = c.given;
      switch (c.from) {
        // The joined string lives until the end of this full expression, so its pointer is still
        // good while Parse runs.
        case kArgument: Parse({("--show_debug_overlay=" + given).c_str()}); break;
        case kVariable:
          setenv("KILN_SHOW_DEBUG_OVERLAY", c.given, 1);
          ApplyEnvironment();
          // The value has been applied by now; removing the variable keeps it out of later calls
          // to ApplyEnvironment.
          unsetenv("KILN_SHOW_DEBUG_OVERLAY");
          break;
        case kFile: EXPECT_TRUE(LoadConfigText("show_debug_overlay = " + given + "\n", "t.toml")); break;
      }
      const auto d = TakeDiagnostics();
      // A rejected value must leave the starting one. "maybe" from true has to stay true, which a
      // fallback to false would break.
      EXPECT_EQ(show_debug_overlay(), c.want.value_or(before));
      EXPECT_EQ(RejectedValueCount(), c.want ? 0u : 1u);
      if (c.want) {
        EXPECT_TRUE(d.empty());
      } else {
        // Compares the whole list, so a second message fails the test as well as a wrong one.
        EXPECT_EQ(d, std::vector<std::string>{c.message});
      }
    }
  }
  // A bare boolean flag is true; every boolean word is some value.
  Parse({"--show_debug_overlay"});
  EXPECT_TRUE(show_debug_overlay());
  for (const char* t : {"1", "yes", "true"}) EXPECT_EQ(ParseBoolWord(t), true) << t;
  for (const char* t : {"0", "no", "false"}) EXPECT_EQ(ParseBoolWord(t), false) << t;
}


TEST_F(CvarTest, TheFullscreenFlagTakesEveryTextAndReadsOnlyTheThreeWordsAsTrue) {
  struct Case {
    const char* given;
    bool want;
  };
  const Case cases[] = {{"1", true}, {"yes", true}, {"true", true}, {"TRUE", false}, {"on", false},
                        {"2", false}, {"", false}, {"maybe", false}, {"0", false}};
  for (const Case& c : cases) {
    for (const bool before : {false, true}) {
      SCOPED_TRACE(testing::Message() << "'" << c.given << "' from " << before);
      ResetForTesting();
      SetFlag("fullscreen", before ? "true" : "false", Source::kDefault);
      Parse({(std::string("--fullscreen=") + c.given).c_str()});
      EXPECT_EQ(fullscreen(), c.want);
      // Without this reset the command line would still hold the flag and outrank the variable
      // tested next.
      ResetForTesting();
      SetFlag("fullscreen", before ? "true" : "false", Source::kDefault);
      setenv("KILN_FULLSCREEN", c.given, 1);
      ApplyEnvironment();
      unsetenv("KILN_FULLSCREEN");
      EXPECT_EQ(fullscreen(), c.want);
      EXPECT_EQ(RejectedValueCount(), 0u);
      EXPECT_TRUE(TakeDiagnostics().empty());
    }
  }
  // The file is stricter than the other two sources: "yes" in quotes is a TOML string and is
  // refused, though the same word is taken as an argument.
  EXPECT_TRUE(LoadConfigText("fullscreen = \"yes\"\n", "t.toml"));
  EXPECT_EQ(TakeDiagnostics(), std::vector<std::string>{"Flag 'fullscreen' in t.toml expects a boolean; value ignored"});
}

// A file's value is read against its flag's type, and its flag's own rule,
// even when the command line or the environment keeps it from applying; the
// higher source still wins.
TEST_F(CvarTest, ConfigValuesAreCheckedWhereAHigherSourceWins) {
  // Declared before the registrars, whose setters and getters refer to them, so they outlive the
  // registrations.
  uint32_t count = 0;
  double ratio = 0;
  // The setter and getter are auto parameters because each lambda passed in has a type of its own;
  // the entry stores them as callables.
  auto make_entry = [](const char* name, FlagType type, auto setter, auto getter) {
    FlagEntry e;
    e.name = name;
    e.type = type;
    e.group = "Test";
    e.setter = setter;
    e.getter = getter;
    e.default_value = "0";
    return e;
  };
  // The setter takes whatever stoul accepts, and stoul wraps "-1" to a huge number instead of
  // failing. The refusal of -1 below therefore has to come from the check against the flag's type.
  FlagRegistrar count_flag(make_entry(
      "test_count", FlagType::kUint32,
      [&](const std::string& t) { count = uint32_t(std::stoul(t)); return true; },
      [&] { return std::to_string(count); }));
  // to_string prints six decimals, which is why a value given as 0.5 is expected back as 0.500000.
  FlagRegistrar ratio_flag(make_entry(
      "test_ratio", FlagType::kDouble,
      [&](const std::string& t) { ratio = std::stod(t); return true; },
      [&] { return std::to_string(ratio); }));
  ASSERT_TRUE(count_flag.registered() && ratio_flag.registered());

  enum Higher { kNone, kArgument, kVariable };
  struct Case {
    const char* file;  // TOML text
    Higher higher;
    const char* flag;
    const char* higher_value;
    const char* want;  // the flag's value afterwards
    const char* message;  // nullptr: nothing reported
  };
  // The flags differ in strictness: the heap size takes " +16 " with its blanks and sign, while
  // net_seed refuses "5 ". For net_instance 253 passes and 254 does not. In the test_count = 7
  // case the setter must not leave 7 behind, as the getter reads the same variable and has to give
  // 5.
  const Case cases[] = {
      {"kilncrt_heap_size_mb = 128", kNone, "kilncrt_heap_size_mb", nullptr, "128", nullptr},
      {"kilncrt_heap_size_mb = 128", kArgument, "kilncrt_heap_size_mb", "32", "32", nullptr},
      {"kilncrt_heap_size_mb = \"lots\"", kNone, "kilncrt_heap_size_mb", nullptr, "64",
       "Invalid value 'lots' for flag 'kilncrt_heap_size_mb' (expects an integer) in t.toml"},
      {"kilncrt_heap_size_mb = \"lots\"", kArgument, "kilncrt_heap_size_mb", "32", "32",
       "Invalid value 'lots' for flag 'kilncrt_heap_size_mb' (expects an integer) in t.toml"},
      {"kilncrt_heap_size_mb = \"lots\"", kVariable, "kilncrt_heap_size_mb", "32", "32",
       "Invalid value 'lots' for flag 'kilncrt_heap_size_mb' (expects an integer) in t.toml"},
      {"kilncrt_heap_size_mb = 9999999999", kArgument, "kilncrt_heap_size_mb", "32", "32",
       "Invalid value '9999999999' for flag 'kilncrt_heap_size_mb' (expects an integer) in t.toml"},
      {"kilncrt_heap_size_mb = \" +16 \"", kArgument, "kilncrt_heap_size_mb", "32", "32", nullptr},
      {"test_count = 7", kArgument, "test_count", "5", "5", nullptr},
      {"test_count = -1", kArgument, "test_count", "5", "5",
       "Invalid value '-1' for flag 'test_count' (expects an integer) in t.toml"},
      {"test_ratio = \"0.25\"", kArgument, "test_ratio", "0.5", "0.500000", nullptr},
      {"test_ratio = \"half\"", kVariable, "test_ratio", "0.5", "0.500000",
       "Invalid value 'half' for flag 'test_ratio' (expects a number) in t.toml"},
      {"[Display]\nfullscreen = \"yes\"", kArgument, "fullscreen", "true", "true",
       "Flag 'fullscreen' in t.toml expects a boolean; value ignored"},
      {"log_file = \"file.log\"", kVariable, "log_file", "env.log", "env.log", nullptr},
      // A flag's own rule, narrower than its type, holds there too.
      {"kilncrt_heap_size_mb = 0", kArgument, "kilncrt_heap_size_mb", "32", "32",
       "Invalid value '0' for flag 'kilncrt_heap_size_mb' (expects an integer) in t.toml"},
      {"kilncrt_heap_size_mb = -3", kVariable, "kilncrt_heap_size_mb", "32", "32",
       "Invalid value '-3' for flag 'kilncrt_heap_size_mb' (expects an integer) in t.toml"},
      {"[Network]\nnet_instance = 254", kArgument, "net_instance", "3", "3",
       "Invalid value '254' for flag 'net_instance' (expects an integer) in t.toml"},
      {"net_instance = 253", kArgument, "net_instance", "3", "3", nullptr},
      {"net_seed = \"5 \"", kArgument, "net_seed", "9", "9",
       "Invalid value '5 ' for flag 'net_seed' (expects an integer) in t.toml"},
      {"net_port_remap = \"80\"", kVariable, "net_port_remap", "80:21080", "80:21080",
       "Invalid value '80' for flag 'net_port_remap' (expects a string) in t.toml"},
      {"net_port_remap = \"81:21081\"", kVariable, "net_port_remap", "80:21080", "80:21080", nullptr},
      {"screenshot_folder = \"\"", kArgument, "screenshot_folder", "shots", "shots",
       "Invalid value '' for flag 'screenshot_folder' (expects a string) in t.toml"},
      {"screenshot_frames = \"ten\"", kArgument, "screenshot_frames", "10", "10",
       "Invalid value 'ten' for flag 'screenshot_frames' (expects a string) in t.toml"},
      {"pad_script = \"1:0:NOSUCH\"", kVariable, "pad_script", "1:0:A", "",
       "Invalid value '1:0:NOSUCH' for flag 'pad_script' (expects a string) in t.toml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.file << " under " << c.higher);
    // Clears values, sources and the count, yet the two flags registered above stay registered, as
    // later cases go on using them.
    ResetForTesting();
    std::string var = "KILN_";
    // The cast matters because toupper is undefined for negative values. The prefix is added even
    // where the name begins alike, so kilncrt_heap_size_mb gives KILN_KILNCRT_HEAP_SIZE_MB.
    for (const char* p = c.flag; *p; ++p) var.push_back(char(std::toupper(static_cast<unsigned char>(*p))));
    if (c.higher == kArgument) Parse({(std::string("--") + c.flag + "=" + c.higher_value).c_str()});
    if (c.higher == kVariable) {
      setenv(var.c_str(), c.higher_value, 1);
      ApplyEnvironment();
      unsetenv(var.c_str());
    }
    // The higher source's own value must be accepted without a message, so that whatever is
    // reported below comes from the file.
    ASSERT_TRUE(TakeDiagnostics().empty());
    // True even where the value is refused, since the text itself is valid TOML.
    EXPECT_TRUE(LoadConfigText(c.file, "t.toml"));
    EXPECT_EQ(GetFlag(c.flag), c.want);
    const auto d = TakeDiagnostics();
    // A bad value in the file is counted even when a higher source holds the flag.
    EXPECT_EQ(RejectedValueCount(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(d, std::vector<std::string>{c.message});
    } else {
      EXPECT_TRUE(d.empty());
    }
  }
}

// A variable the command line keeps out is checked as the file's values
// are, and reported in the same words, but not counted: the start-up goes on.
TEST_F(CvarTest, EnvironmentValuesAreCheckedWhereTheCommandLineWins) {
  struct Case {
    const char* flag;
    const char* argument;  // nullptr: none on the command line
    const char* variable;
    const char* want;
    const char* message;  // nullptr: nothing reported
    // Kept apart from message because the two can differ: "lots" under an argument is reported but
    // adds nothing. The last case has no argument, so its bad value was really up for use and adds
    // one.
    uint32_t rejected;
  };
  const Case cases[] = {
      {"kilncrt_heap_size_mb", "32", "128", "32", nullptr, 0},
      {"kilncrt_heap_size_mb", "32", "lots", "32",
       "Invalid value 'lots' for flag 'kilncrt_heap_size_mb' (expects an integer) in KILN_KILNCRT_HEAP_SIZE_MB", 0},
      {"kilncrt_heap_size_mb", "32", "0", "32",
       "Invalid value '0' for flag 'kilncrt_heap_size_mb' (expects an integer) in KILN_KILNCRT_HEAP_SIZE_MB", 0},
      {"show_debug_overlay", "true", "maybe", "true",
       "Invalid value 'maybe' for flag 'show_debug_overlay' (expects a boolean) in KILN_SHOW_DEBUG_OVERLAY", 0},
      // Any text is fullscreen's: nothing to report.
      {"fullscreen", "true", "maybe", "true", nullptr, 0},
      {"net_instance", "3", "254", "3", "Invalid value '254' for flag 'net_instance' (expects an integer) in KILN_NET_INSTANCE",
       0},
      {"net_port_remap", "80:21080", "80", "80:21080",
       "Invalid value '80' for flag 'net_port_remap' (expects a string) in KILN_NET_PORT_REMAP", 0},
      {"log_file", "cli.log", "env.log", "cli.log", nullptr, 0},
      // Applied, a bad variable is refused and counted as before.
      {"net_instance", nullptr, "254", "0", "Invalid value '254' for flag 'net_instance' (expects an integer) in KILN_NET_INSTANCE",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flag << " = " << c.variable);
    ResetForTesting();
    std::string var = "KILN_";
    for (const char* p = c.flag; *p; ++p) var.push_back(char(std::toupper(static_cast<unsigned char>(*p))));
    // Goes in before the environment is applied, so that the variable meets a flag already held by
    // a higher source.
    if (c.argument) Parse({(std::string("--") + c.flag + "=" + c.argument).c_str()});
    ASSERT_TRUE(TakeDiagnostics().empty());
    setenv(var.c_str(), c.variable, 1);
    ApplyEnvironment();
    unsetenv(var.c_str());
    // With an argument this is the argument's value. In the last case nothing valid was given, so
    // net_instance reads 0.
    EXPECT_EQ(GetFlag(c.flag), c.want);
    const auto d = TakeDiagnostics();
    EXPECT_EQ(RejectedValueCount(), c.rejected);
    if (c.message) {
      EXPECT_EQ(d, std::vector<std::string>{c.message});
    } else {
      EXPECT_TRUE(d.empty());
    }
  }
}

// The callback receives the flag's value in its own spelling, not the text that was set: "yes"
// arrives as true and "0" as false. That is also why "true" after "yes" is no change.
TEST_F(CvarTest, ChangeCallbackFiresOnEveryChange) {
  std::vector<std::string> seen;
  RegisterChangeCallback("fullscreen", [&](const std::string& name, const std::string& value) {
    seen.push_back(name + "=" + value);
  });
  SetFlag("fullscreen", "yes");
  SetFlag("fullscreen", "true");  // same value: no change
  SetFlag("fullscreen", "0");
  EXPECT_EQ(seen, (std::vector<std::string>{"fullscreen=true", "fullscreen=false"}));
}

TEST_F(CvarTest, RegistrarRegistersAppliesAndUnregisters) {
  std::string value;
  // Builds an equal entry on each call, so the second one collides with the first by name.
  auto make_entry = [&] {
    FlagEntry e;
    e.name = "test_flag";
    e.type = FlagType::kString;
    e.group = "Test";
    e.setter = [&](const std::string& t) { value = t; return true; };
    e.getter = [&] { return value; };
    e.lifecycle = kLifecycleLive;
    return e;
  };
  {
    // The registration lasts as long as this object, so the flag is gone once the block ends.
    FlagRegistrar registrar(make_entry());
    ASSERT_TRUE(registrar.registered());
    EXPECT_FALSE(RegisterFlag(make_entry()).success);  // duplicate name
    // The function is handed the registered entry itself and not a copy, as the lookup on the next
    // line sees the new lifecycle.
    EXPECT_TRUE(registrar.apply_([](FlagEntry& e) { e.lifecycle = kLifecycleStartup; }));
    EXPECT_EQ(GetEntry("test_flag")->lifecycle, kLifecycleStartup);
    // Being marked as a startup flag does not stop a direct set; the value reaches the setter.
    EXPECT_TRUE(SetFlag("test_flag", "abc").applied);
    EXPECT_EQ(value, "abc");
  }
  EXPECT_FALSE(IsRegistered("test_flag"));
  // An entry without a name could not be looked up, so registering it has to fail.
  FlagEntry nameless;
  EXPECT_FALSE(RegisterFlag(nameless).success);
}

}  // namespace
}  // namespace kiln::cvar
