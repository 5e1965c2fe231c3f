// A background load on the running work queue: the request answers at once
// with the set queued, the worker parses the file into copies, and the next
// fixed step's completions make the buffers. A reload asked while that
// upload is pending starts nothing.
#include <gtest/gtest.h>

#include "platform/threads/work_queue.h"
#include "render/resources/constants.h"
#include "render/resources/shape_instance.h"
#include "../shape_fixture.h"
#include "support/wait_until.h"

namespace vantor::testing {
namespace {

namespace rsc = resource_constants;

class ShapeBackgroundTest : public ShapeFileTest {
 protected:
  void SetUp() override {
    ShapeFileTest::SetUp();
    saved_ = work_queue_holder;
    work_queue_start(&holder_);
    work_queue_holder = &holder_;
  }
  void TearDown() override {
    work_queue_wait_idle(&holder_);
    work_queue_stop(&holder_);
    work_queue_holder = saved_;
    ShapeFileTest::TearDown();
  }
  WorkQueueHolder holder_;
  WorkQueueHolder* saved_ = nullptr;
};

TEST_F(ShapeBackgroundTest, TheBuffersExistAfterTheNextFixedStep) {
  const std::string file = path("animated.xml");
  const ShapeRenderSettings settings{};
  EXPECT_TRUE(shape_resource_request("bg", file.c_str(), settings, false, true));
  ShapeDefinitionSet& set = shape_resource_cache().sets.at(file);
  const Mat44 identity = [] {
    Mat44 m;
    mat44_identity(&m);
    return m;
  }();
  const float white[4] = {1, 1, 1, 1};
  ShapeInstance* early = shape_instance_create("bg", &identity, white, 1.0f);
  ASSERT_NE(early, nullptr) << "a queued or loading set gives an instance";

  ASSERT_TRUE(wait_until([&] { return set.state.load() == rsc::kStateLoaded; }));
  EXPECT_TRUE(shape_instance_ready(early));
  ASSERT_EQ(set.meshes.size(), 1u);
  EXPECT_NE(set.meshes[0]->vertex_copy, nullptr) << "copies until the completion runs";
  EXPECT_EQ(set.meshes[0]->vertex_buffer, nullptr);
  EXPECT_EQ(set.load_in_flight, 1);

  // The upload is pending: a reload must not unload these meshes.
  ShapeMesh* mesh = set.meshes[0];
  EXPECT_TRUE(shape_resource_request("bg", file.c_str(), settings, true, true)) << "still pending";
  EXPECT_EQ(set.meshes[0], mesh);
  EXPECT_EQ(set.state.load(), rsc::kStateLoaded);

  work_queue_complete_pending(&holder_);  // the next fixed step's first call
  EXPECT_EQ(set.load_in_flight, 0);
  EXPECT_FALSE(shape_resource_request("bg", file.c_str(), settings, false, true)) << "loaded, nothing pending";
  EXPECT_EQ(mesh->vertex_copy, nullptr);
  EXPECT_NE(mesh->vertex_buffer, nullptr);
  EXPECT_NE(mesh->index_buffer, nullptr);

  // Now a reload runs again.
  EXPECT_TRUE(shape_resource_request("bg", file.c_str(), settings, true, true));
  work_queue_wait_idle(&holder_);
  EXPECT_EQ(set.state.load(), rsc::kStateLoaded);
  EXPECT_NE(set.meshes[0]->vertex_buffer, nullptr);
  shape_instance_release(early);
  delete early;
}

}  // namespace
}  // namespace vantor::testing
