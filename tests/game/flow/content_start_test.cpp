// The content start-up: its steps run in their fixed order, the render-wide
// pair taken crosswise from the title's two values. The start-up's load
// runs it (at its content-ready step); no placeholder state does.
#include "game/flow/content_start.h"

#include <gtest/gtest.h>

#include <string>

#include "data/records/player_record_wallet.h"
#include "game/flow/flow_services.h"
#include "game/flow/flow_services_absent.h"
#include "game/flow/flow_states.h"
#include "game/flow/state_requests.h"

namespace vantor {
namespace {

class CountingServices : public AbsentFlowServices {
 public:
  void render_values_set(float a, float b) override {
    value_a = a;
    value_b = b;
    order += "v";
  }
  void text_markup_tables_init() override { order += "t"; }
  void batch_system_init() override { order += "b"; }
  void draw_command_pool_init() override { order += "d"; }
  void startup_resources_request() override {
    ++requests;
    order += "r";
  }
  void render_pass_worker_start() override { order += "w"; }
  void render_front_end_init() override {
    ++front_ends;
    order += "f";
  }
  void render_passes_init() override { order += "p"; }
  int requests = 0;
  int front_ends = 0;
  float value_a = 0.0f;
  float value_b = 0.0f;
  std::string order;
};

TEST(ContentStart, StartsTheContentServicesInOrderAndNoPlaceholderStateDoes) {
  CountingServices services;
  flow_services_set(&services);
  for (uint32_t kind : {kStateStart, kStateDirectStart, kStateFrontEnd, kStateReason, kStatePlay, kStateFlowReturn})
    FlowState(kind).initialise();
  EXPECT_EQ(services.order, "");
  content_systems_start();
  EXPECT_EQ(services.requests, 1);
  EXPECT_EQ(services.front_ends, 1);
  EXPECT_EQ(services.order, "vtbdrwfp");
  EXPECT_EQ(services.value_a, const_float_b());
  EXPECT_EQ(services.value_b, const_float_a());
  flow_services_set(nullptr);
}

}  // namespace
}  // namespace vantor
