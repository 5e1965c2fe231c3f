// One online session as the search finds it, and the local session's own
// description: the host's id and 42-byte address block, the key word, the
// slot and player counts, the version hash, the host's name, the key pair
// the platform registers for it, its open and session states and its
// players. It reads itself from a search reply.
#pragma once

#include <cstdint>

#include "net/service/service_request.h"
#include "net/service/session_requests.h"

namespace vantor {

struct SearchResult : NetSerialValue, NetSerialWrite {
  bool read(NetRef<NetByteBuffer> buffer) override;
  bool write(NetByteBuffer* buffer) const override;

  uint64_t host_id = 0;
  uint8_t host_block[256] = {};
  uint32_t host_block_length = 0;
  uint32_t key_word = 0;
  uint32_t slot_count = 0;
  uint32_t player_count = 0;
  uint32_t version_hash = 0;
  char host_name[32] = {};
  uint8_t key_exchange_key[16] = {};
  uint8_t key_id[8] = {};
  uint32_t open_state = 0;
  uint32_t session_state = 0;
  uint64_t player_ids[8] = {};
};

// The base part: id, host block, key word and counts.
void search_result_base_assign(SearchResult* destination, const SearchResult& source);
void search_result_assign(SearchResult* destination, const SearchResult& source);
// The host description is the session's search result.
void host_description_assign(SearchResult* target, const SearchResult& source);

}  // namespace vantor
