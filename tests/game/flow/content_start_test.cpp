// The content start-up: the first state (start or direct start) runs it once
// when it is made; it sets up the primitive batches' particles, asks for the
// first resource requests, then sets up the render front end.
#include "game/flow/content_start.h"

#include <gtest/gtest.h>

#include <string>

#include "game/flow/flow_services.h"
#include "game/flow/flow_states.h"
#include "game/flow/state_requests.h"

namespace vantor {
namespace {

class CountingServices : public FlowServices {
 public:
  void batch_system_init() override { order += "b"; }
  void startup_resources_request() override {
    ++requests;
    order += "r";
  }
  void render_front_end_init() override {
    ++front_ends;
    order += "f";
  }
  int requests = 0;
  int front_ends = 0;
  std::string order;
};

TEST(ContentStart, TheFirstStateStartsTheContentServices) {
  CountingServices services;
  flow_services_set(&services);
  for (uint32_t kind : {kStateFrontEnd, kStateReason, kStatePlay, kStateFlowReturn}) FlowState(kind).initialise();
  EXPECT_EQ(services.requests, 0);
  FlowState(kStateStart).initialise();
  EXPECT_EQ(services.requests, 1);
  FlowState(kStateDirectStart).initialise();
  EXPECT_EQ(services.requests, 2);
  content_systems_start();
  EXPECT_EQ(services.requests, 3);
  EXPECT_EQ(services.front_ends, 3);
  EXPECT_EQ(services.order, "brfbrfbrf");
  flow_services_set(nullptr);
}

}  // namespace
}  // namespace vantor
