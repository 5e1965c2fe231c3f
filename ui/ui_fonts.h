// The UI's font records.
#pragma once

namespace vantor {

// Loads font record 1, the one needed before the loading state runs (the
// font loader arrives with the text elements; until then nothing loads).
void ui_system_font_load();

}  // namespace vantor
