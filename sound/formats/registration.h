#pragma once

namespace vantor {

// Hands the audio middleware the two bank codecs (priorities 300 and 250),
// the event project loader and the category services. The sound layer's
// start-up calls it before the event system starts; tests call it directly.
void sound_formats_register();

}  // namespace vantor
