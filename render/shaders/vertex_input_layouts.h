// How the built-in vertex programs meet their vertex formats: fixed GL
// attribute locations per semantic, and the check that a format's
// declaration provides every (usage, index) a program's vertex-element
// records name, with at least the components the program takes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vantor {

struct ShaderSemantic;

// Attribute location of an input semantic: POSITION0 0, NORMAL0 1, COLOR0-1
// 2-3, TEXCOORD0-2 4-6; -1 for any other.
int vertex_attribute_location(uint8_t usage, uint8_t index);

struct MissingVertexInput {
  uint8_t usage;
  uint8_t index;
  bool operator==(const MissingVertexInput&) const = default;
};

// The inputs of `inputs` that vertex layout `layout` does not provide, or
// provides with fewer components than the program takes.
std::vector<MissingVertexInput> vertex_inputs_missing(uint32_t layout, std::span<const ShaderSemantic> inputs);

}  // namespace vantor
