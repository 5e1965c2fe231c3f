// The sample's binding fixture script: every play-rule binding family
// answers its good, missing and out-of-range calls as the script lists,
// against the recorder of the game services.
#include <string>

#include "script_fixture.h"
#include "tools/sample_scripts.h"

namespace vantor {
namespace {

class BindingCases : public test::ScriptContextTest {};

TEST_F(BindingCases, EveryFamilyAnswersTheFixtureScriptAsListed) {
  std::string text;
  for (const auto& file : tools::sample_script_files())
    if (file.path == "scripts/binding_cases.lua") text = file.text;
  ASSERT_FALSE(text.empty());
  ASSERT_EQ(run(text), "");
  EXPECT_EQ(eval("failed_binding_cases()"), "");
  // The calls that go through reach the game.
  const auto has = [&](const std::string& prefix) {
    for (const auto& c : game.calls)
      if (c.rfind(prefix, 0) == 0) return true;
    return false;
  };
  for (const char* prefix : {"teleporter_link", "pattern_load vee", "pattern_count vee", "message PLAY_BONUS_TIME",
                             "elements_hidden", "preset -1 1", "send 1", "send_opponents 0 0", "stat 7 1", "bonus "})
    EXPECT_TRUE(has(prefix)) << prefix;
}

}  // namespace
}  // namespace vantor
