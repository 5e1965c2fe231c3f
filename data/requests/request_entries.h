// The request entries and online players: the pending requests the online service answers for
// the signed-in player (a name, an icon key, a state and the link that
// confirms one). The table is replaced whole when a reply with entries
// arrives; a confirmed entry's link goes to the platform, and the links
// handed over are kept in order so that what was confirmed can be read back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

struct Texture;

struct RequestEntry {
  uint32_t state = 0;  // 0 or 1; other values have no text of their own
  std::string icon_key;
  std::string name;
  std::string link;
};

// The program-wide table, made on first use.
std::vector<RequestEntry>& request_entry_vector();
void request_entries_replace(std::vector<RequestEntry> entries);
int32_t request_entry_count();
// Null for an index outside the table.
const RequestEntry* request_entry_get(int32_t index);
// Hands the entry's link to the platform; answers 1, 0 for an index outside
// the table (nothing is handed over then).
int32_t request_entry_submit(int32_t index);
// The platform's side of a confirmation: the link is logged and kept.
void request_link_stub(const std::string& link);
const std::vector<std::string>& request_links_submitted();
// The icon image of the key through the named-resource loader (the request
// icons' prefix before the key); null for an empty key or a key without an
// image.
Texture* request_icon_get(const std::string& icon_key);
// The online players the online service lists (their names), kept beside
// the request entries; the log hook of a ticked one takes its name.
std::vector<std::string>& online_player_entries();
int32_t online_player_entry_count();
// Null for an index outside the list.
const char* online_player_entry_name(int32_t index);
void online_player_entry_log(int32_t index);

// The tables and the record of links emptied (start-up and exit).
void request_entries_reset();

}  // namespace vantor
