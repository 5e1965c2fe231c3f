/*
 * Checks the key names a bind accepts and a bind's life from registration through replacement to
 * removal. RegisterBind and ProcessKeyEvent share one process-wide table, with no object to pass
 * around. The actions here capture locals by reference, so a test must leave its bind unregistered
 * before it returns.
 */
#include "kiln/ui/binds.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace kiln::ui {
namespace {

TEST(BindsTest, KeyNamesMapToSDLKeys) {
  struct Case {
    const char* name;
    std::optional<int32_t> code;
  } cases[] = {
      {"F3", SDLK_F3},    {"Backtick", SDLK_BACKQUOTE}, {"F4", SDLK_F4},
      {"F7", SDLK_F7},    {"F12", SDLK_F12},            {"f3", std::nullopt},
      {"`", std::nullopt}, {"", std::nullopt},          {"F13", std::nullopt},
  };
  // Names match exactly, case included: "F3" gives a key while "f3" gives nullopt.
  for (const Case& c : cases) EXPECT_EQ(KeyCodeFromName(c.name), c.code) << c.name;
}

TEST(BindsTest, RegisterReplaceUnregisterAndRepeat) {
  int first = 0, second = 0;
  // An unknown key name or a null action is refused.
  EXPECT_FALSE(RegisterBind("bind_x", "Tilde", "x", [&] { ++first; }));
  EXPECT_FALSE(RegisterBind("bind_x", "F4", "x", nullptr));
  ASSERT_TRUE(RegisterBind("bind_x", "F4", "x", [&] { ++first; }));
  ASSERT_TRUE(RegisterBind("bind_x", "F7", "x", [&] { ++second; }));  // replaces

  KeyEvent f4(nullptr, SDLK_F4), f7(nullptr, SDLK_F7), repeat(nullptr, SDLK_F7, true);
  EXPECT_FALSE(ProcessKeyEvent(f4));
  EXPECT_TRUE(ProcessKeyEvent(f7));
  EXPECT_TRUE(f7.handled);
  EXPECT_FALSE(ProcessKeyEvent(repeat));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  UnregisterBind("bind_x");
  UnregisterBind("bind_x");  // absent: harmless
  UnregisterBind("never_bound");
  KeyEvent again(nullptr, SDLK_F7);
  // A fresh event is used because f7 is already marked handled.
  EXPECT_FALSE(ProcessKeyEvent(again));
  EXPECT_EQ(second, 1);
}

TEST(BindsTest, ActionMayUnbindItself) {
  int runs = 0;
  // The action removes its own bind while ProcessKeyEvent is running it, so the table must allow
  // changes during the call.
  ASSERT_TRUE(RegisterBind("bind_once", "F3", "once", [&] {
    ++runs;
    UnregisterBind("bind_once");
  }));
  KeyEvent e1(nullptr, SDLK_F3), e2(nullptr, SDLK_F3);
  ProcessKeyEvent(e1);
  ProcessKeyEvent(e2);
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace kiln::ui
