/*
 * Drives host_entry from its argument list to its exit code, with a headless context and a
 * scripted app in place of the real ones. EntryRun supplies both factories and records how far the
 * start got, so a test can check the exit code together with what was created and destroyed. Flags
 * and the COM failure switch are process-wide, which is why the fixture resets them after its
 * tests. The closing tests check the mapping of positional arguments and the fixed facts of the
 * real application.
 */
#include "app/host_entry.h"

#include <gtest/gtest.h>

#include "app/com_shim.h"
#include "app_test_support.h"
#include "kiln/cvar/cvar.h"
#include "kiln/ui/windowed_app_context.h"

namespace vantor::host {
namespace {

// The fields set before the call script the run; the bools below them report it afterwards. Both
// lambdas capture this, so the object has to outlive the host_entry call, which it does because
// the call is made inside operator().
struct EntryRun {
  bool fail_context = false;
  bool initialize_result = true;
  int loop_result = 0;
  bool context_made = false;
  bool app_created = false;
  bool destroyed = false;
  std::map<std::string, std::string> options;

  int operator()(const std::vector<std::string>& args) {
    HostEntryServices services;
    services.make_context = [this] {
      context_made = true;
      auto c = std::make_unique<kiln::ui::HeadlessWindowedAppContext>();
      // A failing context is still created and returned: context_made turns true even when
      // fail_context is set, and the failure shows only once the context is initialised.
      c->set_fail_initialize(fail_context);
      c->set_loop_result(loop_result);
      return c;
    };
    services.create_application = [this](kiln::ui::WindowedAppContext& ctx) {
      app_created = true;
      auto app = std::make_unique<test::ScriptedApp>(ctx);
      app->initialize_result = initialize_result;
      // The app is handed over to the caller, so the flag lives out here, where it can still be
      // read after the app is gone.
      app->destroyed = &destroyed;
      return app;
    };
    return host_entry(args, services);
  }
};

class HostEntryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    SetComFailureForTesting(false);
    kiln::cvar::ResetForTesting();
  }
};

TEST_F(HostEntryTest, ContextOrComFailureExitsOneWithoutApplication) {
  EntryRun no_context;
  no_context.fail_context = true;
  EXPECT_EQ(no_context({"vantor"}), 1);
  EXPECT_FALSE(no_context.app_created);

  // Switched on only after the first run, so that run's 1 comes from the context alone. TearDown
  // switches it off again.
  SetComFailureForTesting(true);
  EntryRun no_com;
  EXPECT_EQ(no_com({"vantor"}), 1);
  EXPECT_FALSE(no_com.app_created);
}

TEST_F(HostEntryTest, FailedInitialisationExitsOneAfterDestroy) {
  EntryRun run;
  run.initialize_result = false;
  EXPECT_EQ(run({"vantor", "--log_level=warn", "positional"}), 1);
  EXPECT_TRUE(run.app_created);
  EXPECT_TRUE(run.destroyed);
  EXPECT_EQ(kiln::cvar::log_level(), "warn");
}

TEST_F(HostEntryTest, NormalEndReturnsTheLoopResult) {
  EntryRun run;
  // 5 is neither success nor the failure code 1, so it can only have come from the loop.
  run.loop_result = 5;
  EXPECT_EQ(run({"vantor"}), 5);
  EXPECT_TRUE(run.destroyed);
}

// A flag value that is not taken ends the process with 1 before anything
// starts; an unknown flag is only reported.
TEST_F(HostEntryTest, RejectedFlagValuesExitOneBeforeTheContext) {
  struct Case {
    std::vector<std::string> args;
    const char* variable;  // KILN_SHOW_DEBUG_OVERLAY, when set
    int exit_code;
  };
  const Case cases[] = {
      {{"vantor", "--fullscreen=no", "--window_title_build_stamp=yes"}, nullptr, 5},
      {{"vantor", "--bogus=1"}, nullptr, 5},
      {{"vantor", "--show_debug_overlay=maybe"}, nullptr, 1},
      // These two read any text, so nothing is refused.
      {{"vantor", "--fullscreen=maybe"}, nullptr, 5},
      {{"vantor", "--window_title_build_stamp=on"}, nullptr, 5},
      {{"vantor", "--kilncrt_heap_size_mb=lots"}, nullptr, 1},
      {{"vantor", "--log_file"}, nullptr, 1},
      {{"vantor"}, "perhaps", 1},
      {{"vantor"}, "0", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back() + (c.variable ? std::string(" ") + c.variable : ""));
    // Rows share one process: without the reset, a flag set by one row would still hold in the
    // next. The variable is likewise set before the run and removed straight after it.
    kiln::cvar::ResetForTesting();
    if (c.variable) setenv("KILN_SHOW_DEBUG_OVERLAY", c.variable, 1);
    EntryRun run;
    run.loop_result = 5;
    EXPECT_EQ(run(c.args), c.exit_code);
    unsetenv("KILN_SHOW_DEBUG_OVERLAY");
    // With the loop result fixed at 5, an exit code of 1 means the run was refused early. A row
    // expecting 5 must have made both context and app, a row expecting 1 neither.
    EXPECT_EQ(run.context_made, c.exit_code != 1);
    EXPECT_EQ(run.app_created, c.exit_code != 1);
    kiln::cvar::TakeDiagnostics();
  }
}

TEST(PositionalOptionsTest, StoredUnderNamesExtraIgnored) {
  using Map = std::map<std::string, std::string>;
  EXPECT_EQ(MapPositionalOptions({"a", "b"}, {"1", "2", "3"}), (Map{{"a", "1"}, {"b", "2"}}));
  EXPECT_EQ(MapPositionalOptions({}, {"1", "2"}), Map{});
  // A name without a value gets no entry at all, rather than an empty one.
  EXPECT_EQ(MapPositionalOptions({"a", "b"}, {"1"}), (Map{{"a", "1"}}));
}

TEST(VantorAppTest, NameImageAndNoPositionalNames) {
  kiln::ui::HeadlessWindowedAppContext ctx;
  auto app = create_application()(ctx);
  EXPECT_EQ(app->GetName(), "vantor");
  EXPECT_EQ(app->GetDescription(), "");
  EXPECT_TRUE(app->GetPositionalOptions().empty());
  EXPECT_EQ(app->image_info().code_base, 0x82160000u);
  EXPECT_EQ(app->image_info().flags, 1);
  EXPECT_EQ(app->image_info().kilncrt_heap, 0);
}

}  // namespace
}  // namespace vantor::host
