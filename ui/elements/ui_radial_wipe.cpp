/*
 * Draws an image as a fan of triangles around its centre, uncovered step by step as the progress
 * grows. An update places nine fixed vertices and, if the progress lies inside a step, a tenth
 * where the sweeping edge meets the border. Drawing copies the triangles reached so far into the
 * wipe's vertex buffer, submits them and records the draw so that it can be repeated once. The
 * progress panel at the end drives a wipe from an amount of work done and a total.
 */
#include "ui/elements/ui_radial_wipe.h"

#include <cmath>
#include <cstring>

#include "platform/maths/number_helpers.h"
#include "platform/system/exit_table.h"
#include "render/api/buffers.h"
#include "render/api/draws.h"
#include "render/api/state_cache.h"
#include "render/api/textures.h"
#include "render/api/view_constants.h"
#include "render/camera/projection.h"
#include "render/device/render_state.h"
#include "render/device/shader_object.h"
#include "render/device/surfaces.h"
#include "render/loader/resource_loader.h"
#include "ui/constants.h"
#include "ui/widgets/nine_image_frame.h"
#include "ui/widgets/ui_image.h"

namespace vantor {

namespace uc = ui_constants;

RadialWipeDrawRecord radial_wipe_last_draw;
uint8_t radial_wipe_suppressed = 0;

namespace {

constexpr int32_t kStride = int32_t(sizeof(WipeVertex));
constexpr int32_t kWorldConstant = 10;

float threshold(int32_t k) { return uc::kWipeSteps[k]; }

// Stores the position already transformed by the world matrix, with z forced to 0. Both colour
// pointers must lead to as many bytes as the vertex fields hold, since the copies go by the
// fields' sizes.
void set_vertex(UiRadialWipe* w, int32_t k, const Mat44* world, float x, float y, float u, float v,
                const float* colour, const float* colour2) {
  const Vec4 local{x, y, 0.0f, 1.0f};
  Vec4 p;
  vec4_transform_mat4(&p, &local, world);
  WipeVertex& out = w->vertices[k];
  out.x = p.x;
  out.y = p.y;
  out.z = 0.0f;
  out.u = u;
  out.v = v;
  std::memcpy(out.colour, colour, sizeof out.colour);
  std::memcpy(out.colour2, colour2, sizeof out.colour2);
}

// Sets all the state it needs itself, so a repeated draw does not depend on what was drawn in
// between. The count is in triangles, hence the factor of 3 for the vertices.
void draw_with(VertexBuffer* buffer, int32_t count, Texture* image, const Mat44* world, ShaderObject* program) {
  shader_object_bind(program, 1, 1, 1);
  render_set_cull_mode(0);
  render_set_blend_mode(0, 3, nullptr);
  render_set_texture(0, image);
  view_select_screen();
  Mat44 transposed;
  matrix4_transpose(&transposed, world);
  shader_constants_set(0, kWorldConstant, &transposed.m[0][0], 16);
  render_set_filter_mode(0, 13);
  render_set_depth_mode(3);
  draw_triangles(buffer, kStride, 3 * count);
}

// Step k covers the progress from threshold k - 1 to threshold k. A step that is passed ends on a
// border vertex, the one still open on sweep vertex 9. Inside step 3 the anticlockwise fan is (0,
// 1, 2), (0, 2, 3), (0, 3, 9) and the clockwise one (0, 8, 1), (0, 7, 8), (0, 9, 7). Both list the
// border vertices in the same rotational order, so the triangles wind alike.
void emit(const UiRadialWipe* w, WipeVertex* out, int32_t* count, bool clockwise) {
  const float p = w->progress;
  for (int32_t k = 1; k <= kWipeTriangles; ++k) {
    // At or below the first threshold nothing is emitted, and draw then submits nothing.
    if (!(p > threshold(k - 1))) break;
    const bool open = p < threshold(k);
    WipeVertex* tri = out + 3 * *count;
    tri[0] = w->vertices[0];
    if (!clockwise) {
      tri[1] = w->vertices[k];
      // Step 8 closes the ring by going back to border vertex 1.
      tri[2] = w->vertices[open ? 9 : (k == 8 ? 1 : k + 1)];
    } else {
      // Step k runs from border vertex 10 - k (1 for k = 1) back to 9 - k.
      tri[1] = w->vertices[open ? 9 : 9 - k];
      tri[2] = w->vertices[k == 1 ? 1 : 10 - k];
    }
    ++*count;
  }
}

void record_exit(void*) { radial_wipe_last_draw = RadialWipeDrawRecord{}; }

}  // namespace

void radial_wipe_record_init() {
  radial_wipe_last_draw = RadialWipeDrawRecord{};
  radial_wipe_suppressed = 0;
  exit_thunk_register(&record_exit, &radial_wipe_last_draw, "radial_wipe_last_draw");
}

// The progress starts at full, so a wipe that nobody drives shows its whole image.
UiRadialWipe::UiRadialWipe(const char* name) : UiElement(name), progress(uc::kWipeFull) {
  vertex_buffer = vertex_buffer_create(int32_t(uc::kWipeBufferBytes), uc::kWipeBufferWord, uc::kWipeBufferUsage);
}

// The image's loader use stays with the loader: the wipe only forgets it.
UiRadialWipe::~UiRadialWipe() {
  image = nullptr;
  vertex_buffer_destroy(&vertex_buffer);
  vertex_buffer = nullptr;
}

void ui_radial_wipe_delete(UiRadialWipe* wipe, uint32_t flags) { wipe->destroy(flags); }

void UiRadialWipe::update(float dt) {
  UiElement::update(dt);
  // The fixed vertices come first because the sweep vertex copies its colours from one of them.
  ui_radial_wipe_build_fixed_vertices(this);
  ui_radial_wipe_build_sweep_vertex(this);
}

void UiRadialWipe::update_bounds() {
  ui_element_set_bounds_size(this, width, height);
}

void ui_radial_wipe_set_image(UiRadialWipe* wipe, const char* name, uint8_t flag) {
  wipe->image_flag = flag;
  ResourceLoader* loader = resource_loader_get();
  wipe->image = loader != nullptr ? resource_request(loader, name, flag) : nullptr;
  // The natural size is taken only while both dimensions are zero, so a size set beforehand is
  // kept.
  if (wipe->width == 0.0f && wipe->height == 0.0f && wipe->image != nullptr)
    ui_frame_natural_size(wipe->image, &wipe->width, &wipe->height);
  wipe->image_named = 1;
}

void ui_radial_wipe_set_image_resource(UiRadialWipe* wipe, const void* resource) {
  wipe->image_flag = 0;
  // A null resource leaves the current image in place, though the image flag is already cleared.
  if (resource == nullptr) return;
  Texture* texture = nullptr;
  // The texture pointer is read from one pointer's width into the resource; copying its bytes
  // needs no type for the resource.
  std::memcpy(&texture, static_cast<const unsigned char*>(resource) + sizeof(void*), sizeof texture);
  wipe->image = texture;
  wipe->image_named = 0;
}

void ui_radial_wipe_set_size(UiRadialWipe* wipe, float width, float height) {
  wipe->width = width;
  wipe->height = height;
}

void ui_radial_wipe_set_texture_rect(UiRadialWipe* wipe, float left, float top, float right, float bottom) {
  wipe->texture_rect[0] = left;
  wipe->texture_rect[1] = top;
  wipe->texture_rect[2] = right;
  wipe->texture_rect[3] = bottom;
}

void ui_radial_wipe_set_colour(UiRadialWipe* wipe, const Vec4* colour) { wipe->colour = *colour; }
void ui_radial_wipe_set_second_colour(UiRadialWipe* wipe, const Vec4* colour) { wipe->second_colour = *colour; }
void ui_radial_wipe_set_word(UiRadialWipe* wipe, uint32_t value) { wipe->word = value; }

// Width and height must not be zero, as nothing here guards the divisions.
void ui_radial_wipe_normalise_point(UiRadialWipe* wipe, const float* point, float* out) {
  out[0] = point[0] / wipe->width;
  out[1] = point[1] / wipe->height;
}

// Vertex 0 is the centre. Vertices 1 to 8 go round the border from the middle of the y = 0 edge
// through the corner (0, 0), then (0, h), (w, h) and (w, 0). The emit functions and the sweep
// vertex rely on this order. The last two numbers of each row are the texture coordinates.
void ui_radial_wipe_build_fixed_vertices(UiRadialWipe* wipe) {
  const Mat44* world = ui_element_world_matrix(wipe);
  const float w = wipe->width, h = wipe->height, m = uc::kWipeMid;
  const float points[9][4] = {{m * w, m * h, m, m}, {m * w, 0.0f, m, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f},
                              {0.0f, m * h, 0.0f, m}, {0.0f, h, 0.0f, 1.0f},  {m * w, h, m, 1.0f},
                              {w, h, 1.0f, 1.0f},     {w, m * h, 1.0f, m},    {w, 0.0f, 1.0f, 0.0f}};
  for (int32_t k = 0; k < 9; ++k)
    set_vertex(wipe, k, world, points[k][0], points[k][1], points[k][2], points[k][3], &wipe->colour.x,
               &wipe->second_colour.x);
}

void ui_radial_wipe_build_sweep_vertex(UiRadialWipe* wipe) {
  const float p = wipe->progress;
  for (int32_t k = 1; k <= kWipeTriangles; ++k) {
    // Strict on both sides: exactly on a threshold the emit functions use border vertices alone,
    // so vertex 9 may stay as it was.
    if (!(threshold(k - 1) < p && p < threshold(k))) continue;
    const Vec4 local = ui_radial_wipe_sweep_point(wipe);
    const float u = local.x / wipe->width, v = local.y / wipe->height;
    const WipeVertex& ending = wipe->vertices[k == 8 ? 1 : k + 1];
    set_vertex(wipe, 9, ui_element_world_matrix(wipe), local.x, local.y, u, v, ending.colour, ending.colour2);
    return;
  }
}

// Casts a ray from the centre at the angle for the progress and cuts it back to the rectangle's
// border. Clockwise, the angle term falls as the progress grows, which turns the sweep the other
// way.
Vec4 ui_radial_wipe_sweep_point(const UiRadialWipe* wipe) {
  const float p = wipe->progress;
  const float t2 = threshold(2), t4 = threshold(4), full = threshold(8);
  const float a = wipe->clockwise == 0 ? p + t2 : (full - (p + t2)) - t4;
  const float theta = std::fma(a, uc::kWipeAngleScale, uc::kWipeAngleOffset);
  const float w = wipe->width, h = wipe->height;
  const float c[2] = {uc::kWipeMid * w, uc::kWipeMid * h};
  // Longer than the way from the centre to a corner, so the ray ends outside before it is cut. For
  // 40 by 30 with the centre at (20, 15), the length is 70 and a corner is 25 away.
  const float length = w + h;
  const float r[2] = {uc::kWipeFar * c[0], uc::kWipeFar * c[1]};
  float e[2] = {c[0] + length * std::sin(theta), std::fma(std::cos(theta), length, c[1])};
  if (e[0] > r[0]) {
    const float a0[2] = {r[0], 0.0f}, a1[2] = {r[0], r[1]};
    line_intersection_point(c, e, a0, a1, e);
  } else if (e[0] < 0.0f) {
    const float a0[2] = {0.0f, 0.0f}, a1[2] = {0.0f, r[1]};
    line_intersection_point(c, e, a0, a1, e);
  }
  // Works on the end point as the x test left it: a ray cut at a side may still lie above or below
  // the rectangle and is then cut again.
  if (e[1] > r[1]) {
    const float b0[2] = {0.0f, r[1]}, b1[2] = {r[0], r[1]};
    line_intersection_point(c, e, b0, b1, e);
  } else if (e[1] < 0.0f) {
    const float b0[2] = {0.0f, 0.0f}, b1[2] = {r[0], 0.0f};
    line_intersection_point(c, e, b0, b1, e);
  }
  return {e[0], e[1], 0.0f, 1.0f};
}

// Solves p0 + t(p1 - p0) = p2 + s(p3 - p2) for unbounded lines; t and s may fall outside 0 to 1.
// The line (0, 0) to (10, 10) against (0, 4) to (8, 4) has d = -80, t = 0.4 and s = 0.5, which is
// the point (4, 4). Returns 0 and writes nothing when there is no single crossing.
int32_t line_intersection_params(const float* p0, const float* p1, const float* p2, const float* p3, float* t,
                                 float* s) {
  const float d1[2] = {p1[0] - p0[0], p1[1] - p0[1]};
  const float d2[2] = {p3[0] - p2[0], p3[1] - p2[1]};
  const float slope1 = d1[1] / d1[0], slope2 = d2[1] / d2[0];
  if (slope1 == slope2) return 0;
  const float d = std::fma(d2[1], d1[0], -(d1[1] * d2[0]));
  // Catches parallels that the slope test misses, such as two vertical lines running in opposite
  // directions, whose slopes are infinities of opposite sign.
  if (d == 0.0f) return 0;
  const float q[2] = {p0[0] - p2[0], p0[1] - p2[1]};
  // One reciprocal, kept in double so that a point on a whole coordinate
  // (x = 3 on the line through (10, 5)) does not truncate to the one below.
  const double inverse = 1.0 / double(d);
  *t = float(double(std::fma(q[1], d2[0], -(q[0] * d2[1]))) * inverse);
  *s = float(double(std::fma(q[1], d1[0], -(q[0] * d1[1]))) * inverse);
  return 1;
}

int32_t line_intersection_point(const float* p0, const float* p1, const float* p2, const float* p3, float* out) {
  // Copied first because the sweep passes its end point as both input and output. Without a
  // crossing, out stays untouched.
  const float a[2] = {p0[0], p0[1]}, b[2] = {p1[0], p1[1]}, c[2] = {p2[0], p2[1]}, d[2] = {p3[0], p3[1]};
  float t = 0.0f, s = 0.0f;
  if (line_intersection_params(a, b, c, d, &t, &s) == 0) return 0;
  // The result is cut to whole coordinates, so the sweeping edge moves along the border in whole
  // units.
  out[0] = float(float_to_s32_saturate(a[0] + t * (b[0] - a[0])));
  out[1] = float(float_to_s32_saturate(a[1] + t * (b[1] - a[1])));
  return 1;
}

void ui_radial_wipe_emit_ccw(const UiRadialWipe* wipe, WipeVertex* out, int32_t* count) {
  emit(wipe, out, count, false);
}
void ui_radial_wipe_emit_cw(const UiRadialWipe* wipe, WipeVertex* out, int32_t* count) {
  emit(wipe, out, count, true);
}

void UiRadialWipe::draw() {
  UiElement::draw();
  // Without a buffer (its creation failed) there is nothing to draw into.
  if (radial_wipe_suppressed != 0 || vertex_buffer == nullptr) return;
  auto* out = static_cast<WipeVertex*>(vertex_buffer_lock(vertex_buffer, 0, 0));
  int32_t count = 0;
  if (out != nullptr) {
    if (clockwise == 0)
      ui_radial_wipe_emit_ccw(this, out, &count);
    else
      ui_radial_wipe_emit_cw(this, out, &count);
  }
  vertex_buffer_unlock(vertex_buffer);
  if (count <= 0) return;
  const Mat44* world = ui_element_world_matrix(this);
  draw_with(vertex_buffer, count, image, world, image_flag == 0 ? ui_image_program_one() : ui_image_program_two());
  // Only a draw that was really submitted is recorded. The matrix is kept by address, so a repeat
  // uses the values it holds by then.
  radial_wipe_last_draw.vertex_buffer = vertex_buffer;
  radial_wipe_last_draw.triangle_count = count;
  radial_wipe_last_draw.image = image;
  radial_wipe_last_draw.image_flag = image_flag;
  radial_wipe_last_draw.world_matrix = ui_element_world_matrix(this);
}

// Repeats the last recorded draw from the buffer as it was filled then. The pointers are cleared
// afterwards, so a second call does nothing until a wipe draws again.
void radial_wipe_draw_recorded() {
  RadialWipeDrawRecord& r = radial_wipe_last_draw;
  if (r.vertex_buffer == nullptr) return;
  draw_with(r.vertex_buffer, r.triangle_count, r.image, r.world_matrix, ui_image_program_one());
  r.vertex_buffer = nullptr;
  r.image = nullptr;
  r.world_matrix = nullptr;
}

UiWipeProgressPanel::UiWipeProgressPanel(const char* const image_names[3], const char* wipe_image, float width,
                                         float height) {
  for (int32_t k = 0; k < 3; ++k) {
    images[k] = new UiImage;
    ui_image_set_texture(images[k], image_names[k], 0);
    ui_image_set_size(images[k], width, height);
    add_child(images[k]);
  }
  wipe = new UiRadialWipe;
  // Comes before the image is set, so the panel's size is not replaced by the image's natural one.
  ui_radial_wipe_set_size(wipe, width, height);
  ui_radial_wipe_set_image(wipe, wipe_image, 0);
  ui_radial_wipe_build_fixed_vertices(wipe);
  add_child(wipe);
}

void UiWipeProgressPanel::update_bounds() { ui_element_set_bounds_size(this, wipe->width, wipe->height); }

void UiWipeProgressPanel::update(float dt) {
  UiElement::update(dt);
  const float full = uc::kWipeFull;
  // Work with no length is done: the whole image shows.
  wipe->progress = total > 0.0 ? float(full * (current / total)) : full;
  const uint8_t running = wipe->progress > 0.0f && wipe->progress < full ? 1 : 0;
  // The second and third images show only strictly between empty and full; the first is left alone
  // here.
  ui_element_set_visible(images[1], running);
  ui_element_set_visible(images[2], running);
}

}  // namespace vantor
