// The start-up sequence end to end on a temporary game root: every failure
// row with its exact text, box and exit code, the window title, the key
// bindings and overlays, the module launch and its watcher.
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <regex>
#include <gtest/gtest.h>
#include <unistd.h>
#include <thread>

#include "app/host_entry.h"
#include "app/kiln_app.h"
#include "app_test_support.h"
#include "app/vantor_app.h"
#include "game/flow/flow_states.h"
#include "game/flow_test_support.h"
#include "game/flow/frame.h"
#include "game/flow/game_main.h"
#include "game/flow/game_object.h"
#include "game/flow/state_manager.h"
#include "game/flow/state_requests.h"
#include "generated/default/function_table.h"
#include "init/host_connections.h"
#include "init/title_start.h"
#include "kiln/cvar/cvar.h"
#include "kiln/gfx/display_clock.h"
#include "kiln/gfx/gfx.h"
#include "kiln/gfx/null_backend.h"
#include "kiln/gpu/null/null_graphics_system.h"
#include "kiln/kernel/kernel_init.h"
#include "kiln/logging/logging.h"
#include "kiln/ui/binds.h"
#include "kiln/ui/message_box.h"
#include "kiln/ui/window.h"
#include "kiln/ui/windowed_app_context.h"
#include "kiln/xam/content.h"
#include "kiln/xam/xam_input.h"
#include "data/records/save_scheduler.h"
#include "online/platform/platform_save.h"
#include "platform/system/file_layer.h"
#include "platform/system/user_slot.h"
#include "support/temp_dir.h"

namespace vantor::host {
namespace {

// A host over the title's image whose image description a test may change.
class HostApp : public KilnApp {
 public:
  HostApp(kiln::ui::WindowedAppContext& ctx, kiln::PPCImageInfo image)
      : KilnApp(ctx, "vantor", image) {}
  std::function<void(HostApp&)> on_main_thread_created;
  void OnMainThreadCreated(kiln::system::XThread*) override {
    if (on_main_thread_created) on_main_thread_created(*this);
  }
};

// Gives a test its own temporary folders, a captured log and recorded message boxes, and runs the
// host through Run. The settings it touches belong to the process and not to the fixture, so SetUp
// and TearDown have to leave them neutral for whatever test comes next.
class StartupTest : public ::testing::Test {
 public:
  void SetUp() override {
    kiln::cvar::ResetForTesting();
    kiln::SetMessageBoxMode(kiln::MessageBoxMode::kRecordOnly);
    kiln::ClearRecordedMessageBoxes();
    kiln::AddSink(capture);
    game_root = dir.path() / "game";
    std::filesystem::create_directories(game_root);
  }
  void TearDown() override {
    kiln::RemoveSink(capture);
    // The failure switches below are global and make start-up steps fail on purpose. They outlive
    // a test, so a new one needs its reset here, or later tests fail for no visible reason.
    kiln::ui::Window::SetCreateFailureForTesting(false);
    kiln::gpu::null::NullGraphicsSystem::test_knobs() = {};
    KilnApp::SetRuntimeKnobsForTesting({});
    kiln::kernel::crt::SetInitHeapFailureForTesting(false);
    vantor::guest::SetTitleMain(nullptr);
    kiln::SetMessageBoxMode(kiln::MessageBoxMode::kAuto);
    kiln::cvar::ResetForTesting();
    // A run sets up logging from its own flags, among them a log file in the temporary folder;
    // this puts back a plain set-up at info level.
    kiln::InitLogging(kiln::BuildLogConfig(std::nullopt, "info", {}));
  }

  std::vector<std::string> Args(std::vector<std::string> extra) const {
    std::vector<std::string> args = {"vantor", "--log_file=" + (dir.path() / "run.log").string(),
                                     "--user_data_root=" + (dir.path() / "user").string(),
                                     "--cache_root=" + (dir.path() / "cache").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }
  std::string RootArg() const { return "--game_data_root=" + game_root.string(); }

  // Runs the whole host entry on a headless loop and returns its exit code. loop_result is what
  // that loop reports when it ends, so a test passes a telling number such as 3 or 7 to see
  // whether it comes through. Without a factory the application is a HostApp over the title's
  // image.
  int Run(std::vector<std::string> extra, ApplicationFactory factory = {}, int loop_result = 0) {
    HostEntryServices services;
    services.make_context = [loop_result] {
      auto c = std::make_unique<kiln::ui::HeadlessWindowedAppContext>();
      c->set_loop_result(loop_result);
      return c;
    };
    services.create_application = factory ? factory : [](kiln::ui::WindowedAppContext& ctx) {
      return std::make_unique<HostApp>(ctx, vantor::guest::image_info());
    };
    return host_entry(Args(std::move(extra)), services);
  }

  // Lines of category "core" at or above the level.
  std::vector<std::string> CoreLines(int level = SPDLOG_LEVEL_INFO) const {
    std::vector<std::string> out;
    // The sink keeps the formatted line; the message follows the four
    // bracketed fields (time, category, level, source).
    static const std::regex prefix(R"(^(\[[^\]]*\] ){4})");
    for (const auto& e : capture->Snapshot())
      if (e.logger_name == "core" && e.level >= level)
        out.push_back(std::regex_replace(e.text, prefix, "", std::regex_constants::format_first_only));
    return out;
  }
  bool Logged(const std::string& text) const {
    for (const auto& l : CoreLines(SPDLOG_LEVEL_TRACE))
      if (l == text) return true;
    return false;
  }

  vantor::test::TempDir dir;
  std::filesystem::path game_root;
  // Shared with the logging layer while it is registered. SetUp registers it and TearDown removes
  // it, so whoever swaps the pointer must register the new sink too.
  std::shared_ptr<LogCaptureSink> capture = std::make_shared<LogCaptureSink>();
};

// Walks a table of failures. For each row the folder is emptied, prepare writes files, sets
// switches and returns the flags, the host runs, and then the log, the boxes and the exit code are
// compared. Where a box is expected, its text has to be the same string as the logged one.
TEST_F(StartupTest, EveryFailureRowLogsItsTextShowsItsBoxAndExitsOne) {
  struct Row {
    const char* name;
    std::function<std::vector<std::string>(StartupTest&)> prepare;
    std::function<std::string(StartupTest&)> text;
    bool box;
    // The line of the layer below that says why, in words, before the host's
    // own (empty: none is asked for).
    std::function<std::string(StartupTest&)> cause = {};
  };
  // A file that is no plug-in where the loader looks for one, named for this process.
  const std::string not_a_plugin = "notaplugin_" + std::to_string(getpid());
  // The loader looks beside the executable, so this file cannot live in the temporary folder and
  // is removed by hand in the loop. The process id keeps test processes running side by side from
  // writing the same file.
  const std::filesystem::path not_a_plugin_file =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / ("libkilngpu_" + not_a_plugin + ".so");
  const auto with_module = [](StartupTest& t) { t.dir.write("game/default.xex", test::title_module()); };
  const Row rows[] = {
      {"plug-in not loaded",
       [](StartupTest& t) { return std::vector<std::string>{"--gpu_plugin=nosuch", t.RootArg()}; },
       [](StartupTest&) { return std::string("Failed to load GPU plugin 'nosuch'. See log for details."); },
       true,
       [](StartupTest&) {
         return std::string("GPU plugin 'nosuch' did not load: no such file: libkilngpu_nosuch.so is not next to "
                            "the executable or the runtime");
       }},
      {"plug-in file is not a plug-in",
       [&](StartupTest& t) {
         // Nineteen bytes are fewer than an ELF header, which is why the dynamic loader's words
         // are "file too short". The stream is a temporary, so the file is closed and written out
         // before the host starts.
         std::ofstream(not_a_plugin_file, std::ios::binary) << "not a shared object";
         return std::vector<std::string>{"--gpu_plugin=" + not_a_plugin, t.RootArg()};
       },
       [&](StartupTest&) { return "Failed to load GPU plugin '" + not_a_plugin + "'. See log for details."; },
       true,
       [&](StartupTest&) {
         return "GPU plugin '" + not_a_plugin + "' did not load: " + not_a_plugin_file.string() +
                " is not a plug-in (file too short)";
       }},
      {"presentation set-up fails",
       [](StartupTest& t) {
         kiln::gpu::null::NullGraphicsSystem::test_knobs().setup_status = 0x40000000;
         return std::vector<std::string>{"--gpu_plugin=null", t.RootArg()};
       },
       [](StartupTest&) { return std::string("Graphics presentation setup failed: 40000000"); }, false},
      {"window not created",
       [](StartupTest& t) {
         kiln::ui::Window::SetCreateFailureForTesting(true);
         return std::vector<std::string>{t.RootArg()};
       },
       [](StartupTest&) { return std::string("Failed to create window"); }, false},
      {"no game root", [](StartupTest&) { return std::vector<std::string>{}; },
       [](StartupTest&) { return std::string("--game_data_root was not provided."); }, true},
      {"game root is a file",
       [](StartupTest& t) {
         const auto file = t.dir.write("not_a_folder", "x");
         return std::vector<std::string>{"--game_data_root=" + file.string()};
       },
       [](StartupTest& t) {
         return "--game_data_root does not exist: " + (t.dir.path() / "not_a_folder").string();
       },
       true},
      {"game root missing",
       [](StartupTest& t) { return std::vector<std::string>{"--game_data_root=" + (t.dir.path() / "none").string()}; },
       [](StartupTest& t) { return "--game_data_root does not exist: " + (t.dir.path() / "none").string(); }, true},
      {"runtime set-up fails",
       [&](StartupTest& t) {
         with_module(t);
         kiln::RuntimeTestKnobs knobs;
         knobs.fail_setup = true;
         knobs.setup_status = 0xC0000017;
         KilnApp::SetRuntimeKnobsForTesting(knobs);
         return std::vector<std::string>{t.RootArg()};
       },
       [](StartupTest&) { return std::string("Runtime setup failed: C0000017"); }, false},
      {"entry module missing", [](StartupTest& t) { return std::vector<std::string>{t.RootArg()}; },
       [](StartupTest& t) { return "Entrypoint XEX not found: " + (t.game_root / "default.xex").string(); },
       true},
      {"folder case differs",
       [](StartupTest& t) {
         t.dir.write("game/Media/boot.xex", test::title_module());
         return std::vector<std::string>{t.RootArg()};
       },
       [](StartupTest& t) { return "Entrypoint XEX not found: " + (t.game_root / "default.xex").string(); },
       true},
      {"garbage module",
       [](StartupTest& t) {
         // Long enough to be read as a header, so the cause is the wrong magic and not a short
         // read as in the next row.
         t.dir.write("game/default.xex", "garbage, not a module but long enough for a header");
         return std::vector<std::string>{t.RootArg()};
       },
       [](StartupTest&) { return std::string("Failed to load XEX (game:\\default.xex): C000007B"); }, true,
       [](StartupTest& t) {
         return "module game:\\default.xex (" + (t.game_root / "default.xex").string() +
                ") not loaded: not an image: not a module (bad magic)";
       }},
      {"module shorter than its header",
       [](StartupTest& t) {
         // The right magic and nothing after it: four bytes pass for the start of a module, but
         // the header cannot be read.
         t.dir.write("game/default.xex", "XEX2");
         return std::vector<std::string>{t.RootArg()};
       },
       [](StartupTest&) { return std::string("Failed to load XEX (game:\\default.xex): C000007B"); }, true,
       [](StartupTest& t) {
         return "module game:\\default.xex (" + (t.game_root / "default.xex").string() +
                ") not loaded: not an image: no module header can be read from it";
       }},
      {"truncated module",
       [](StartupTest& t) {
         const std::string m = test::title_module();
         // Half of a valid module keeps the magic and the beginning of the header, so the
         // complaint is a truncated header and not an unreadable one.
         t.dir.write("game/default.xex", m.substr(0, m.size() / 2));
         return std::vector<std::string>{t.RootArg()};
       },
       [](StartupTest&) { return std::string("Failed to load XEX (game:\\default.xex): C000007B"); }, true,
       [](StartupTest& t) {
         return "module game:\\default.xex (" + (t.game_root / "default.xex").string() +
                ") not loaded: not an image: truncated header";
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::filesystem::remove_all(game_root);
    std::filesystem::create_directories(game_root);
    kiln::ClearRecordedMessageBoxes();
    capture = std::make_shared<LogCaptureSink>();
    kiln::AddSink(capture);
    const std::vector<std::string> args = row.prepare(*this);
    EXPECT_EQ(Run(args), 1);
    const std::string text = row.text(*this);
    const auto errors = CoreLines(SPDLOG_LEVEL_ERROR);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], text);
    // Every other error line: the cause in words, when the row names one.
    static const std::regex fields(R"(^(\[[^\]]*\] ){3})");
    // These lines lose three bracketed fields where CoreLines takes off four, so "[a] [b] [c]
    // text" becomes "text"; a fourth field would stay in the string and break the comparison.
    std::vector<std::string> causes;
    for (const auto& e : capture->Snapshot())
      if (e.logger_name != "core" && e.level >= SPDLOG_LEVEL_ERROR)
        causes.push_back(std::regex_replace(e.text, fields, "", std::regex_constants::format_first_only));
    // The comparison is of the whole list: exactly one cause and nothing else. Rows without a
    // cause leave errors of other categories unchecked.
    if (row.cause) {
      EXPECT_EQ(causes, std::vector<std::string>{row.cause(*this)});
    }
    std::filesystem::remove(not_a_plugin_file);
    const auto boxes = kiln::GetRecordedMessageBoxes();
    if (row.box) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].type, kiln::SimpleMessageBoxType::kError);
      EXPECT_EQ(boxes[0].text, text);
    } else {
      EXPECT_TRUE(boxes.empty());
    }
    EXPECT_FALSE(Logged("Execution complete"));
    kiln::RemoveSink(capture);
    // Resets the switches by hand between rows; without it the window failure of one row would
    // also stop the rows after it. SetUp then leaves a registered sink for the final TearDown. The
    // sink removed above is removed once more inside TearDown, so RemoveSink has to put up with a
    // second removal.
    TearDown();
    SetUp();
  }
}

TEST_F(StartupTest, CrtHeapFailureWhenTheImageAsksForTheHeap) {
  dir.write("game/default.xex", test::title_module());
  // Takes effect together with the image field set below: the switch makes the heap fail, the
  // field makes the host ask for it.
  kiln::kernel::crt::SetInitHeapFailureForTesting(true);
  kiln::PPCImageInfo image = vantor::guest::image_info();
  image.kilncrt_heap = 1;
  EXPECT_EQ(Run({RootArg()}, [image](kiln::ui::WindowedAppContext& ctx) {
              return std::make_unique<HostApp>(ctx, image);
            }),
            1);
  EXPECT_EQ(CoreLines(SPDLOG_LEVEL_ERROR), std::vector<std::string>{"Failed to initialize kilncrt heap"});
  EXPECT_TRUE(kiln::GetRecordedMessageBoxes().empty());
}

TEST_F(StartupTest, FailedLaunchQuitsTheLoopWithoutWatcher) {
  dir.write("game/default.xex", test::title_module());
  kiln::RuntimeTestKnobs knobs;
  knobs.fail_prepare_launch = true;
  KilnApp::SetRuntimeKnobsForTesting(knobs);
  // The result is 3, the loop's own, and not the 1 of the start-up failures: the loop is entered
  // and its result is what the process returns.
  EXPECT_EQ(Run({RootArg()}, {}, 3), 3);
  EXPECT_EQ(CoreLines(SPDLOG_LEVEL_ERROR), std::vector<std::string>{"Failed to launch module"});
  EXPECT_FALSE(Logged("Execution complete"));
}

// An empty title falls back to the name in the third argument, and the stamp, when wanted, follows
// in brackets after a space. The stamp is spelled out in full, so a change of version or build
// kind in it must be made here too.
TEST(WindowTitleTest, TitleRule) {
  const struct {
    const char* title;
    bool stamp;
    const char* expected;
  } cases[] = {
      {"", false, "vantor"},
      {"", true, "vantor [kilnworks-0.1.0-r1-Release]"},
      {"Game", false, "Game"},
      {"Game", true, "Game [kilnworks-0.1.0-r1-Release]"},
  };
  for (const auto& c : cases) EXPECT_EQ(WindowTitleFor(c.title, c.stamp, "vantor"), c.expected);
}

TEST(EntryLookupTest, OnlyTheExactPrefixesDropAndOnlyTheLastComponentIgnoresCase) {
  vantor::test::TempDir dir;
  dir.write("DEFAULT.XEX", "x");
  dir.write("media/boot.xex", "x");
  const struct {
    const char* entry;
    bool found;
    std::filesystem::path looked_for;
  } cases[] = {
      {"game:\\default.xex", true, dir.path() / "default.xex"},
      {"d:\\media\\boot.xex", true, dir.path() / "media/boot.xex"},
      {"d:\\MEDIA\\boot.xex", false, dir.path() / "MEDIA/boot.xex"},
      {"GAME:\\default.xex", false, dir.path() / "GAME:/default.xex"},
      {"ab", false, dir.path() / "ab"},
      {"game:\\\\..\\escape.xex", false, dir.path() / "../escape.xex"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    std::filesystem::path full;
    // The path is filled in on failure as well, and it keeps the spelling asked for: default.xex
    // is reported although the file on disk is DEFAULT.XEX.
    EXPECT_EQ(FindEntryModuleOnHost(dir.path(), c.entry, &full).has_value(), c.found);
    EXPECT_EQ(full, c.looked_for);
  }
}

// The title of the in-process run: the real game flow over recording
// services, whose first state leaves after a number of steps.
constexpr int kStepsBeforeLeaving = 4;
std::atomic<int> g_fixed_updates{0};
// Filled by the title while it runs and compared after Run. The starting values are ones the test
// rejects, so a title that never ran cannot pass: pad_result starts at 0xFFFFFFFF where 0 is
// expected.
struct SeenByTitle {
  std::string game_root;
  std::filesystem::path content_root;
  bool save_platform = false;
  bool gfx_backend = false;
  uint32_t pad_result = 0xFFFFFFFF;
  bool display_clock_running = false;
} g_seen;

class LeaveAfterSteps : public GameState {
 public:
  void fixed_update(float) override {
    // Steps 1 to 3 only count; the fourth sets leaving. A further step would make the count 5 and
    // fail the test, so the flow must stop stepping as soon as the flag is up.
    if (++g_fixed_updates >= kStepsBeforeLeaving) leaving = 1;
  }
};
class LeavingFactory : public StateFactory {
 public:
  GameState* create(const StateDescriptor&) override { return new LeaveAfterSteps; }
};

// Notes what the host has set up, then plays the real game_main over recording services and a fake
// clock. The notes come first, before the globals are reset.
int LeavingTitleMain() {
  // Static, since pointers to these are handed to the flow and the factory's is not taken back
  // before returning.
  static vantor::testing::RecordingServices services;
  static vantor::testing::FakeFrameClock clock;
  static LeavingFactory factory;
  g_seen.game_root = file_layer_game_root();
  g_seen.content_root = kiln::xam::content_user_data_root();
  g_seen.save_platform = save_scheduler().platform == &content_save_platform();
  g_seen.gfx_backend = kiln::gfx::backend() != nullptr;
  PadInputState pad;
  g_seen.pad_result = kiln::xam::XamInputGetState(0, 0, &pad);
  g_seen.display_clock_running = !kiln::gfx::display_clock().stopped();
  flow_globals_reset();
  frame_globals_reset();
  flow_services_set(&services);
  frame_timer_set(&clock);
  *game_object_get() = GameObject{};
  clock.next_elapsed = 1.0 / 60.0;
  // The factory goes in from within game_main: state_manager is followed without a null test, so
  // it has to exist by the time the controller slots are set up.
  services.on_controller_slots_init = [](vantor::testing::RecordingServices&) {
    state_manager->factory = &factory;
  };
  const int result = game_main();
  flow_services_set(nullptr);
  frame_timer_set(nullptr);
  return result;
}

TEST_F(StartupTest, TitleEndingNormallyLogsExecutionCompleteAndExitsWithTheLoopResult) {
  // The entry is asked for as default.xex, so this spelling also takes the case-blind match of the
  // last component through a full start-up.
  dir.write("game/DEFAULT.XEX", test::title_module());
  g_fixed_updates = 0;
  const int result = Run({RootArg(), "--gpu_plugin=null"},
                         [](kiln::ui::WindowedAppContext& ctx) {
                           return std::make_unique<VantorApp>(ctx, &LeavingTitleMain);
                         },
                         7);
  EXPECT_EQ(result, 7);
  EXPECT_EQ(g_fixed_updates.load(), kStepsBeforeLeaving);
  const auto lines = CoreLines();
  const std::vector<std::string> expected = {"Initializing shader storage for title 56540801...",
                                             "Execution complete"};
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(kiln::GetRecordedMessageBoxes().empty());
  // What the title saw of the host while it ran.
  EXPECT_EQ(g_seen.game_root, game_root.string());
  EXPECT_EQ(g_seen.content_root, dir.path() / "user");
  EXPECT_TRUE(g_seen.save_platform);
  EXPECT_TRUE(g_seen.gfx_backend);
  EXPECT_EQ(g_seen.pad_result, 0u);  // the keyboard drives slot 0
  EXPECT_TRUE(g_seen.display_clock_running);
  // Undone once the title has ended; paced presents wait no more.
  EXPECT_TRUE(kiln::gfx::display_clock().stopped());
  EXPECT_EQ(kiln::gfx::backend(), nullptr);
  EXPECT_EQ(save_scheduler().platform, nullptr);
}

// The real title on the null back end, whose device creation fails.
int TitleMainWithFailingDevice() {
  // The cast gives null both for another kind of back end and for none at all; 99 then stands
  // apart from the 1 the test expects.
  auto* null_backend = dynamic_cast<kiln::gfx::NullBackend*>(kiln::gfx::backend());
  if (!null_backend) return 99;
  null_backend->set_failing(kiln::gfx::GfxOp::CreateDevice, true);
  const int result = vantor::title_main();
  null_backend->set_failing(kiln::gfx::GfxOp::CreateDevice, false);
  return result;
}

TEST_F(StartupTest, FailedRenderSetUpEndsTheTitleAndTheProcessWithOne) {
  dir.write("game/default.xex", test::title_module());
  // No loop result is given, so it stays 0; the 1 expected below therefore comes from the title
  // and not from the loop.
  const int result = Run({RootArg(), "--gpu_plugin=null"}, [](kiln::ui::WindowedAppContext& ctx) {
    return std::make_unique<VantorApp>(ctx, &TitleMainWithFailingDevice);
  });
  EXPECT_EQ(result, 1);
  // The title logs without a source field, so only the texts' ends compare.
  const auto errors = CoreLines(SPDLOG_LEVEL_ERROR);
  const char* expected[] = {"] render_device_setup: the graphics device could not be created",
                            "] game_init: the render set-up failed; start-up stops"};
  ASSERT_EQ(errors.size(), 2u);
  for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(errors[i].ends_with(expected[i])) << errors[i];
  // The title did run and return, so this line is logged even though it failed; the start-up
  // failures in the table never get that far.
  EXPECT_TRUE(Logged("Execution complete"));
  EXPECT_EQ(kiln::gfx::backend(), nullptr);
}

// Drives one application on a headless loop by hand.
class AppTest : public StartupTest {
 protected:
  // Does by hand what Run leaves to host_entry: parse the flags, build the application, initialise
  // it. The loop is not run, so the window and overlays can be looked at in between. An ASSERT
  // here leaves only this function, so a test goes on after it and has to check its pointers
  // itself.
  void Start(std::vector<std::string> extra, bool expect_ok = true) {
    const auto args = Args(std::move(extra));
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    kiln::cvar::Init(int(argv.size()), argv.data());
    app = std::make_unique<HostApp>(ctx, vantor::guest::image_info());
    ASSERT_EQ(app->OnInitialize(), expect_ok);
  }
  void RunPending() {
    ctx.ExecutePendingFunctionsFromUIThread(false);
    ctx.ExecutePendingFunctionsFromUIThread(false);
  }
  void Finish() {
    // Functions still queued run while the application exists, since they may refer to it;
    // OnDestroy comes before the object goes.
    ctx.ExecutePendingFunctionsFromUIThread(false);
    app->OnDestroy();
    app.reset();
  }
  void TearDown() override {
    // Skipped when the test has already called Finish. The application goes before the base class
    // resets the flags and switches it was started with.
    if (app) Finish();
    StartupTest::TearDown();
  }
  // Declared ahead of app, so it is destroyed after it; the application was built on a reference
  // to this context.
  kiln::ui::HeadlessWindowedAppContext ctx;
  std::unique_ptr<HostApp> app;
};

TEST_F(AppTest, BindTableTogglesAndTheInputGate) {
  Start({"--gpu_plugin=null"}, false);  // no game root: start-up fails after the overlays
  ASSERT_NE(app->window(), nullptr);
  EXPECT_EQ(app->window()->title(), "vantor");
  const auto binds = kiln::ui::ListBinds();
  ASSERT_EQ(binds.size(), 4u);
  const char* expected[4][3] = {{"bind_debug_overlay", "F3", "Toggle debug overlay"},
                                {"bind_console", "Backtick", "Toggle console overlay"},
                                {"bind_settings", "F4", "Toggle settings overlay"},
                                {"bind_achievements", "F7", "Toggle achievements overlay"}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(binds[i].name, expected[i][0]);
    EXPECT_EQ(binds[i].key_name, expected[i][1]);
    EXPECT_EQ(binds[i].description, expected[i][2]);
  }
  auto press = [&](int32_t key) {
    kiln::ui::KeyEvent e(app->window(), key);
    app->OnKeyDown(e);
  };
  const auto& gate = *app->overlay_input_gate();
  EXPECT_FALSE(gate.overlay_open());
  press(SDLK_F3);
  EXPECT_NE(app->debug_overlay(), nullptr);
  EXPECT_TRUE(gate.overlay_open());
  EXPECT_TRUE(gate.guest_input_active());  // open, but the toolkit claims nothing
  press(SDLK_BACKQUOTE);
  press(SDLK_F4);
  EXPECT_NE(app->console_overlay(), nullptr);
  EXPECT_NE(app->settings_overlay(), nullptr);
  press(SDLK_F3);
  press(SDLK_BACKQUOTE);
  press(SDLK_F4);
  EXPECT_EQ(app->debug_overlay(), nullptr);
  EXPECT_FALSE(gate.overlay_open());
  // No runtime: the achievements overlay cannot be built and stays closed.
  press(SDLK_F7);
  EXPECT_EQ(app->achievements_overlay(), nullptr);
  EXPECT_FALSE(gate.overlay_open());

  // The fullscreen flag follows the three truthy texts; any other is windowed.
  for (const char* off : {"0", "TRUE", "on"}) {
    // Going to "yes" first makes each round see a real change; otherwise the second and third
    // texts would find the window already windowed.
    kiln::cvar::SetFlag("fullscreen", "yes");
    EXPECT_TRUE(app->window()->IsFullscreen());
    kiln::cvar::SetFlag("fullscreen", off);
    EXPECT_FALSE(app->window()->IsFullscreen()) << off;
  }

  Finish();
  EXPECT_TRUE(kiln::ui::ListBinds().empty());
}

TEST_F(AppTest, ShowDebugOverlayFlagOpensItAndBuildStampTitle) {
  Start({"--gpu_plugin=null", "--show_debug_overlay=true", "--window_title=Game",
         "--window_title_build_stamp=true"},
        false);
  EXPECT_EQ(app->window()->title(), "Game [kilnworks-0.1.0-r1-Release]");
  ASSERT_NE(app->debug_overlay(), nullptr);
  kiln::ui::KeyEvent f3(app->window(), SDLK_F3);
  app->OnKeyDown(f3);
  EXPECT_EQ(app->debug_overlay(), nullptr);  // the first press closes it
}

TEST_F(AppTest, NoPluginMeansNoOverlaysAndNoBinds) {
  dir.write("game/default.xex", test::title_module());
  // TRUE in capitals does not count as true, so the stamp is left off and the title is the bare
  // name. With a game root and a module present, initialising succeeds even without a plug-in.
  Start({RootArg(), "--window_title_build_stamp=TRUE"});
  EXPECT_EQ(app->window()->title(), "vantor");
  EXPECT_EQ(app->overlay_drawer(), nullptr);
  EXPECT_TRUE(kiln::ui::ListBinds().empty());
}

}  // namespace
}  // namespace vantor::host
