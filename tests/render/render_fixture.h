/*
 * Sets up render tests on a recording backend. As a member, the backend is in place before the
 * constructor clears the caches, and it outlives the destructor body, which destroys the built-in
 * shader objects and clears the caches again.
 */
#pragma once

#include <gtest/gtest.h>

#include "kiln/gfx/null_backend.h"
#include "render/api/render_api.h"
#include "render/device/shader_constants.h"
#include "render/device/shader_object.h"

namespace vantor {

// A fresh recording device with every device-layer cache unknown.
class RenderTest : public ::testing::Test {
 protected:
  RenderTest() {
    render_device_caches_reset();
    shader_constants_reset();
  }
  ~RenderTest() override {
    for (int i = 0; i < kBuiltInShaderCount; ++i) shader_object_destroy(&built_in_shader_objects()[i]);
    render_device_caches_reset();
  }
  kiln::gfx::NullBackend& dev() { return *gfx_; }
  kiln::gfx::ScopedNullBackend gfx_;
};

}  // namespace vantor
