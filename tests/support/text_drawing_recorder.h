// A text drawing that records every segment, quad, colour, transform and
// draw order exactly, with a render state of its own that carries only a
// texture and counts its copies.
#pragma once

#include <cstdint>
#include <new>
#include <vector>

#include "core/text/text_drawing.h"

namespace vantor::test {

struct RecordedSegment {
  enum Kind { Line, Gradient, Line3d, Shape };
  Kind kind;
  Vec4 start, end;  // screen lines: (x, y, 0, 0)
  Vec4 axis;
  Vec4 colour0, colour1;
  // The caller's own pointer, kept so a test can check which colour object was passed. For a
  // gradient it is the first colour's. Compare it only as an address: the values are in colour0
  // and colour1.
  const Vec4* colour_address;
  float p0, p1;  // half-width and extension, or the shape's two values
};

struct RecordedQuad {
  float x, y, width, height;
  float u0, v0, u1, v1;
  Vec4 colour0, colour1;
  int32_t sort_key;
  const Mat44* transform;
  void* texture;
};

struct RecorderState {
  void* texture = nullptr;
};

// Installs itself as the current text drawing for its lifetime. The destructor sets null, not the
// drawing that was there before, so recorders must not be nested.
class TextDrawingRecorder : public TextDrawing {
 public:
  TextDrawingRecorder() { text_drawing_set(this); }
  ~TextDrawingRecorder() override { text_drawing_set(nullptr); }

  void batch_add_screen_line(float x0, float y0, float x1, float y1, const Vec4* c) override {
    segments.push_back({RecordedSegment::Line, {x0, y0, 0, 0}, {x1, y1, 0, 0}, {}, *c, *c, c, 0, 0});
  }
  void batch_add_screen_line_gradient_b(float x0, float y0, float x1, float y1, const Vec4* a,
                                        const Vec4* b) override {
    segments.push_back({RecordedSegment::Gradient, {x0, y0, 0, 0}, {x1, y1, 0, 0}, {}, *a, *b, a, 0, 0});
  }
  void batch_add_line_extended(const Vec4* s, const Vec4* e, const Vec4* axis, const Vec4* c, float half_width,
                               float extension) override {
    segments.push_back({RecordedSegment::Line3d, *s, *e, *axis, *c, *c, c, half_width, extension});
  }
  void batch_add_shape(const Vec4* s, const Vec4* e, const Vec4* axis, const Vec4* c, float a, float b) override {
    segments.push_back({RecordedSegment::Shape, *s, *e, *axis, *c, *c, c, a, b});
  }
  const Mat44* camera_axes_block() override { return &camera; }
  void draw_set_transform(const Mat44* matrix) override {
    transform = matrix;
    transform_sets.push_back(matrix);
  }
  int32_t draw_get_sort_key() override { return sort_key; }
  void draw_set_sort_key(int32_t key) override { sort_key = key; }
  void draw_pool_append_command(float x, float y, float w, float h, float u0, float v0, float u1, float v1,
                                const Vec4* c0, const Vec4* c1, const void* state) override {
    // The sort key and transform are whatever was set last, so both must be set before the quad is
    // appended. The state is dereferenced and must be a non-null RecorderState.
    quads.push_back({x, y, w, h, u0, v0, u1, v1, *c0, *c1, sort_key, transform,
                     static_cast<const RecorderState*>(state)->texture});
  }
  const void* render_state_default() override { return &default_state; }
  void* render_state_copy_construct(RenderStateStorage* storage, const void* source) override {
    ++copies;
    // Built in the caller's storage, so nothing is allocated and render_state_destroy has only to
    // count. A null source leaves the texture null, and still counts as a copy.
    auto* state = new (storage->bytes) RecorderState();
    if (source) *state = *static_cast<const RecorderState*>(source);
    return state;
  }
  void render_state_set_texture(void* state, void* texture) override {
    auto* s = static_cast<RecorderState*>(state);
    // A null texture leaves the current one in place, so this call cannot clear a texture.
    if (texture != nullptr && texture != s->texture) s->texture = texture;
  }
  void render_state_destroy(void*) override { ++destroys; }

  std::vector<RecordedSegment> segments;
  std::vector<RecordedQuad> quads;
  std::vector<const Mat44*> transform_sets;
  // Zero-filled, not an identity; a test that depends on the camera axes has to fill it in.
  Mat44 camera{};
  const Mat44* transform = nullptr;
  int32_t sort_key = 0;
  RecorderState default_state;
  int copies = 0;
  int destroys = 0;
};

}  // namespace vantor::test
