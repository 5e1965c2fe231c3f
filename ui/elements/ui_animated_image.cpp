/*
 * Plays a flip-book by swapping the texture of one render state. ui_animated_image_load_frames
 * fills the frame list once and shows the first frame; after that update changes the texture as
 * time passes and draw submits the state as one quad. Both do nothing until the frames are loaded
 * and playing is set, which loading does not do.
 */
#include "ui/elements/ui_animated_image.h"

#include "render/api/textures.h"
#include "render/loader/draw_pools.h"
#include "render/loader/resource_loader.h"
#include "ui/widgets/nine_image_frame.h"

namespace vantor {

namespace {

// Takes the size from a frame only while both sides are still 0, so a size set by the owner wins.
// If the first frame has no texture, a later one can supply the size.
void size_from_frame(UiAnimatedImage* e) {
  if (e->width != 0.0f || e->height != 0.0f || e->render_state.texture == nullptr) return;
  ui_frame_natural_size(e->render_state.texture, &e->width, &e->height);
}

}  // namespace

UiAnimatedImage::UiAnimatedImage() : UiElement(nullptr) {
  render_state_copy_construct(&render_state, &render_state_defaults()[1]);
}

// The frames' uses are kept: like named images, the frames stay loaded.
UiAnimatedImage::~UiAnimatedImage() {
  if (frames != nullptr) {
    delete[] frames;
    frames = nullptr;
  }
  render_state_destroy(&render_state);
}

void ui_animated_image_delete(UiAnimatedImage* image, uint32_t flags) { image->destroy(flags); }

void ui_animated_image_load_frames(UiAnimatedImage* image, const char* const* names, uint32_t count, float rate) {
  if (image->loaded != 0) return;
  ResourceLoader* loader = resource_loader_get();
  image->frame_count = count;
  image->frames = new Texture*[count]();
  image->current_frame = 0;
  image->frame_time = 0.0f;
  // A rate of 20 gives 0.05 seconds per frame.
  image->frame_duration = 1.0f / rate;
  // Without a loader every entry is null, yet the element still counts as loaded.
  for (uint32_t i = 0; i < count; ++i) image->frames[i] = loader ? resource_request(loader, names[i], 0) : nullptr;
  // The first texture is set here because update sets one only when the frame changes.
  if (count > 0) render_state_set_texture(&image->render_state, image->frames[0]);
  size_from_frame(image);
  image->loaded = 1;
}

void ui_animated_image_set_colour(UiAnimatedImage* image, const Vec4& colour) { image->colour = colour; }

void ui_animated_image_set_uv_rect(UiAnimatedImage* image, float left, float top, float right, float bottom) {
  image->uv_rect[0] = left;
  image->uv_rect[1] = top;
  image->uv_rect[2] = right;
  image->uv_rect[3] = bottom;
}

// Points into the element, so it is valid only as long as the element. A texture set through it
// lasts until the next frame change.
RenderState* ui_animated_image_render_state(UiAnimatedImage* image) { return &image->render_state; }

void UiAnimatedImage::update(float dt) {
  UiElement::update(dt);
  if (loaded == 0 || playing == 0) return;
  frame_time = frame_time + dt;
  if (!(frame_time >= frame_duration)) return;
  // Keeps the remainder, but moves one frame per update: with 0.05 per frame, a dt of 0.12 leaves
  // 0.07, and the next update moves on again.
  frame_time = frame_time - frame_duration;
  current_frame += 1;
  if (looping != 0 && current_frame >= frame_count) current_frame = 0;
  if (current_frame < frame_count) {
    render_state_set_texture(&render_state, frames[current_frame]);
    size_from_frame(this);
  } else {
    // A run without looping ends with current_frame equal to frame_count, so draw shows nothing.
    // Playing again needs current_frame set back as well as playing.
    playing = 0;
  }
}

void UiAnimatedImage::draw() {
  UiElement::draw();
  if (loaded == 0 || playing == 0 || current_frame >= frame_count) return;
  draw_set_transform(ui_element_world_matrix(this));
  draw_pool_append_command(0.0f, 0.0f, width * scale, height * scale, uv_rect[0], uv_rect[1], uv_rect[2], uv_rect[3],
                           &colour, &colour, &render_state);
  draw_set_transform(nullptr);
}

void UiAnimatedImage::update_bounds() {
  ui_element_set_bounds_size(this, width * scale, height * scale);
}

}  // namespace vantor
