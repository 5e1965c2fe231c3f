// The named render-resource cache: names share and switch files, a loaded
// file is not loaded again without a reload, a failed one is retried, and
// instances are made only of names whose file's set is loaded or on its way.
#include <gtest/gtest.h>

#include "platform/threads/work_queue.h"
#include "render/resources/constants.h"
#include "render/resources/shape_instance.h"
#include "../shape_fixture.h"

namespace vantor::testing {
namespace {

namespace rsc = resource_constants;

const Mat44 kIdentity = [] {
  Mat44 m;
  mat44_identity(&m);
  return m;
}();
const float kWhite[4] = {1, 1, 1, 1};

class ShapeCacheTest : public ShapeFileTest {
 protected:
  // A reference to the cache that the requests fill, so the tests see its entries change directly.
  ShapeResourceCache& cache = shape_resource_cache();
  ShapeRenderSettings settings{nullptr, 2, 1, 0, 0x01010101, 0x01010101, nullptr, nullptr};
};

TEST_F(ShapeCacheTest, NamesShareAFileAndALoadedFileIsNotLoadedAgain) {
  const std::string tri = path("one_triangle.xml");
  // The request answers false when the load succeeds and true when it fails, as the test of the
  // late file shows.
  EXPECT_FALSE(shape_resource_request("first", tri.c_str(), settings, false, false));
  EXPECT_FALSE(shape_resource_request("second", tri.c_str(), settings, false, false));
  ASSERT_EQ(cache.sets.size(), 1u);
  // Sets are keyed by file path, and a separate map leads from each name to its path. That is how
  // two names come to share one set.
  ShapeDefinitionSet& set = cache.sets.at(tri);
  EXPECT_EQ(set.state.load(), rsc::kStateLoaded);
  EXPECT_EQ(cache.files.at("first"), tri);
  EXPECT_EQ(cache.files.at("second"), tri);
  ShapeMesh* mesh = set.meshes[0];
  EXPECT_FALSE(shape_resource_request("first", tri.c_str(), settings, false, false));
  EXPECT_EQ(set.meshes[0], mesh) << "no second load without reload";
  EXPECT_EQ(live_vertex_buffers().size(), 1u);
  // With the reload flag the file is loaded again, and the count must stay at one: a second live
  // buffer would mean the old mesh had not been let go.
  EXPECT_FALSE(shape_resource_request("first", tri.c_str(), settings, true, false));
  EXPECT_EQ(live_vertex_buffers().size(), 1u);
  EXPECT_EQ(set.state.load(), rsc::kStateLoaded);
}

TEST_F(ShapeCacheTest, ANameMovesToAnotherFileAndItsInstancesSeeNewSettings) {
  const std::string tri = path("one_triangle.xml"), two = path("two_meshes.xml");
  shape_resource_request("shape", tri.c_str(), settings, false, false);
  ShapeInstance* old = shape_instance_create("shape", &kIdentity, kWhite, 1.0f);
  ASSERT_NE(old, nullptr);
  ShapeRenderSettings other = settings;
  other.blend_mode = 5;
  shape_resource_request("shape", two.c_str(), other, false, false);
  ShapeInstance* now = shape_instance_create("shape", &kIdentity, kWhite, 1.0f);
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(old->set, &cache.sets.at(tri)) << "an instance keeps the set it was made with";
  EXPECT_EQ(now->set, &cache.sets.at(two));
  // The set belongs to the file and is fixed when the instance is made, while the settings belong
  // to the name and are shared. So old still draws on the triangle's set but reads blend mode 5.
  EXPECT_EQ(old->settings->blend_mode, 5) << "but sees the name's new settings";
  EXPECT_EQ(old->settings, now->settings);
  for (ShapeInstance* i : {old, now}) {
    // Release comes first, while the instance is still valid, and does not free the object itself,
    // so the delete has to follow.
    shape_instance_release(i);
    delete i;
  }
}

TEST_F(ShapeCacheTest, AFailedFileIsRetriedAndMakesNoInstance) {
  // The file does not exist yet. The failure stays recorded in the set, but the same request
  // succeeds once the file is written, without the reload flag.
  EXPECT_TRUE(shape_resource_request("late", "shapes/late.xml", settings, false, false));
  EXPECT_EQ(cache.sets.at("shapes/late.xml").state.load(), rsc::kStateFailed);
  EXPECT_EQ(shape_instance_create("late", &kIdentity, kWhite, 1.0f), nullptr);
  EXPECT_EQ(shape_instance_create("never", &kIdentity, kWhite, 1.0f), nullptr);
  write("shapes/late.xml", tools::shape_definitions_write({tools::shape_triangle_mesh("late")}));
  EXPECT_FALSE(shape_resource_request("late", "shapes/late.xml", settings, false, false));
  ShapeInstance* i = shape_instance_create("late", &kIdentity, kWhite, 1.0f);
  ASSERT_NE(i, nullptr);
  shape_instance_release(i);
  delete i;
}

TEST_F(ShapeCacheTest, WithoutAWorkQueueABackgroundRequestLoadsAtOnce) {
  // The queue is a global, so it is put back at the end for the tests that run afterwards.
  WorkQueueHolder* saved = work_queue_holder;
  work_queue_holder = nullptr;
  const std::string tri = path("one_triangle.xml");
  // The last argument asks for a background load. With no queue to take it the load finishes
  // inside the call, so nothing is in flight and the GPU buffers already exist.
  EXPECT_FALSE(shape_resource_request("now", tri.c_str(), settings, false, true));
  const ShapeDefinitionSet& set = cache.sets.at(tri);
  EXPECT_EQ(set.load_in_flight, 0);
  EXPECT_NE(set.meshes[0]->vertex_buffer, nullptr);
  EXPECT_EQ(set.meshes[0]->vertex_copy, nullptr);
  work_queue_holder = saved;
}

TEST_F(ShapeCacheTest, TheCompletionUploadsTheCopies) {
  // The two halves of a background load, run here in turn.
  const std::string tri = path("two_meshes.xml");
  ShapeDefinitionSet& set = cache.sets[tri];
  shape_set_init(&set);
  // The path pointer comes from the map's own key, which stays put for as long as the entry
  // exists.
  auto* request = new ShapeLoadRequest{cache.sets.find(tri)->first.c_str(), &set, 1};
  // The state and the in-flight mark are set by hand, because no request went through the queue to
  // set them.
  set.state = rsc::kStateQueued;
  set.load_in_flight = 1;
  // The job only reads the file into memory copies. The completion call then makes the GPU buffers
  // from them and drops the copies, so it must run second.
  shape_set_load_job(request);
  EXPECT_EQ(set.state.load(), rsc::kStateLoaded);
  ASSERT_EQ(set.meshes.size(), 2u);
  EXPECT_TRUE(live_vertex_buffers().empty()) << "the worker makes no GPU buffers";
  shape_set_load_done(request);
  EXPECT_EQ(set.load_in_flight, 0);
  for (const ShapeMesh* m : set.meshes) {
    EXPECT_EQ(m->vertex_copy, nullptr);
    EXPECT_EQ(m->index_copy, nullptr);
    ASSERT_NE(m->vertex_buffer, nullptr);
    ASSERT_NE(m->index_buffer, nullptr);
    EXPECT_EQ(m->index_buffer->length, 6);
  }
  // Reads back the second vertex of the second mesh, which shows that the copied data reached that
  // mesh's own buffer. The lock is paired with the unlock below.
  const auto* v = static_cast<const ShapeVertex*>(vertex_buffer_lock(set.meshes[1]->vertex_buffer, 0, 0));
  EXPECT_EQ(v[1].a[0], 2.0f);
  vertex_buffer_unlock(set.meshes[1]->vertex_buffer);
}

}  // namespace
}  // namespace vantor::testing
