// Which local users play: one player on the requesting slot, or one entry
// per user of the front end's user mask.
#pragma once

namespace vantor {

void play_players_setup();
void play_entries_assign_users();

}  // namespace vantor
