/*
 * Points the library's six memory hooks at the tracked defaults; plain and aligned blocks are both
 * released through net_default_free.
 */
#include "support/net_hooks.h"

#include "core/network/net_memory.h"

namespace vantor::test {

void net_default_hooks_install() {
  net_set_alloc_hook(&net_default_alloc);
  net_set_free_hook(&net_default_free);
  net_set_realloc_hook(&net_default_realloc);
  net_set_aligned_alloc_hook(&net_default_alloc_aligned);
  net_set_aligned_free_hook(&net_default_free);
  net_set_aligned_realloc_hook(&net_default_realloc_aligned);
}

}  // namespace vantor::test
