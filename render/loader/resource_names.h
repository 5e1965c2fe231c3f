// A texture name's cache keys: the name as the loader keeps it and its two
// paths' hashes under an asset variant.
#pragma once

#include <cstdint>

#include "render/loader/resource_constants.h"

namespace vantor {

struct ResourceNameKeys {
  char normal[resource_constants::kNameBytes];  // forward slashes only
  bool has_primary;   // the variant has a prefix and the path fits
  bool has_fallback;  // the fallback path fits
  uint32_t primary_hash;   // 0 without a primary path
  uint32_t fallback_hash;  // 0 without a fallback path
};

// False, and only the name's form set, when the name does not fit.
bool resource_name_keys(ResourceNameKeys* out, const char* name, int32_t variant);
// The same keys, kept for the last few names this thread asked for; null
// when the name does not fit. Good until this thread's next call.
const ResourceNameKeys* resource_name_keys_kept(const char* name, int32_t variant);

}  // namespace vantor
