/*
 * Drives the state manager with test states that write each callback into one event list, so that
 * a test can compare the exact order of a switch. Descriptors go in through enqueue or request; a
 * step releases a leaving state, has the factory make a state from the front descriptor, enters
 * it, tells the listener and updates it. A step returns 0 to go on and 1 to end the program. Live
 * descriptors are counted, and each TearDown checks that none is left.
 */
#include "game/flow/state_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantor {
namespace {

std::vector<std::string> g_events;
int g_live_descriptors = 0;

class TestDescriptor : public StateDescriptor {
 public:
  // Counts construction against destruction, the measure for both dropped requests and leaks.
  explicit TestDescriptor(uint32_t k) : k_(k) { ++g_live_descriptors; }
  ~TestDescriptor() override { --g_live_descriptors; }
  uint32_t kind() const override { return k_; }

 private:
  uint32_t k_;
};

class TestState : public GameState {
 public:
  explicit TestState(uint32_t kind) : kind_(kind) {}
  void initialise() override { g_events.push_back("initialise " + std::to_string(kind_)); }
  void enter() override { g_events.push_back("enter " + std::to_string(kind_)); }
  bool release_query() override {
    g_events.push_back("release_query " + std::to_string(kind_));
    return releasable;
  }
  void fixed_update(float) override { g_events.push_back("fixed_update " + std::to_string(kind_)); }
  bool releasable = true;
  uint32_t kind_;
};

class TestFactory : public StateFactory {
 public:
  GameState* create(const StateDescriptor& d) override {
    g_events.push_back("create " + std::to_string(d.kind()));
    // Kind 0 stands for a request the factory cannot serve; the last quit case uses it.
    if (d.kind() == 0) return nullptr;
    return new TestState(d.kind());
  }
  void destroy(GameState* s) override {
    g_events.push_back("destroy");
    delete s;
  }
};

class TestListener : public StateListener {
 public:
  void state_entered(GameState&) override { g_events.push_back("entered"); }
  void state_released(GameState&) override { g_events.push_back("released"); }
};

class StateManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    g_live_descriptors = 0;
    state_manager_construct(m);
    m.factory = &factory;
    state_manager_set_listener(m, &listener);
  }
  // A test may end with a state that is marked leaving or refuses release; both are undone before
  // the manager is destroyed. The cast holds because TestFactory makes no other state type.
  void TearDown() override {
    if (m.current) {
      m.current->leaving = 0;
      static_cast<TestState*>(m.current)->releasable = true;
    }
    state_manager_destroy(m);
    EXPECT_EQ(g_live_descriptors, 0) << "a descriptor leaked";
  }
  std::unique_ptr<StateDescriptor> d(uint32_t kind) { return std::make_unique<TestDescriptor>(kind); }

  GameStateManager m;
  TestFactory factory;
  TestListener listener;
};

TEST_F(StateManagerTest, FirstStepCreatesEntersAnnouncesAndUpdates) {
  state_manager_enqueue(m, d(5));
  EXPECT_EQ(m.current, nullptr);
  EXPECT_EQ(state_machine_step(m, 0.1f), 0);
  EXPECT_EQ(g_events, (std::vector<std::string>{"create 5", "initialise 5", "enter 5", "entered",
                                                "fixed_update 5"}));
  ASSERT_NE(m.current, nullptr);
  EXPECT_EQ(m.current->descriptor->kind(), 5u);
}

TEST_F(StateManagerTest, OneSwitchPerStepAndEnqueueKeepsOrder) {
  state_manager_enqueue(m, d(1));
  state_machine_step(m, 0.1f);
  state_manager_enqueue(m, d(2));
  state_manager_enqueue(m, d(3));
  EXPECT_EQ(m.current->leaving, 0);  // enqueue alone does not leave
  EXPECT_EQ(state_manager_find_pending(m, 3), 1);
  EXPECT_EQ(state_manager_find_pending(m, 9), 0);
  // Two requests wait, but the step takes one: state 1 goes, state 2 comes, and 3 stays at the
  // front for a later switch. The listener hears of the release before the state is destroyed, so
  // its reference is still good.
  m.current->leaving = 1;
  g_events.clear();
  EXPECT_EQ(state_machine_step(m, 0.1f), 0);
  EXPECT_EQ(g_events, (std::vector<std::string>{"release_query 1", "released", "destroy", "create 2",
                                                "initialise 2", "enter 2", "entered",
                                                "fixed_update 2"}));
  EXPECT_EQ(m.pending.size(), 1u);
  EXPECT_EQ(state_manager_front(m)->kind(), 3u);
}

TEST_F(StateManagerTest, RequestDeletesDroppedDescriptorsAndMarksLeaving) {
  state_manager_enqueue(m, d(1));
  state_machine_step(m, 0.1f);
  state_manager_enqueue(m, d(2));
  state_manager_enqueue(m, d(3));
  EXPECT_EQ(g_live_descriptors, 3);
  // Before this call state 1 holds its descriptor and 2 and 3 wait, which makes three. The request
  // deletes the two waiting ones and adds its own: 1 and 4 remain.
  state_manager_request(m, d(4));
  EXPECT_EQ(g_live_descriptors, 2);  // the current state's and the new one
  EXPECT_EQ(m.current->leaving, 1);
  state_manager_request(m, d(6));
  EXPECT_EQ(m.current->leaving, 1);
  ASSERT_EQ(m.pending.size(), 1u);
  EXPECT_EQ(state_manager_front(m)->kind(), 6u);
}

// The four ways a step ends the program, and what each leaves current.
TEST_F(StateManagerTest, EachQuitCase) {
  struct Case {
    const char* name;
    bool quit_byte;
    bool refuse;
    bool pending_after;
    uint32_t next_kind;
    bool current_after;
  };
  const Case cases[] = {
      {"quit byte", true, false, false, 0, true},
      {"refused release", false, true, true, 2, true},
      {"released with nothing pending", false, false, false, 0, false},
      {"factory creates nothing", false, false, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives each case a fresh manager and runs the leak check between cases; the framework's own
    // SetUp comes before the first case and its TearDown after the last.
    TearDown();
    SetUp();
    state_manager_enqueue(m, d(1));
    ASSERT_EQ(state_machine_step(m, 0.1f), 0);
    if (c.quit_byte) {
      m.quit = 1;
    } else {
      static_cast<TestState*>(m.current)->releasable = !c.refuse;
      m.current->leaving = 1;
      if (c.pending_after) state_manager_enqueue(m, d(c.next_kind));
    }
    EXPECT_EQ(state_machine_step(m, 0.1f), 1);
    EXPECT_EQ(m.current != nullptr, c.current_after);
  }
}

TEST_F(StateManagerTest, VariableUpdateAndDrawForwardToCurrent) {
  EXPECT_EQ(state_update_current(m, 0.5f), 1);
  state_draw_current(m);  // nothing current: no effect
  state_manager_enqueue(m, d(1));
  state_machine_step(m, 0.1f);
  EXPECT_EQ(state_update_current(m, 0.5f), 0);
  // The descriptor of the current state no longer counts as pending.
  EXPECT_EQ(state_manager_find_pending(m, 1), 0);
}

}  // namespace
}  // namespace vantor
