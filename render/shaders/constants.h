// Read-only values of the built-in shader set.
#pragma once

namespace vantor::shader_constants {

constexpr const char* kVertexTarget = "vs_3_0";
constexpr const char* kPixelTarget = "ps_3_0";
constexpr const char* kCreator = "2.0.21256.0";
constexpr const char* kLogName = "core";

}  // namespace vantor::shader_constants
