#include "frontend/model/menu_pass_draw.h"

namespace vantor {

void menu_pass10_draw() {}

}  // namespace vantor
