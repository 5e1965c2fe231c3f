/*
 * Wraps LibTomCrypt for Tiger digests, HMAC-SHA1 and RSA key import, and adds random bytes, a
 * token-bucket limiter and a base64 decoder. The hash and MAC classes forward to free functions,
 * where a length goes in as the room available and comes back as the bytes written. A MAC runs
 * from its constructor through updates to one final call. In the limiter, refill adds tokens by
 * elapsed time, grant says how much may go and consume takes it off.
 */
#include "net/security.h"

#define LTM_DESC
#include <tomcrypt.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/network/net_memory.h"
#include "core/network/net_side.h"
#include "kiln/kernel/xnet.h"
#include "net/core/net_basics.h"
#include "net/core/net_log.h"
#include "net/net_constants.h"
#include "platform/system/startup.h"

namespace vantor {

namespace nc = net_constants;

NetHashState::NetHashState() {
  if (register_hash(&tiger_desc) == -1) NET_LOG(2, nc::kChannelCrypto, "hash: the Tiger hash cannot be registered");
}

bool NetHashState::hash(const void* data, uint32_t length, uint8_t* output, uint32_t* output_length) {
  return hash_state_compute(this, data, length, output, output_length);
}

// The state argument carries nothing; the hash is looked up by name on each call. LibTomCrypt
// refuses room below the 24-byte digest, so a shorter output fails here, whereas the MAC
// truncates.
bool hash_state_compute(NetHashState* state, const void* data, uint32_t length, uint8_t* output,
                        uint32_t* output_length) {
  if (*output_length > 24) NET_LOG(1, nc::kChannelCrypto, "hash: the output is larger than the digest");
  unsigned long out_length = *output_length;
  const int idx = find_hash(tiger_desc.name);
  const int r = hash_memory(idx, static_cast<const unsigned char*>(data), length, output, &out_length);
  if (r == CRYPT_OK) {
    *output_length = uint32_t(out_length);
    return true;
  }
  NET_LOG(2, nc::kChannelCrypto, "hash: %s", error_to_string(r));
  return false;
}

// Copies the digest bytes as they lie in memory, so copying the value back out restores digest
// order on any machine. A failed hash gives 0.
uint32_t tiger_check_value(const void* data, uint32_t length) {
  NetHashState state;
  uint8_t digest[24] = {};
  uint32_t digest_length = sizeof digest;
  if (!hash_state_compute(&state, data, length, digest, &digest_length)) return 0;
  uint32_t check;
  std::memcpy(&check, digest, 4);
  return check;
}

NetHmac::NetHmac(const void* key, uint32_t key_length) : state_(net_alloc(uint32_t(sizeof(hmac_state)))) {
  if (register_hash(&sha1_desc) == -1) NET_LOG(2, nc::kChannelCrypto, "hmac: SHA-1 cannot be registered");
  if (!state_) return;
  const int r = hmac_init(static_cast<hmac_state*>(state_), find_hash(sha1_desc.name),
                          static_cast<const unsigned char*>(key), key_length);
  if (r != CRYPT_OK) NET_LOG(2, nc::kChannelCrypto, "hmac: %s", error_to_string(r));
  usable_ = r == CRYPT_OK;
}

NetHmac::~NetHmac() {
  // A MAC never finished still holds the library's key copy: finish it to free it.
  if (usable_) {
    unsigned char scratch[20];
    unsigned long length = sizeof scratch;
    hmac_done(static_cast<hmac_state*>(state_), scratch, &length);
  }
  net_free(state_);
}

bool NetHmac::update(const void* data, uint32_t length) { return hmac_update(this, data, length); }

bool NetHmac::final(uint8_t* output, uint32_t* output_length) { return hmac_final(this, output, output_length); }

bool hmac_update(NetHmac* mac, const void* data, uint32_t length) {
  if (!mac->usable_) return false;
  const int r = hmac_process(static_cast<hmac_state*>(mac->state_), static_cast<const unsigned char*>(data), length);
  if (r != CRYPT_OK) NET_LOG(2, nc::kChannelCrypto, "hmac: %s", error_to_string(r));
  return r == CRYPT_OK;
}

bool hmac_final(NetHmac* mac, uint8_t* output, uint32_t* output_length) {
  // Refused before the library is touched, so the MAC stays usable and the caller can ask again
  // with 20 bytes or less.
  if (*output_length > 20) {
    NET_LOG(1, nc::kChannelCrypto, "hmac: the output is larger than the digest");
    return false;
  }
  if (!mac->usable_) return false;
  unsigned long out_length = *output_length;
  const int r = hmac_done(static_cast<hmac_state*>(mac->state_), output, &out_length);
  // Cleared whatever the result, because hmac_done ends the state; otherwise the destructor would
  // finish it a second time.
  mac->usable_ = false;
  if (r != CRYPT_OK) {
    NET_LOG(2, nc::kChannelCrypto, "hmac: %s", error_to_string(r));
    return false;
  }
  *output_length = uint32_t(out_length);
  return true;
}

void net_random_bytes(uint8_t* buffer, uint32_t length) { kiln::kernel::NetDll_XNetRandom(1, buffer, length); }

namespace {
NetRandomSource* g_random_source = nullptr;
}

NetRandomSource* net_random_source_get() {
  if (g_random_source) return g_random_source;
  void* memory = net_alloc(sizeof(NetRandomSource));
  if (!memory) {
    debug_output_entry("net_random_source_get: the random source could not be made");
    return nullptr;
  }
  g_random_source = new (memory) NetRandomSource;
  CleanupList* list = cleanup_list_get();
  if (!list || list->closed) {
    net_random_source_release();
    debug_output_entry("net_random_source_get: the clean-up list is closed");
    return nullptr;
  }
  cleanup_list_append(list, &net_random_source_release);
  return g_random_source;
}

// The global is cleared first and a null one returns early, so a second release does nothing. The
// destructor is called by hand because the object was placed in net_alloc memory.
void net_random_source_release() {
  NetRandomSource* source = g_random_source;
  if (!source) return;
  g_random_source = nullptr;
  source->~NetRandomSource();
  net_free(source);
}

void net_random_fill(NetRandomSource*, uint8_t* buffer, uint32_t length) { net_random_bytes(buffer, length); }

uint32_t net_random_u32() {
  uint32_t v = 0;
  net_random_bytes(reinterpret_cast<uint8_t*>(&v), 4);
  return v;
}

bool net_rsa_key_import(NetRsaKeyHolder* holder, const uint8_t* encoded, uint32_t length) {
  // LibTomCrypt does its big-number work through this global table, so it must be set before
  // rsa_import.
  ltc_mp = ltm_desc;
  if (holder->loaded) {
    NET_LOG(1, nc::kChannelCrypto, "rsa: a key is set already");
    return false;
  }
  // The crypto library stops the program on an empty key: refused here.
  if (!encoded || length == 0) {
    NET_LOG(1, nc::kChannelCrypto, "rsa: an empty key");
    return false;
  }
  // A failed import leaves loaded at 0 but keeps this block, which the next attempt reuses and
  // net_rsa_key_release frees.
  if (!holder->key) holder->key = net_calloc(1, uint32_t(sizeof(rsa_key)));
  if (!holder->key) return false;
  const int r = rsa_import(encoded, length, static_cast<rsa_key*>(holder->key));
  if (r != CRYPT_OK) {
    // Printed, not logged: the text goes to the program's console.
    std::printf("%s\n", error_to_string(r));
    return false;
  }
  holder->loaded = 1;
  return true;
}

void net_rsa_key_release(NetRsaKeyHolder* holder) {
  if (holder->loaded == 1) {
    rsa_free(static_cast<rsa_key*>(holder->key));
    holder->loaded = 0;
  }
  net_free(holder->key);
  holder->key = nullptr;
}

// Starts disabled, with no rate, capacity or tokens: grants pass in full until
// rate_limiter_enable.
void rate_limiter_init(NetRateLimiter* l, uint32_t min_grant) { *l = NetRateLimiter{0, 0, min_grant, 0, 0, 1}; }

void rate_limiter_refill(NetRateLimiter* l) {
  const uint64_t now = net_tick_count();
  const double seconds = double(net_counter_seconds(l->stamp, now));
  const float units = float(seconds * 1000.0);
  // The rate is in tokens per millisecond: 100 tokens, 50 ms and rate 10 make 600, cut to a
  // capacity of 500. The range is tested before the cast because converting a float outside
  // uint32_t is undefined; a time out of range adds nothing.
  const uint32_t elapsed = units >= 0.0f && units < nc::kRefillBoundMs ? uint32_t(units) : 0;
  const uint32_t sum = l->tokens + elapsed * l->rate;
  l->tokens = sum < l->capacity ? sum : l->capacity;
  l->stamp = now;
}

// No tokens leave the bucket until rate_limiter_consume. min_grant limits partial grants only: at
// 100, 60 tokens give 50 when 50 are wanted but 0 when 80 are, and 150 tokens give 150 when 400
// are wanted.
uint32_t rate_limiter_grant(NetRateLimiter* l, uint32_t wanted) {
  if (l->disabled) return wanted;
  if (l->tokens >= wanted) return wanted;
  if (l->tokens < l->min_grant) return 0;
  return l->tokens;
}

void rate_limiter_consume(NetRateLimiter* l, uint32_t count) { l->tokens = l->tokens < count ? 0 : l->tokens - count; }
void rate_limiter_enable(NetRateLimiter* l, uint8_t enabled) { l->disabled = enabled ? 0 : 1; }

void rate_limiter_configure(NetRateLimiter* l, uint32_t rate, uint32_t capacity) {
  // Credits the time so far at the old rate before the new one applies.
  rate_limiter_refill(l);
  l->rate = rate;
  l->capacity = capacity;
  if (l->tokens > capacity) l->tokens = capacity;
}

void rate_limiter_set_min_grant(NetRateLimiter* l, uint32_t min_grant) { l->min_grant = min_grant; }

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

uint32_t base64_char_value(char c) {
  // Stops at 64 so the literal's closing zero never matches. An unknown character gives 0, the
  // same value as 'A', and decoding goes on.
  for (uint32_t i = 0; i < 64; ++i)
    if (kAlphabet[i] == c) return i;
  NET_LOG(1, nc::kChannelCrypto, "base64: a character outside the alphabet (%d)", int(uint8_t(c)));
  return 0;
}

// Four characters give three bytes: "TWFu" is 19, 22, 5, 46 and becomes 77, 97, 110. Padding or a
// full output ends the decode, so "TWE=" gives 77, 97 and a return of 2, the number of bytes
// written.
uint64_t base64_decode(const char* text, uint32_t length, uint8_t* output, uint32_t capacity) {
  uint32_t n = 0;
  for (uint32_t g = 0; g < length; g += 4) {
    // A text that ends inside a group's first pair has nothing more to give.
    if (g + 1 >= length) break;
    const uint32_t a = base64_char_value(text[g]);
    const uint32_t b = base64_char_value(text[g + 1]);
    if (n == capacity) break;
    output[n++] = uint8_t((a << 2) | ((b >> 4) & 3));
    uint32_t c = 0;
    if (g + 2 < length) {
      if (text[g + 2] == '=') break;
      c = base64_char_value(text[g + 2]);
      if (n == capacity) break;
      output[n++] = uint8_t(((b << 4) | ((c >> 2) & 15)) & 255);
    }
    if (g + 3 < length) {
      if (text[g + 3] == '=') break;
      const uint32_t d = base64_char_value(text[g + 3]);
      if (n == capacity) break;
      output[n++] = uint8_t(((c << 6) | d) & 255);
    }
  }
  return n;
}

}  // namespace vantor
