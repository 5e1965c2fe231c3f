/*
 * Draws a frame from up to nine images and manages their slots, sizes and tints. The setters just
 * store values; draw turns them into quads, working out the scaled span, the piece sizes and then
 * the gaps that the edges and centre fill. Bounds come from the stored size and the top corners,
 * without inset or scale. Both draw and the measuring go through ui_frame_natural_size, where a
 * missing image counts as 0 x 0.
 */
#include "ui/widgets/nine_image_frame.h"

#include <algorithm>

#include "render/api/textures.h"
#include "render/loader/draw_pools.h"
#include "render/loader/resource_loader.h"
#include "ui/constants.h"

namespace vantor {

namespace uc = ui_constants;

UiFrame::UiFrame(const char* name)
    : UiElement(name), use_centre_colour(0), use_border_colour(0), draw_when_empty(1) {
  render_state_init(&render_state);
  render_state_assign(&render_state, &render_state_defaults()[1]);
}

UiFrame::~UiFrame() {
  texture_release(&images[kFrameCentre]);
  images[kFrameCentre] = nullptr;
  render_state_destroy(&render_state);
}

void ui_frame_delete(UiFrame* frame, uint32_t flags) { frame->destroy(flags); }
void ui_frame_set_draw_when_empty(UiFrame* frame, uint8_t value) { frame->draw_when_empty = value & 1; }
void ui_frame_set_inset(UiFrame* frame, float inset) { frame->inset = inset; }
void ui_frame_set_size(UiFrame* frame, float width, float height) {
  frame->width = width;
  frame->height = height;
}
void ui_frame_set_scale(UiFrame* frame, float scale) { frame->scale = scale; }
void ui_frame_set_colour(UiFrame* frame, const Vec4* colour) { frame->colour = *colour; }
void ui_frame_set_centre_colour(UiFrame* frame, const Vec4* colour) {
  frame->centre_colour = *colour;
  frame->use_centre_colour = 1;
}
void ui_frame_set_border_colour(UiFrame* frame, const Vec4* colour) {
  frame->border_colour = *colour;
  frame->use_border_colour = 1;
}
RenderState* ui_frame_render_state(UiFrame* frame) { return &frame->render_state; }

void ui_frame_set_images(UiFrame* frame, const char* const names[kFrameSlots]) {
  ResourceLoader* loader = resource_loader_get();
  for (int32_t i = 0; i < kFrameSlots; ++i) {
    if (i > kFrameBottomRight && names[i] == nullptr) continue;
    frame->images[i] = resource_request(loader, names[i], 0);
  }
}

void ui_frame_set_texture(UiFrame* frame, Texture* texture) {
  Texture* border = resource_request(resource_loader_get(), uc::kFrameBorderImage, 0);
  // kFrameCentre is slot 8, the last one, so the loop covers exactly the eight border slots.
  for (int32_t i = 0; i < kFrameCentre; ++i) frame->images[i] = border;
  // The new texture gains its use before the old one loses its own, so setting the texture already
  // held cannot drop its last use in between.
  if (texture != nullptr) texture_add_ref(texture);
  Texture* old = frame->images[kFrameCentre];
  texture_release(&old);
  frame->images[kFrameCentre] = texture;
}

void ui_frame_natural_size(const Texture* image, float* width, float* height) {
  if (image == nullptr) {
    *width = *height = 0.0f;
    return;
  }
  // A resolved width of 64 with a descriptor scale of 0.5 gives 32.
  TextureDesc d;
  texture_get_desc(&d, image);
  *width = float(surface_size_resolve(d.width)) * d.scale;
  *height = float(surface_size_resolve(d.height)) * d.scale;
}

float* ui_frame_measure_images(float* out, UiFrame* frame) {
  float wl, hl, wr, hr;
  ui_frame_natural_size(frame->images[kFrameTopLeft], &wl, &hl);
  ui_frame_natural_size(frame->images[kFrameTopRight], &wr, &hr);
  out[0] = wl + wr;
  out[1] = hl + hr;
  return out;
}

// The bounds never fall below the top corners: a frame 10 wide with two corners of 16 reports 32.
void UiFrame::update_bounds() {
  float measured[2];
  ui_frame_measure_images(measured, this);
  ui_element_set_bounds_size(this, std::max(width, measured[0]), std::max(height, measured[1]));
}

void UiFrame::draw() {
  const float w = width, h = height, m = inset, s = scale;
  // With the flag cleared, a zero width or height skips the base draw as well. With it set, as it
  // is from construction, an empty frame still draws its corners.
  if (!draw_when_empty && (w == 0.0f || h == 0.0f)) return;
  UiElement::draw();
  draw_set_transform(ui_element_world_matrix(this));

  // t is the part of the size taken by the inset. What scaling removes from the rest, (w - t) * (1
  // - s), is multiplied by f and added to the origin, so at scale 1 the origin is simply the
  // inset.
  const float t = uc::kFrameInsetMultiplier * m;
  const float f = uc::kFrameCentreFactor;
  const float span_w = s * (w - t), span_h = s * (h - t);
  const float x0 = m + f * (w - t) * (1.0f - s), y0 = m + f * (h - t) * (1.0f - s);

  // Natural sizes times the scale; an absent piece counts as 0 x 0.
  float pw[kFrameSlots], ph[kFrameSlots];
  for (int32_t i = 0; i < kFrameSlots; ++i) {
    ui_frame_natural_size(images[i], &pw[i], &ph[i]);
    pw[i] *= s;
    ph[i] *= s;
  }
  const float w_tl = pw[kFrameTopLeft], h_tl = ph[kFrameTopLeft], w_tr = pw[kFrameTopRight], h_tr = ph[kFrameTopRight];
  const float w_bl = pw[kFrameBottomLeft], h_bl = ph[kFrameBottomLeft];
  const float w_br = pw[kFrameBottomRight], h_br = ph[kFrameBottomRight];
  const float t_left = pw[kFrameLeft], t_right = pw[kFrameRight];
  const float t_top = ph[kFrameTop], t_bottom = ph[kFrameBottom];

  // With top corners 16 wide and a span of 100, big_x is 100 and gap_top 68. With a span of 20,
  // big_x is 32 and gap_top 0, so the corners touch and the frame is wider than its span.
  const float big_x = std::max(w_tl + w_tr, span_w);
  // The least height is the top row's two heights; bottom corners taller
  // than the top ones leave negative side gaps, drawn as they come out.
  const float big_y = std::max(h_tl + h_tr, span_h);
  const float gap_top = big_x - (w_tl + w_tr), gap_bottom = big_x - (w_bl + w_br);
  const float gap_left = big_y - (h_tl + h_bl), gap_right = big_y - (h_tr + h_br);

  // The pieces bind their textures to this copy, which leaves the frame's own state unchanged; it
  // is destroyed at the end.
  RenderState piece;
  render_state_copy_construct(&piece, &render_state);
  // The common colour applies until a part gets its own. The setters raise the flags and none
  // lowers them, so from then on ui_frame_set_colour no longer reaches that part.
  const Vec4& centre = use_centre_colour ? centre_colour : colour;
  const Vec4& border = use_border_colour ? border_colour : colour;
  auto quad = [&](int32_t slot, float x, float y, float qw, float qh, const Vec4& c) {
    if (images[slot] == nullptr) return;
    render_state_set_texture(&piece, images[slot]);
    draw_pool_append_sprite(x, y, qw, qh, &c, &c, &piece, 0, 0);
  };
  // The centre ends where the top-right corner begins across and where the bottom-left corner
  // begins down; the bottom-right corner has no say in it.
  quad(kFrameCentre, x0 + w_tl, y0 + h_tl, gap_top, gap_left, centre);
  quad(kFrameTopLeft, x0, y0, w_tl, h_tl, border);
  quad(kFrameTopRight, x0 + big_x - w_tr, y0, w_tr, h_tr, border);
  quad(kFrameBottomLeft, x0, y0 + big_y - h_bl, w_bl, h_bl, border);
  quad(kFrameBottomRight, x0 + big_x - w_br, y0 + big_y - h_br, w_br, h_br, border);
  quad(kFrameTop, x0 + w_tl, y0, gap_top, t_top, border);
  // Bottom and right pieces are placed back from the far edge by their own thickness, so they stay
  // flush with the outside whatever their size.
  quad(kFrameBottom, x0 + w_bl, y0 + big_y - t_bottom, gap_bottom, t_bottom, border);
  quad(kFrameLeft, x0, y0 + h_tl, t_left, gap_left, border);
  quad(kFrameRight, x0 + big_x - t_right, y0 + h_tr, t_right, gap_right, border);

  // Clears the transform so that it does not carry over to what is drawn next.
  draw_set_transform(nullptr);
  render_state_destroy(&piece);
}

}  // namespace vantor
