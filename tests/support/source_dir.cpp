/*
 * Hands out the checkout folder that the build defines as VANTOR_CHECKOUT_DIR.
 */
#include "support/source_dir.h"

namespace vantor::test {

const char* source_dir() { return VANTOR_CHECKOUT_DIR; }

}  // namespace vantor::test
