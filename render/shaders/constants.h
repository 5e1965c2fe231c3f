// Read-only values of the built-in shader set.
#pragma once

#include <cstdint>

namespace vantor::shader_constants {

constexpr const char* kVertexTarget = "vs_3_0";
constexpr const char* kPixelTarget = "ps_3_0";
constexpr const char* kCreator = "2.0.21256.0";
constexpr const char* kLogName = "core";

// Sources read again: the device root their folder is mapped as, and the
// fixed steps between two looks at their times (half a second).
constexpr const char* kReloadRoot = "shadersrc";
constexpr uint32_t kReloadPollSteps = 30;

}  // namespace vantor::shader_constants
