/*
 * Derives an id from a private copy of the name, which is cut, folded and hashed in that order, so
 * the caller's text stays unchanged.
 */
#include "net/core/name_hash.h"

#include <cstring>

#include "net/core/byte_buffer.h"
#include "net/core/net_log.h"
#include "net/net_constants.h"
#include "net/security.h"

namespace vantor {

namespace nc = net_constants;

void name_lowercase_ascii(char* text) {
  for (; *text; ++text)
    if (*text >= 'A' && *text <= 'Z') *text = char(*text + 32);
}

void name_hash_register() { NetHashState state; }

uint64_t name_hash64(const char* name) {
  // Holds 64 characters and the terminator, so names that differ only after the 64th get the same
  // id.
  char work[65] = {};
  str_copy_bounded(work, name ? name : "", sizeof work);
  name_lowercase_ascii(work);
  uint8_t digest[24] = {};
  uint32_t digest_length = sizeof digest;
  NetHashState state;
  const uint32_t n = str_nlen(work, sizeof work);
  uint64_t id = 0;
  if (state.hash(work, n, digest, &digest_length)) {
    // Passing the digest's real length makes a digest shorter than eight bytes yield 0.
    if (!bytes_read_le64(digest, digest_length, 0, nullptr, &id)) id = 0;
  } else {
    NET_LOG_AT(2, nc::kChannelCrypto, 125, "name hash: no digest");
  }
  return id;
}

}  // namespace vantor
