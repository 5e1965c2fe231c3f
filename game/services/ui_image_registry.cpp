/*
 * Creates one registry on first request and never deletes it, so its pointer stays valid.
 */
#include "game/services/ui_image_registry.h"

namespace vantor {

UiImageRegistry* ui_image_registry_get() {
  static UiImageRegistry* registry = new UiImageRegistry;
  return registry;
}

void ui_image_registry_frame_hook(UiImageRegistry*) {}

}  // namespace vantor
