/*
 * Gives model views their own render targets and draws them there. Targets come from a pool that
 * moves holders between an in-use and a free list instead of destroying them, and rendering walks
 * the view list, using the same orbit camera position for each view but the aspect of its own
 * target. Each pass sets the target, viewport, matrices and shader constants before the view
 * draws, then resolves the target and pops the viewport.
 */
#include "frontend/model_views/offscreen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "render/api/buffers.h"
#include "render/api/targets.h"
#include "render/api/textures.h"
#include "render/api/view_constants.h"
#include "render/camera/matrix_inverse.h"
#include "render/camera/projection.h"
#include "render/device/target_cache.h"
#include "render/shape_mesh/render_texture.h"

namespace vantor {

namespace mvc = model_view_constants;

RenderTargetPool render_target_pool;

void render_target_pool_init(RenderTargetPool* pool) {
  // Only the pointers are dropped and nothing is freed, so this is for a pool that holds no
  // targets yet.
  pool->in_use.clear();
  pool->free.clear();
}

void render_target_pool_clear(RenderTargetPool* pool) {
  // The targets live to the end of the program; at its end they go too.
  for (auto* list : {&pool->in_use, &pool->free}) {
    for (RenderTargetHolder* holder : *list) {
      // This one-argument overload is the render layer's and acts on the target itself; the pool's
      // own two-argument one below only moves a holder between lists.
      render_target_release(holder->target);
      delete holder->target;
      delete holder;
    }
    list->clear();
  }
}

RenderTarget* render_target_acquire(RenderTargetPool* pool, int32_t width, int32_t height) {
  // Both sides must match exactly: a free 256 by 128 target does not serve a request for 128 by
  // 256.
  auto it = std::find_if(pool->free.begin(), pool->free.end(), [&](const RenderTargetHolder* h) {
    return h->target->width_px == width && h->target->height_px == height;
  });
  if (it != pool->free.end()) {
    RenderTargetHolder* holder = *it;
    pool->in_use.push_back(holder);
    pool->free.erase(it);
    return holder->target;
  }
  TextureDesc desc;
  texture_desc_init(&desc);
  desc.width = SizeSpec{nullptr, float(width)};
  desc.height = SizeSpec{nullptr, float(height)};
  desc.format = mvc::kTargetFormat;
  desc.source_pixel_bytes = mvc::kTargetSourcePixelBytes;
  desc.word_d = mvc::kTargetFlagWord;
  desc.byte_a = 0;
  RenderTarget* target = render_texture_target_create(desc);
  if (target == nullptr) return nullptr;
  auto* holder = new (std::nothrow) RenderTargetHolder{target};
  // Without a holder the pool could not track the target, so it is destroyed again and the caller
  // gets null.
  if (holder == nullptr) {
    render_target_release(target);
    delete target;
    return nullptr;
  }
  pool->in_use.push_back(holder);
  return target;
}

void render_target_release(RenderTargetPool* pool, RenderTarget* target) {
  if (target == nullptr) return;
  auto it = std::find_if(pool->in_use.begin(), pool->in_use.end(),
                         [&](const RenderTargetHolder* h) { return h->target == target; });
  if (it == pool->in_use.end()) return;
  pool->free.push_back(*it);
  pool->in_use.erase(it);
}

ModelView* model_view_create_offscreen(ModelViewList* list, const char* name, uint8_t upright, int32_t width,
                                       int32_t height) {
  ModelView* view = model_view_create(list, name, upright);
  // A view that already has a target keeps it whatever its size, and a failed acquire leaves the
  // field null, which the render loop skips.
  if (view != nullptr && view->target == nullptr)
    view->target = render_target_acquire(&render_target_pool, width, height);
  return view;
}

void model_view_release_resources(ModelView* view) {
  vertex_buffer_destroy(&view->face_buffer);
  vertex_buffer_destroy(&view->edge_buffer);
  // The view's pointer is left as it was, though the target is now free for another view to
  // receive.
  render_target_release(&render_target_pool, view->target);
}

void model_view_list_render_offscreen(ModelViewList* list) {
  if (list->count <= 0) return;
  const double angle = mvc::kOrbitAngle;
  const float radius = mvc::kOrbitRadius, fov = mvc::kOrbitFov, far_plane = mvc::kOrbitFar;
  for (int32_t i = 0; i < list->count; ++i) {
    ModelView* view = list->slots[i];
    RenderTarget* t = view->target;
    // A view made without a target has nothing to be drawn into.
    if (t == nullptr || t->surface == nullptr) continue;
    const float s = float(std::sin(angle)), c = float(std::cos(angle));
    // The camera sits on a circle in the xz plane and faces the origin; angle 0 puts it at
    // (radius, 0, 0) looking along negative x.
    const Vec4 p{c * radius, 0.0f, s * radius, 1.0f};
    const Vec4 f{-(c * radius), 0.0f, -(s * radius), 0.0f};
    const Vec4 u{0.0f, 1.0f, 0.0f, 0.0f};
    Mat44 camera;
    matrix_from_forward_up(&camera, &p, &f, &u);

    render_texture_begin(t, 0, 0);
    render_clear_colour(t->surface, mvc::kClearColour);
    render_clear_depth(render_get_depth_surface(), 1.0f, 0.0f);
    const float w = float(t->width_px), h = float(t->height_px);
    const float viewport[6] = {0.0f, 0.0f, w, h, 0.0f, 1.0f};
    uint8_t record[sizeof viewport];
    std::memcpy(record, viewport, sizeof record);
    // Six floats fill the 24-byte record; the pop after the resolve balances this push.
    render_stack24_push(record);

    Mat44 projection, view_projection, transposed;
    matrix_perspective_fov_lh(&projection, fov, w / h, mvc::kOrbitNear, far_plane);
    const Mat44 inverse = matrix_inverse(camera);
    matrix_multiply(&view_projection, &inverse, &projection);
    view_depth_pair_set(1.0f, far_plane);
    matrix4_transpose(&transposed, &view_projection);
    view_matrix_set(&transposed);
    shader_constant1_set(camera.m[3]);
    shader_constant2_set(camera.m[2]);
    render_set_viewport_transform(1);
    // The view's drawing reads the camera from the block.
    camera_world_matrix = camera;

    model_view_draw(view);
    render_pass_resolve_and_restore(t);
    (void)render_stack24_pop();
  }
}

}  // namespace vantor
