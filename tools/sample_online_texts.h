// The texts of the online set-up, lobby and after-game screens, and the
// player slots' labels.
#pragma once


namespace vantor::tools {

// Holds a fixed table of screen texts, each row pairing one text key with five strings, one per
// text column. There is no lookup or other code here: a reader walks the rows, matches the key and
// takes the string at the column it wants. Outside the player slot rows the five strings of a row
// are identical, so only the slot rows show which column was read. The data is built at compile
// time and never changes, so it needs no set-up call and can be read from any thread.
struct OnlineTextRow {
  // Points at a string literal, which lives as long as the program, so a row owns nothing and
  // copying it copies only pointers. Compare keys by their characters, since equal text elsewhere
  // may sit at another address. Within the table each key occurs once, while a text may not:
  // "Race" stands under ONLINE_KIND_RACE, ONLINE_KIND_TITLE_13, LOBBY_STATUS_RACE and
  // KIND_RACE_BUTTON, so a text can't be traced back to one key.
  const char* key;
  // The position is the column, valid from 0 to 4, and it has to mean the same in each row. For
  // PLAYER_SLOT_3, values[0] is "Slot 3", values[3] is "Platz 3" and values[4] is "Puesto 3". A
  // row given fewer than five strings still compiles and leaves null pointers in the rest, so a
  // new row should fill all five; a sixth string is a compile error.
  const char* values[5];
};

// The length comes from the initialisers, so a row can be added without changing a count, and no
// empty row marks the end: loop over the array itself or its size. Rows are not sorted by key, so
// a binary search would miss entries, and their order is not display order either:
// KIND_TEAMS_LINE_4 comes well before KIND_TEAMS_LINE_2. Slot keys run from 1 to 12 without a gap,
// so a zero-based slot index i needs the key ending in i + 1, for example index 0 for
// PLAYER_SLOT_1. Being inline, the table is one object shared by the sources that include it.
inline constexpr OnlineTextRow sample_online_texts[] = {
    {"ONLINE_MATCH_FIND", {"Find a game", "Find a game", "Find a game", "Find a game", "Find a game"}},
    {"LOBBY_WAITING_PANEL", {"Waiting", "Waiting", "Waiting", "Waiting", "Waiting"}},
    {"COMMAND_SECOND", {"Second command", "Second command", "Second command", "Second command", "Second command"}},
    {"LOBBY_FIRST_TEAM", {"Red team", "Red team", "Red team", "Red team", "Red team"}},
    {"LOBBY_SECOND_TEAM", {"Blue team", "Blue team", "Blue team", "Blue team", "Blue team"}},
    {"RESULT_FIRST_PANEL", {"Winners", "Winners", "Winners", "Winners", "Winners"}},
    {"RESULT_SECOND_PANEL", {"Runners-up", "Runners-up", "Runners-up", "Runners-up", "Runners-up"}},
    {"ONLINE_KIND_TEAMS", {"Team game", "Team game", "Team game", "Team game", "Team game"}},
    {"ONLINE_KIND_RACE", {"Race", "Race", "Race", "Race", "Race"}},
    {"ONLINE_CONNECTING", {"Connecting to the online service...", "Connecting to the online service...", "Connecting to the online service...", "Connecting to the online service...", "Connecting to the online service..."}},
    {"ONLINE_PLEASE_WAIT", {"Please wait", "Please wait", "Please wait", "Please wait", "Please wait"}},
    {"ONLINE_SEARCHING", {"Looking for a game...", "Looking for a game...", "Looking for a game...", "Looking for a game...", "Looking for a game..."}},
    {"ONLINE_CREATING", {"Creating a game...", "Creating a game...", "Creating a game...", "Creating a game...", "Creating a game..."}},
    {"LOBBY_LEAVE_TEXT", {"Leave this game?", "Leave this game?", "Leave this game?", "Leave this game?", "Leave this game?"}},
    {"TILES_TITLE", {"Players", "Players", "Players", "Players", "Players"}},
    {"LOBBY_STATUS", {"In the lobby", "In the lobby", "In the lobby", "In the lobby", "In the lobby"}},
    {"LOBBY_FRIENDS", {"Friends", "Friends", "Friends", "Friends", "Friends"}},
    {"LOBBY_SYSTEM", {"Voice options", "Voice options", "Voice options", "Voice options", "Voice options"}},
    {"LOBBY_TEAM", {"Team", "Team", "Team", "Team", "Team"}},
    {"LOBBY_REQUEST", {"Ask to play", "Ask to play", "Ask to play", "Ask to play", "Ask to play"}},
    {"LOBBY_REQUEST_SENT", {"Asked", "Asked", "Asked", "Asked", "Asked"}},
    {"LOBBY_MUTE", {"Mute", "Mute", "Mute", "Mute", "Mute"}},
    {"LOBBY_UNMUTE", {"Unmute", "Unmute", "Unmute", "Unmute", "Unmute"}},
    {"LOBBY_GAMER_CARD", {"Gamer card", "Gamer card", "Gamer card", "Gamer card", "Gamer card"}},
    {"PLAYERS_CAPTION", {"Players", "Players", "Players", "Players", "Players"}},
    {"PLAYERS_FIRST_HEADER", {"Rank", "Rank", "Rank", "Rank", "Rank"}},
    {"PLAYERS_SECOND_HEADER", {"Score", "Score", "Score", "Score", "Score"}},
    {"LOBBY_LEAVE_TITLE", {"Leave", "Leave", "Leave", "Leave", "Leave"}},
    {"COMMAND_THIRD", {"Third command", "Third command", "Third command", "Third command", "Third command"}},
    {"ONLINE_MATCH_HOST", {"Host a game", "Host a game", "Host a game", "Host a game", "Host a game"}},
    {"ONLINE_KIND_TITLE_13", {"Race", "Race", "Race", "Race", "Race"}},
    {"ONLINE_KIND_TITLE_15", {"Team game", "Team game", "Team game", "Team game", "Team game"}},
    {"LOBBY_STARTING", {"The game starts", "The game starts", "The game starts", "The game starts", "The game starts"}},
    {"ONLINE_BLOCKED_TITLE", {"Communications", "Communications", "Communications", "Communications", "Communications"}},
    {"ONLINE_BLOCKED_TEXT", {"Your settings block voice and text with other players.", "Your settings block voice and text with other players.", "Your settings block voice and text with other players.", "Your settings block voice and text with other players.", "Your settings block voice and text with other players."}},
    {"LOBBY_START", {"Start now", "Start now", "Start now", "Start now", "Start now"}},
    {"LOBBY_STATUS_TEAMS", {"Team game", "Team game", "Team game", "Team game", "Team game"}},
    {"LOBBY_STATUS_RACE", {"Race", "Race", "Race", "Race", "Race"}},
    {"KIND_TEAMS_LINE_1", {"Two teams of up to four.", "Two teams of up to four.", "Two teams of up to four.", "Two teams of up to four.", "Two teams of up to four."}},
    {"KIND_TEAMS_LINE_4", {"The best team wins.", "The best team wins.", "The best team wins.", "The best team wins.", "The best team wins."}},
    {"KIND_TEAMS_BUTTON", {"Play", "Play", "Play", "Play", "Play"}},
    {"KIND_CLOSE", {"Close", "Close", "Close", "Close", "Close"}},
    {"KIND_RACE_LINE_1", {"Everyone for themselves.", "Everyone for themselves.", "Everyone for themselves.", "Everyone for themselves.", "Everyone for themselves."}},
    {"KIND_RACE_LINE_2", {"Reach the goal first.", "Reach the goal first.", "Reach the goal first.", "Reach the goal first.", "Reach the goal first."}},
    {"KIND_RACE_LINE_3", {"Collect on the way.", "Collect on the way.", "Collect on the way.", "Collect on the way.", "Collect on the way."}},
    {"KIND_RACE_LINE_4", {"The fastest wins.", "The fastest wins.", "The fastest wins.", "The fastest wins.", "The fastest wins."}},
    {"KIND_RACE_BUTTON", {"Race", "Race", "Race", "Race", "Race"}},
    {"LOBBY_OWNER_LEFT", {"The host left the game.", "The host left the game.", "The host left the game.", "The host left the game.", "The host left the game."}},
    {"KIND_TEAMS_LINE_2", {"Change teams in the lobby.", "Change teams in the lobby.", "Change teams in the lobby.", "Change teams in the lobby.", "Change teams in the lobby."}},
    {"KIND_TEAMS_LINE_3", {"Score together.", "Score together.", "Score together.", "Score together.", "Score together."}},
    {"PLAYER_SLOT_1", {"Slot 1", "Place 1", "Posto 1", "Platz 1", "Puesto 1"}},
    {"PLAYER_SLOT_2", {"Slot 2", "Place 2", "Posto 2", "Platz 2", "Puesto 2"}},
    {"PLAYER_SLOT_3", {"Slot 3", "Place 3", "Posto 3", "Platz 3", "Puesto 3"}},
    {"PLAYER_SLOT_4", {"Slot 4", "Place 4", "Posto 4", "Platz 4", "Puesto 4"}},
    {"PLAYER_SLOT_5", {"Slot 5", "Place 5", "Posto 5", "Platz 5", "Puesto 5"}},
    {"PLAYER_SLOT_6", {"Slot 6", "Place 6", "Posto 6", "Platz 6", "Puesto 6"}},
    {"PLAYER_SLOT_7", {"Slot 7", "Place 7", "Posto 7", "Platz 7", "Puesto 7"}},
    {"PLAYER_SLOT_8", {"Slot 8", "Place 8", "Posto 8", "Platz 8", "Puesto 8"}},
    {"PLAYER_SLOT_9", {"Slot 9", "Place 9", "Posto 9", "Platz 9", "Puesto 9"}},
    {"PLAYER_SLOT_10", {"Slot 10", "Place 10", "Posto 10", "Platz 10", "Puesto 10"}},
    {"PLAYER_SLOT_11", {"Slot 11", "Place 11", "Posto 11", "Platz 11", "Puesto 11"}},
    {"PLAYER_SLOT_12", {"Slot 12", "Place 12", "Posto 12", "Platz 12", "Puesto 12"}},
};

}  // namespace vantor::tools
