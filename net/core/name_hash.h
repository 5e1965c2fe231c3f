// Stable 64-bit ids from names: the first 64 characters, ASCII letters
// folded to lower case, hashed with Tiger; the id is the digest's first
// eight bytes read least significant first. 0 means the hash failed.
#pragma once

#include <cstdint>

namespace vantor {

uint64_t name_hash64(const char* name);
// A to Z become a to z in place; every other byte stays.
void name_lowercase_ascii(char* text);
// Registers the hash with the crypto library, so that callers on several
// threads only find it afterwards.
void name_hash_register();

}  // namespace vantor
