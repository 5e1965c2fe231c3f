// A fixture over the title's online services: step() is one frame start,
// which completes the platform's operations, and step_until repeats it.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "kiln/xam/xam_async.h"
#include "online/platform/platform_services.h"
#include "online/services/online_services.h"
#include "support/wait_until.h"

namespace vantor {

class OnlineServicesFixture : public ::testing::Test {
 protected:
  virtual void step() {
    kiln::xam::PumpAsync();
    platform_services_step();
    online_services_step(services_);
  }
  bool step_until(const std::function<bool()>& done, int limit_ms = 5000) {
    return wait_until([&] {
      step();
      return done();
    }, limit_ms);
  }

  OnlineServices* services_ = nullptr;
};

}  // namespace vantor
