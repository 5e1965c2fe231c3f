// The registry of images the widget toolkit shows, created on first use.
#pragma once

namespace vantor {

struct UiImageRegistry {};

UiImageRegistry* ui_image_registry_get();
// Called once per UI update after the deletion flush; nothing to do.
void ui_image_registry_frame_hook(UiImageRegistry* registry);

}  // namespace vantor
