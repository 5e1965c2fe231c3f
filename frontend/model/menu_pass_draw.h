// The menu object's drawing in the drawing hub's pass 10, which the hub runs
// while the link-status dialog is up: the front end's draw callback, so the
// menu stands over the rest of the frame.
#pragma once

namespace vantor {

void menu_pass10_draw();

}  // namespace vantor
