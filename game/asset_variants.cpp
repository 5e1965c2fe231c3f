/*
 * Looks up a variant's path prefix and scale in two parallel constant tables.
 */
#include "game/asset_variants.h"

#include <iterator>

#include "game/constants.h"

namespace vantor {

namespace fc = flow_constants;

namespace {
// One index check serves both tables, so their lengths must match.
static_assert(std::size(fc::kVariantPrefixes) == std::size(fc::kVariantScales));
int32_t entry(int32_t i) { return i >= 0 && i < int32_t(std::size(fc::kVariantPrefixes)) ? i : 0; }
}  // namespace

const char* variant_prefix_get(int32_t i) { return fc::kVariantPrefixes[entry(i)]; }
float variant_scale_get(int32_t i) { return fc::kVariantScales[entry(i)]; }

}  // namespace vantor
