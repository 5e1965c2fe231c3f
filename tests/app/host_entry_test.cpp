#include "app/host_entry.h"

#include <gtest/gtest.h>

#include "app/com_shim.h"
#include "app_test_support.h"
#include "kiln/cvar/cvar.h"
#include "kiln/ui/windowed_app_context.h"

namespace vantor::host {
namespace {

struct EntryRun {
  bool fail_context = false;
  bool initialize_result = true;
  int loop_result = 0;
  bool app_created = false;
  bool destroyed = false;
  std::map<std::string, std::string> options;

  int operator()(const std::vector<std::string>& args) {
    HostEntryServices services;
    services.make_context = [this] {
      auto c = std::make_unique<kiln::ui::HeadlessWindowedAppContext>();
      c->set_fail_initialize(fail_context);
      c->set_loop_result(loop_result);
      return c;
    };
    services.create_application = [this](kiln::ui::WindowedAppContext& ctx) {
      app_created = true;
      auto app = std::make_unique<test::ScriptedApp>(ctx);
      app->initialize_result = initialize_result;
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
  run.loop_result = 5;
  EXPECT_EQ(run({"vantor"}), 5);
  EXPECT_TRUE(run.destroyed);
}

TEST(PositionalOptionsTest, StoredUnderNamesExtraIgnored) {
  using Map = std::map<std::string, std::string>;
  EXPECT_EQ(MapPositionalOptions({"a", "b"}, {"1", "2", "3"}), (Map{{"a", "1"}, {"b", "2"}}));
  EXPECT_EQ(MapPositionalOptions({}, {"1", "2"}), Map{});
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
