// The service's public key as the network context holds it: the key slot,
// whether the last import took, and the reader of the key message.
#pragma once

#include <cstdint>

#include "net/security.h"
#include "net/service/payload_records.h"

namespace vantor {

struct NetServiceKey {
  NetServiceKey() { key_reader.owner = this; }
  NetServiceKey(const NetServiceKey&) = delete;
  NetServiceKey& operator=(const NetServiceKey&) = delete;
  ~NetServiceKey();
  static void* operator new(size_t size) noexcept { return net_alloc(uint32_t(size)); }
  static void operator delete(void* block) { net_free(block); }

  NetRsaKeyHolder key;
  uint8_t valid = 0;
  KeyBlobReader key_reader;
};

// Imports a DER RSA public key; a slot that holds a key already refuses.
bool service_key_import(NetServiceKey* record, const uint8_t* blob, uint32_t length);
void service_key_destruct(NetServiceKey* record);

}  // namespace vantor
