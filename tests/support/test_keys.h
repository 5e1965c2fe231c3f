// A key pair made for the test: the public half in the DER form the
// service sends as its key blob. No key is kept in the source.
#pragma once

#define LTM_DESC
#include <tomcrypt.h>

#include <cstdint>
#include <vector>

namespace vantor::testing {

// A 1024-bit RSA key's public half (140 bytes); empty when making it failed.
inline std::vector<uint8_t> test_public_key_blob() {
  ltc_mp = ltm_desc;
  register_prng(&sprng_desc);
  rsa_key key;
  if (rsa_make_key(nullptr, find_prng("sprng"), 128, 65537, &key) != CRYPT_OK) return {};
  std::vector<uint8_t> blob(512);
  unsigned long n = blob.size();
  const int exported = rsa_export(blob.data(), &n, PK_PUBLIC, &key);
  rsa_free(&key);
  if (exported != CRYPT_OK) return {};
  blob.resize(n);
  return blob;
}

}  // namespace vantor::testing
