#include "ui/ui_fonts.h"

namespace vantor {

void ui_system_font_load() {}

}  // namespace vantor
