// The named-texture loader registered in a service registry of the test's
// own, over a temporary search root, on the recording device; a work queue
// for background loads when a test starts one.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api_fixture.h"
#include "core/objects/hashes.h"
#include "image_fixtures.h"
#include "platform/system/service_registry.h"
#include "platform/threads/thread.h"
#include "platform/threads/work_queue.h"
#include "render/play/play_source.h"
#include "render/play/play_source_absent.h"
#include "render/loader/resource_loader.h"
#include "render/loader/resource_request.h"

namespace vantor {

class LoaderTest : public ApiTest {
 protected:
  LoaderTest() {
    (void)main_thread_id();  // this thread is the main thread
    saved_registry_ = service_registry;
    service_registry = new ServiceRegistry();
    loader_ = resource_loader_construct(::operator new(sizeof(ResourceLoader)));
    (void)resource_loader_start(loader_);
    service_registry_set(resource_loader_slot, loader_);
  }
  ~LoaderTest() override {
    stop_queue();
    decode_workspace_destroy();
    render_play_source_set(nullptr);
    loader_->~ResourceLoader();
    ::operator delete(loader_);
    delete service_registry;
    service_registry = saved_registry_;
  }

  // The shared work queue background loads post to.
  void start_queue() {
    holder_.queue = nullptr;
    work_queue_start(&holder_);
    work_queue_holder = &holder_;
  }
  void stop_queue() {
    if (work_queue_holder != &holder_) return;
    work_queue_wait_idle(&holder_);
    work_queue_stop(&holder_);
    work_queue_holder = nullptr;
  }
  // Waits (a bounded number of short naps) until n jobs have finished their
  // work and wait for their completions.
  bool wait_finished(uint32_t n) {
    for (int i = 0; i < 20000; ++i) {
      {
        LockGuard guard(&holder_.queue->lock);
        if (holder_.queue->finished.count >= int64_t(n)) return true;
      }
      thread_sleep_us(100);
    }
    return false;
  }

  // Writes a PNG of w x h pixels of one colour under the path.
  void put_png(const std::string& path, uint32_t w, uint32_t h, uint8_t r = 10, uint8_t g = 20, uint8_t b = 30,
               uint8_t a = 40) {
    root_.put(path, test::png_filled(w, h, r, g, b, a));
  }
  ResourceCacheEntry* entry_of(const std::string& path) {
    auto it = loader_->cache.find(string_hash31(path.c_str()));
    return it == loader_->cache.end() ? nullptr : it->second;
  }

  test::SearchRoot root_;
  ResourceLoader* loader_ = nullptr;
  ServiceRegistry* saved_registry_ = nullptr;
  WorkQueueHolder holder_;
};

// The play source's run mode picks the asset variant.
class VariantSource : public AbsentRenderPlaySource {
 public:
  explicit VariantSource(int32_t mode) : mode_(mode) {}
  int32_t run_mode() override { return mode_; }

 private:
  int32_t mode_;
};

}  // namespace vantor
