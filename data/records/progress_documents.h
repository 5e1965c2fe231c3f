// The JSON progress documents sent to the online services: the player's
// identity block in base64 and every progress entry with a score.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/player_record.h"

namespace vantor {

// All ten tables.
void progress_document_all(std::string& out, PlayerRecord& record);
// One table (entry -1) or one entry of it.
void progress_document_table(std::string& out, PlayerRecord& record, uint32_t table, int32_t entry);

// The identity block's encoding: data_length + 1 bytes (the data and the zero
// behind it) through libb64's block step only, with its line breaks.
std::string progress_identity_encode(const uint8_t* data, uint32_t data_length);

}  // namespace vantor
