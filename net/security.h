// Tiger digests, HMAC-SHA1, random bytes from the platform source, RSA key
// import (over LibTomCrypt and LibTomMath), the send rate limiter and the
// base64 decoder.
#pragma once

#include <cstdint>

namespace vantor {

class NetHashBase {
 public:
  virtual ~NetHashBase() = default;
  virtual bool hash(const void* data, uint32_t length, uint8_t* output, uint32_t* output_length) = 0;
};

// One-shot Tiger (24-byte digest).
class NetHashState : public NetHashBase {
 public:
  NetHashState();
  bool hash(const void* data, uint32_t length, uint8_t* output, uint32_t* output_length) override;
};
bool hash_state_compute(NetHashState* state, const void* data, uint32_t length, uint8_t* output,
                        uint32_t* output_length);
// The first four Tiger bytes of the data (the check value of a record).
uint32_t tiger_check_value(const void* data, uint32_t length);

class NetMacBase {
 public:
  virtual ~NetMacBase() = default;
  virtual bool update(const void* data, uint32_t length) = 0;
  virtual bool final(uint8_t* output, uint32_t* output_length) = 0;
};

class NetHmac : public NetMacBase {
 public:
  NetHmac(const void* key, uint32_t key_length);
  ~NetHmac() override;
  bool update(const void* data, uint32_t length) override;
  bool final(uint8_t* output, uint32_t* output_length) override;

 private:
  friend bool hmac_update(NetHmac* mac, const void* data, uint32_t length);
  friend bool hmac_final(NetHmac* mac, uint8_t* output, uint32_t* output_length);
  void* state_;
  bool usable_ = false;
};

bool hmac_update(NetHmac* mac, const void* data, uint32_t length);
// At most 20 bytes; a shorter output takes the MAC's first bytes. Spends the object.
bool hmac_final(NetHmac* mac, uint8_t* output, uint32_t* output_length);

void net_random_bytes(uint8_t* buffer, uint32_t length);
uint32_t net_random_u32();

// The program-wide random source handed to the library's users. It holds no
// state: a fill draws from the platform generator like net_random_bytes.
class NetRandomSource {
 public:
  virtual ~NetRandomSource() = default;
};
// Made on first use (memory from net_alloc) and released by the program's
// clean-up list; null when it cannot be made or once the list has closed.
NetRandomSource* net_random_source_get();
// The source's release routine: frees it and clears the global.
void net_random_source_release();
void net_random_fill(NetRandomSource* generator, uint8_t* buffer, uint32_t length);

struct NetRsaKeyHolder {
  uint32_t loaded = 0;
  void* key = nullptr;
};
bool net_rsa_key_import(NetRsaKeyHolder* holder, const uint8_t* encoded, uint32_t length);
void net_rsa_key_release(NetRsaKeyHolder* holder);

// The token bucket of the stream link.
struct NetRateLimiter {
  uint32_t rate = 0;
  uint32_t capacity = 0;
  uint32_t min_grant = 0;
  uint32_t tokens = 0;
  uint64_t stamp = 0;
  uint8_t disabled = 1;
};
void rate_limiter_init(NetRateLimiter* limiter, uint32_t min_grant);
void rate_limiter_refill(NetRateLimiter* limiter);
uint32_t rate_limiter_grant(NetRateLimiter* limiter, uint32_t wanted);
void rate_limiter_consume(NetRateLimiter* limiter, uint32_t count);
void rate_limiter_enable(NetRateLimiter* limiter, uint8_t enabled);
void rate_limiter_configure(NetRateLimiter* limiter, uint32_t rate, uint32_t capacity);
void rate_limiter_set_min_grant(NetRateLimiter* limiter, uint32_t min_grant);

uint32_t base64_char_value(char c);
uint64_t base64_decode(const char* text, uint32_t length, uint8_t* output, uint32_t capacity);

}  // namespace vantor
