/*
 * Keeps the UI drawers sorted by z order and draws them in that order, later ones on top. The list
 * holds plain pointers and never deletes a drawer.
 */
#include "kiln/ui/presenter.h"

#include <algorithm>

namespace kiln::ui {

Presenter::~Presenter() = default;

void Presenter::AddUIDrawer(UIDrawer* drawer, size_t z_order) {
  if (!drawer) return;
  RemoveUIDrawer(drawer);
  // Inserts after equal z orders: adding 2 to 1, 2, 5 lands just before the 5.
  auto it = std::upper_bound(ui_drawers_.begin(), ui_drawers_.end(), z_order,
                             [](size_t z, const Entry& e) { return z < e.z_order; });
  ui_drawers_.insert(it, Entry{drawer, z_order});
}

void Presenter::RemoveUIDrawer(UIDrawer* drawer) {
  std::erase_if(ui_drawers_, [drawer](const Entry& e) { return e.drawer == drawer; });
}

void Presenter::DrawUIDrawers(uint32_t width, uint32_t height) {
  UIDrawContext context{*this, width, height};
  // A drawer may remove itself while drawing.
  auto snapshot = ui_drawers_;
  for (const Entry& e : snapshot) {
    // Checked before the pointer is used, as an earlier drawer may have removed this one.
    bool still_there = std::any_of(ui_drawers_.begin(), ui_drawers_.end(),
                                   [&](const Entry& x) { return x.drawer == e.drawer; });
    if (still_there) e.drawer->Draw(context);
  }
}

}  // namespace kiln::ui
