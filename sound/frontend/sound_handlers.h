// The handlers the dispatcher runs, one per command code, on the sound
// worker with the layer's state lock held. A handle that does not name a
// live entry of its table makes the command a silent no-op.
#pragma once

#include <cstdint>

#include "kiln/soundmw/api.h"
#include "sound/frontend/sound_command.h"

namespace vantor {

namespace mw = kiln::soundmw;

class SoundLayerBase;

void sound_command1_run(SoundLayerBase& layer, const SoundCommand1& record);
void sound_command2_run(SoundLayerBase& layer, const SoundCommand2& record);
void sound_command3_run(SoundLayerBase& layer, const SoundCommand3& record);
void sound_command4_run(SoundLayerBase& layer, const SoundCommand4& record);
void sound_command7_run(SoundLayerBase& layer, const SoundCommand7& record);
void sound_command8_run(SoundLayerBase& layer, const SoundCommand8& record);
void sound_command9_run(SoundLayerBase& layer, const SoundCommand9& record);
void sound_command10_run(SoundLayerBase& layer, const SoundCommand10& record);
void sound_command11_run(SoundLayerBase& layer, const SoundCommand11& record);
void sound_command12_run(SoundLayerBase& layer, const SoundCommand12& record);
void sound_command13_run(SoundLayerBase& layer, const SoundCommand13& record);
void sound_command14_run(SoundLayerBase& layer, const SoundCommand14& record);
void sound_command15_run(SoundLayerBase& layer, const SoundCommand15& record);
void sound_command16_run(SoundLayerBase& layer, const SoundCommand16& record);
void sound_command17_run(SoundLayerBase& layer, const SoundCommand17& record);
void sound_command18_run(SoundLayerBase& layer, const SoundCommand18& record);
void sound_command19_run(SoundLayerBase& layer, const SoundCommand19& record);
void sound_command20_run(SoundLayerBase& layer, const SoundCommand20& record);
void sound_command21_run(SoundLayerBase& layer, const SoundCommand21& record);
void sound_command22_run(SoundLayerBase& layer, const SoundCommand22& record);
void sound_command23_run(SoundLayerBase& layer, const SoundCommand23& record);
void sound_command24_run(SoundLayerBase& layer, const SoundCommand24& record);
void sound_command25_run(SoundLayerBase& layer, const SoundCommand25& record);
void sound_command26_run(SoundLayerBase& layer, const SoundCommand26& record);
void sound_command27_run(SoundLayerBase& layer, const SoundCommand27& record);

// Runs the handler of the record's code; false for a code outside 1..27
// (codes 5 and 6 run nothing).
bool sound_command_run(SoundLayerBase& layer, const void* record);

// The middleware's category of the name, or null.
mw::SoundCategory* category_find(SoundLayerBase& layer, const char* name);
// Pauses (1) or resumes (0) the named category; takes the state lock.
void layer_category_pause(SoundLayerBase& layer, const char* name, uint32_t paused);

}  // namespace vantor
