#include "render/scene/scene_mode.h"

namespace vantor {

namespace {
int32_t g_mode = 0;
}  // namespace

void scene_mode_set(int32_t mode) {
  if (mode == g_mode) return;
  g_mode = mode;
}

int32_t scene_mode_get() { return g_mode; }

}  // namespace vantor
