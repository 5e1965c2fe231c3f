/*
 * Plugs the sound formats into the middleware: two bank codecs are registered with their
 * priorities, then one hook table carries the project loader, the category functions and the bank
 * file extension.
 */
#include "sound/formats/registration.h"

#include "kiln/soundmw/codec.h"
#include "kiln/soundmw/event_system.h"
#include "sound/formats/categories.h"
#include "sound/formats/constants.h"
#include "sound/formats/headered_bank.h"
#include "sound/formats/packed_bank.h"
#include "sound/formats/project_load.h"

namespace vantor {

void sound_formats_register() {
  namespace mw = kiln::soundmw;
  mw::codec_register(headered_bank_description(), sound::kBank4Priority);
  mw::codec_register(packed_bank_description(), sound::kPackedPriority);
  // The table is filled completely before the single middleware_set_hooks call below hands it
  // over.
  mw::MiddlewareHooks hooks;
  hooks.project_load = &event_project_load;
  hooks.category_make_room = &category_make_room;
  hooks.category_lookup = &category_get_category;
  hooks.category_groups_create = &category_create_channel_groups;
  hooks.category_groups_release = &category_release_channel_groups;
  hooks.bank_extension = sound::kBankFileExtension;
  mw::middleware_set_hooks(hooks);
}

}  // namespace vantor
