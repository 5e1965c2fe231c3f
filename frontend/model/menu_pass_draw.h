// The menu object's drawing in the drawing hub's pass 10.
#pragma once

namespace vantor {

// pending: the menu object arrives with the front end; nothing is drawn.
void menu_pass10_draw();

}  // namespace vantor
