// What each built-in vertex and pixel program computes, written out on the
// CPU from the programs' formulas (not from their GLSL), so a draw on a real
// driver can be compared with it. Programs are looked up by their source
// names; several catalogue rows share one.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace vantor::shader_models {

struct V4 {
  float x = 0, y = 0, z = 0, w = 0;
  float& operator[](int i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
  float operator[](int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
};

inline V4 operator+(V4 a, V4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
inline V4 operator-(V4 a, V4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
inline V4 operator-(V4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
inline V4 operator*(V4 a, V4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
inline V4 operator*(V4 a, float k) { return {a.x * k, a.y * k, a.z * k, a.w * k}; }
inline V4 operator*(float k, V4 a) { return a * k; }
inline V4 operator/(V4 a, float k) { return {a.x / k, a.y / k, a.z / k, a.w / k}; }

// Four constant registers of one stage.
struct Regs {
  V4 c[256];
};

// A vertex as the program receives it: each element after format conversion
// (components the element lacks read 0, w reads 1; a missing element reads
// (0, 0, 0, 1)).
struct VertexIn {
  V4 p, n, c, t0, t1, t2;
};

// Everything a vertex program hands on, by semantic.
struct Varyings {
  V4 clip;
  V4 n0, n1, t0, t1, t2, t3, c0, c1;
};

// The pixel program's texture reads and branches. A read whose coordinate
// lies within a hair of a texel boundary, where the two texels differ, or a
// branch taken on a near tie, makes the pixel one that cannot be compared.
class PixelContext {
 public:
  virtual ~PixelContext() = default;
  virtual V4 tex(int stage, float u, float v) = 0;
  // a > b, noting a near tie.
  virtual bool greater(float a, float b) = 0;
};

using VertexModel = void (*)(const VertexIn& in, const Regs& c, Varyings* out);
// out[1] is the second render target (written by one program only).
using PixelModel = void (*)(const Varyings& in, const Regs& c, PixelContext& s, V4 out[2]);

// Null when no model has that source name.
VertexModel vertex_model(const std::string& source);
PixelModel pixel_model(const std::string& source);

}  // namespace vantor::shader_models
