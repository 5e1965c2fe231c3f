// Model views drawn into render targets of their own, all from one fixed
// orbit camera, and the pool the targets come from: a target is made the
// first time a pixel size is asked for with none of that size free, handed
// out, given back when its view goes, and handed out again for the next
// request of the same size.
#pragma once

#include <cstdint>
#include <list>

#include "frontend/model_views/model_view.h"

namespace vantor {

struct RenderTarget;

// A separately made cell holding one target.
struct RenderTargetHolder {
  RenderTarget* target = nullptr;
};

// Every holder made is in exactly one of the lists; released holders join
// the end of the free list, so equal sizes come back in release order.
struct RenderTargetPool {
  std::list<RenderTargetHolder*> in_use;
  std::list<RenderTargetHolder*> free;
};

extern RenderTargetPool render_target_pool;

// Both lists empty.
void render_target_pool_init(RenderTargetPool* pool);
// Empties both lists and, as the title ends, releases and frees every
// holder and target the pool made.
void render_target_pool_clear(RenderTargetPool* pool);
// The first free target of exactly this size, else a new one; null only
// when no target can be made (then nothing is added to the pool).
RenderTarget* render_target_acquire(RenderTargetPool* pool, int32_t width, int32_t height);
// Gives a handed-out target back; null, or a target not handed out, changes
// nothing.
void render_target_release(RenderTargetPool* pool, RenderTarget* target);

// model_view_create, then a target of the size from the pool when the view
// has none.
ModelView* model_view_create_offscreen(ModelViewList* list, const char* name, uint8_t upright, int32_t width,
                                       int32_t height);
// Destroys both vertex buffers (their slots nulled) and gives the target
// back; the view, its target field and its list slot stay.
void model_view_release_resources(ModelView* view);
// Renders every listed view that has a target into its target, each with
// the viewport and aspect of its own target; views without one are skipped.
// The render target, the camera and the view constants are left as the
// last view set them.
void model_view_list_render_offscreen(ModelViewList* list);

}  // namespace vantor
