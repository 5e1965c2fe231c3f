// The radial wipe: one image revealed as a pie sector that starts at the
// middle of the top edge and sweeps around the centre as its progress grows.
// It keeps ten vertices (the centre, eight border points, the moving sweep
// point), turns them into at most eight triangles each frame in its own
// vertex buffer and draws them itself; the last draw of a frame is recorded
// so the UI draw can draw it again over the pooled elements.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"
#include "ui/toolkit/ui_element.h"

namespace vantor {

struct Texture;
struct VertexBuffer;

// The wipe's 52-byte vertex: position, texture coordinate, two colours.
struct WipeVertex {
  float x, y, z;
  float u, v;
  float colour[4];
  float colour2[4];
};
static_assert(sizeof(WipeVertex) == 52);

inline constexpr int32_t kWipeVertices = 10;
inline constexpr int32_t kWipeTriangles = 8;

class UiRadialWipe : public UiElement {
 public:
  explicit UiRadialWipe(const char* name = nullptr);  // ui_radial_wipe_construct
  ~UiRadialWipe() override;                           // ui_radial_wipe_destruct

  void update(float dt) override;  // both vertex builds
  void draw() override;            // ui_radial_wipe_draw
  void update_bounds() override;   // (0, 0, width, height)

  Texture* image = nullptr;
  uint8_t image_named = 0;
  float width = 0.0f;
  float height = 0.0f;
  float texture_rect[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  Vec4 second_colour{1.0f, 1.0f, 1.0f, 1.0f};
  uint32_t word = 0x0F000000;
  VertexBuffer* vertex_buffer = nullptr;
  WipeVertex vertices[kWipeVertices] = {};
  float progress;
  uint8_t image_flag = 0;
  uint8_t clockwise = 0;
};

struct RadialWipeDrawRecord {
  VertexBuffer* vertex_buffer = nullptr;  // null: nothing recorded
  int32_t triangle_count = 0;
  Texture* image = nullptr;
  const Mat44* world_matrix = nullptr;
  uint8_t image_flag = 0;
};

extern RadialWipeDrawRecord radial_wipe_last_draw;
// While set every wipe draws nothing.
extern uint8_t radial_wipe_suppressed;
// Start-up row: the record cleared, with its exit thunk.
void radial_wipe_record_init();

void ui_radial_wipe_delete(UiRadialWipe* wipe, uint32_t flags);
// By name through the resource loader; a wipe of size (0, 0) takes the
// image's size.
void ui_radial_wipe_set_image(UiRadialWipe* wipe, const char* name, uint8_t flag);
// The second word of a loaded resource object; null keeps the image.
void ui_radial_wipe_set_image_resource(UiRadialWipe* wipe, const void* resource);
void ui_radial_wipe_set_size(UiRadialWipe* wipe, float width, float height);
void ui_radial_wipe_set_texture_rect(UiRadialWipe* wipe, float left, float top, float right, float bottom);
void ui_radial_wipe_set_colour(UiRadialWipe* wipe, const Vec4* colour);
void ui_radial_wipe_set_second_colour(UiRadialWipe* wipe, const Vec4* colour);
void ui_radial_wipe_set_word(UiRadialWipe* wipe, uint32_t value);
void ui_radial_wipe_normalise_point(UiRadialWipe* wipe, const float* point, float* out);

// Vertices 0-8 from the size, colours and world matrix.
void ui_radial_wipe_build_fixed_vertices(UiRadialWipe* wipe);
// Vertex 9 while the progress lies strictly inside a sweep step.
void ui_radial_wipe_build_sweep_vertex(UiRadialWipe* wipe);
// Where the sweep ray leaves the rectangle, in local units.
Vec4 ui_radial_wipe_sweep_point(const UiRadialWipe* wipe);
// 1 and the two line parameters when the lines meet; a slope that is not a
// number gives no intersection.
int32_t line_intersection_params(const float* p0, const float* p1, const float* p2, const float* p3, float* t,
                                 float* s);
// 1 and the meeting point, each coordinate truncated toward zero with the
// 32-bit bounds as limits.
int32_t line_intersection_point(const float* p0, const float* p1, const float* p2, const float* p3, float* out);
// The sector's triangles as vertex triples at out; count grows by one each.
void ui_radial_wipe_emit_ccw(const UiRadialWipe* wipe, WipeVertex* out, int32_t* count);
void ui_radial_wipe_emit_cw(const UiRadialWipe* wipe, WipeVertex* out, int32_t* count);
// The UI draw's second draw of the recorded wipe, over the pooled elements;
// clears the record.
void radial_wipe_draw_recorded();

}  // namespace vantor

namespace vantor {

class UiImage;

// The progress composite that owns a radial wipe: a backing image, two
// images shown only while the work is under way, and the wipe over them
// revealing its image as current runs up to total.
class UiWipeProgressPanel : public UiElement {
 public:
  // ui_wipe_progress_panel_construct: the three images by name, then the
  // wipe of the named image with its fixed vertices built once.
  UiWipeProgressPanel(const char* const image_names[3], const char* wipe_image, float width, float height);
  void update(float dt) override;  // ui_wipe_progress_panel_update
  void update_bounds() override;   // the wipe's

  UiImage* images[3] = {nullptr, nullptr, nullptr};
  UiRadialWipe* wipe = nullptr;
  double current = 0.0;
  double total = 1.0;
};

}  // namespace vantor
