/*
 * Shows one texture on two children, a frame and a plain image, and switches their visibility. The
 * constructor loads the placeholder and fixes the size from it; the build step makes the children
 * and applies the person. From then on each update polls the picture cache, and once the picture
 * is ready the person is applied again, which swaps the texture. The element holds its own use of
 * the texture it shows and releases it on a swap or at the end.
 */
#include "ui/elements/gamer_picture_element.h"

#include <cstring>

#include "render/api/textures.h"
#include "render/device/surfaces.h"
#include "render/loader/resource_loader.h"
#include "ui/constants.h"
#include "ui/elements/user_picture_cache.h"
#include "ui/widgets/nine_image_frame.h"
#include "ui/widgets/ui_image.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

// The child tests let this run before the build step has made them.
void show_by_framed(GamerPictureElement* e) {
  if (e->frame) ui_element_set_visible(e->frame, e->framed);
  if (e->image) ui_element_set_visible(e->image, e->framed ? 0 : 1);
}

void show_picture(GamerPictureElement* e) {
  if (e->frame) {
    ui_frame_set_texture(e->frame, e->picture);
    ui_frame_set_size(e->frame, e->width, e->height);
  }
  if (e->image && e->picture) {
    ui_image_set_texture_keep_state(e->image, e->picture);
    ui_image_set_size(e->image, e->width, e->height);
  }
}

}  // namespace

GamerPictureElement::GamerPictureElement(int32_t size_mode, const char* placeholder) {
  user_ref_init_empty(&user);
  // Copies at most 259 characters; the array starts zeroed, so the last byte stays the terminator.
  if (placeholder) std::strncpy(placeholder_name, placeholder, sizeof placeholder_name - 1);
  if (ResourceLoader* loader = resource_loader_get()) picture = resource_request(loader, placeholder_name, 0);
  // The mode is also the index into the scale table, so only 0 and 1 may reach it. A scale of 64
  // and a factor of 0.5 give 32 x 32; without a texture the size stays 0 x 0.
  if ((size_mode == 0 || size_mode == 1) && picture) {
    TextureDesc desc;
    texture_get_desc(&desc, picture);
    width = height = desc.scale * uc::kGamerPictureModeScale[size_mode];
  }
  ui_element_set_bounds_size(this, width, height);
}

GamerPictureElement::~GamerPictureElement() { texture_release(&picture); }

void gamer_picture_element_build(GamerPictureElement* e, const UserRef& user) {
  if (!e->has_user) {
    e->user = user;
    e->has_user = 1;
  }
  e->frame = new UiFrame;
  // The children need the current texture now: gamer_picture_element_set_user returns early when
  // the cache answers with the same one.
  if (e->picture) ui_frame_set_texture(e->frame, e->picture);
  ui_frame_set_size(e->frame, e->width, e->height);
  ui_element_add_child(e, e->frame);
  e->image = new UiImage;
  if (e->picture) ui_image_set_texture_keep_state(e->image, e->picture);
  ui_image_set_size(e->image, e->width, e->height);
  ui_element_add_child(e, e->image);
  show_by_framed(e);
  gamer_picture_element_set_user(e, e->user);
}

void gamer_picture_element_set_user(GamerPictureElement* e, const UserRef& user) {
  // Refresh and poll pass the element's own person, which needs no copy.
  if (&user != &e->user) e->user = user;
  const UserIdItem item = user_ref_item(&e->user);
  Texture* t = user_picture_get(user_picture_cache_get(), item, e->placeholder_name, false);
  // Once ready, this runs on every update, and an unchanged texture ends it here.
  if (t == e->picture) return;
  texture_release(&e->picture);
  // Takes the element's own use of the cache's texture, to match the release at the next swap or
  // in the destructor.
  if (t) texture_add_ref(t);
  e->picture = t;
  show_picture(e);
  show_by_framed(e);
}

void GamerPictureElement::update(float dt) {
  UiElement::update(dt);
  if (has_user) poll();
}

void GamerPictureElement::refresh() { gamer_picture_element_set_user(this, user); }

void GamerPictureElement::poll() {
  // Ready stays set once reached, so later polls skip the question and go straight to the texture.
  if (!ready && user_picture_is_ready(user_picture_cache_get(), user_ref_item(&user))) ready = 1;
  if (ready) gamer_picture_element_set_user(this, user);
}

void GamerPictureElement::set_framed(uint8_t on) {
  framed = on ? 1 : 0;
  show_by_framed(this);
}

void GamerPictureElement::set_frame_colour(const Vec4& colour) {
  if (frame) ui_frame_set_colour(frame, &colour);
}

}  // namespace vantor
