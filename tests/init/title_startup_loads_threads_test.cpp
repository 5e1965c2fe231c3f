// The running title's start-up loads, through the title's own services: the
// log shows each load at its step of the start-up state (the background
// loads posted inside the decode workspace's life, the content systems, the
// camera and the UI's fonts once the queue has drained), what each load
// reached is there afterwards, and the job queue's waiting tasks are
// cancelled when the state is entered.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "frontend/constants.h"
#include "frontend/menu_scene/constants.h"
#include "game/flow/frame.h"
#include "game/flow/game_main.h"
#include "platform/threads/job_queue.h"
#include "render/loader/resource_loader.h"
#include "render/loader/resource_request.h"
#include "render/api/textures.h"
#include "render/resources/constants.h"
#include "render/resources/shape_cache.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/title_run.h"
#include "support/wait_until.h"
#include "ui/constants.h"
#include "ui/text/ui_fonts.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_toolkit.h"

namespace vantor {
namespace {

// A task that says when it is stepped and when it goes.
class Marker : public Task {
 public:
  explicit Marker(std::atomic<int>* gone, std::atomic<int>* stepped) : gone_(gone), stepped_(stepped) {}
  ~Marker() override { ++*gone_; }
  void first_step() override {
    ++*stepped_;
    state = kTaskDone;
  }
  void second_step() override {}

 private:
  std::atomic<int>* gone_;
  std::atomic<int>* stepped_;
};

TEST(TitleStartupLoads, EachLoadHappensAtItsStepAndWhatItLoadedIsThere) {
  const test::TempDir user;
  LogCapture log;
  ASSERT_TRUE(test::title_start(user.path()));
  // A task held by the worker, and one waiting behind it.
  TaskWorker* jobs = job_queue_instance();
  ASSERT_NE(jobs, nullptr);
  std::atomic<int> gone{0}, stepped{0};
  auto* held = new Marker(&gone, &stepped);
  held->state = 7;
  task_worker_add(*jobs, held);
  ASSERT_TRUE(wait_until([&] {
    LockGuard guard(&jobs->worker.lock);
    return jobs->worker_list.empty();
  }));
  task_worker_add(*jobs, new Marker(&gone, &stepped));
  ASSERT_TRUE(test::title_frames_until_loaded());
  EXPECT_EQ(gone.load(), 1) << "the waiting task was cancelled by the start-up's entry";
  EXPECT_EQ(stepped.load(), 0);
  held->state = kTaskFirstStep;

  const std::string text = log.take();
  const std::vector<std::string> order = {
      "start-up: entered at step 3",
      "start-up: the decode workspace is made",
      "start-up: definition \"player\" requested",
      "start-up: definition \"front_cell\" requested",
      "start-up: render resource front_shapes requested from shapes/front_glow.xml",
      "start-up: render resource front_shapes requested from shapes/front_label.xml",
      "start-up: the start-up set of 20 images posted",
      "start-up: the sound layer's start posted",
      "start-up: the formation images' load posted",
      "start-up: the scripts' preload posted",
      "start-up: loading",
      "start-up: the decode workspace is given back",
      "resource loader: shared texture 1",
      "start-up: the content systems are started",
      "start-up: the camera is updated",
      "start-up: the fonts are loaded and the persistent element is made",
      "start-up: loaded",
  };
  size_t at = 0;
  for (const std::string& line : order) {
    const size_t found = text.find(line, at);
    ASSERT_NE(found, std::string::npos) << "\"" << line << "\" after the lines before it\n" << text;
    EXPECT_EQ(LogCapture::count(text, line), 1u) << line;
    at = found + line.size();
  }

  // The shape files loaded under the one name (the last file's), the menu's
  // images are in the loader's cache, the workspace is gone, every font is
  // loaded and the persistent element exists.
  ShapeResourceCache& shapes = shape_resource_cache();
  EXPECT_EQ(shapes.files[frontend_constants::kStartupRenderResourceName], frontend_constants::kStartupRenderResources[4]);
  for (const char* file : frontend_constants::kStartupRenderResources) {
    ASSERT_EQ(shapes.sets.count(file), 1u) << file;
    EXPECT_EQ(shapes.sets.at(file).state.load(), resource_constants::kStateLoaded) << file;
  }
  EXPECT_EQ(decode_slot_acquire(), nullptr);
  for (const char* name : menu_scene_constants::kGlyphNames) {
    Texture* t = resource_request(resource_loader_get(), name, 0);
    EXPECT_NE(t, nullptr) << name;
    texture_release(&t);
  }
  for (int32_t f = 0; f < ui_constants::kUiFontCount; ++f)
    EXPECT_FALSE(ui_font_record_is_zero(ui_font_record_addr(f))) << f;
  EXPECT_NE(ui_persistent_element_get(), nullptr);

  game_shutdown();
  test::title_end();
}

}  // namespace
}  // namespace vantor
