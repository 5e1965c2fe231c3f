// The platform layer's own start-up, the counted start and stop of the
// network stack, and the memory entry points handed out to libraries.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor {

// Once, from application initialisation, before game initialisation: fixes
// the main thread's identity and starts the file layer with the start-up
// block's two sub-directory selectors (its second and third words). False
// when a selector was out of range or the base root could not be added.
bool platform_layer_init(int32_t subdir_selector_a, int32_t subdir_selector_b);

// Counts every call; only the first starts the stack. False when the socket
// layer did not start (the call still counts and needs its net_shutdown).
bool net_startup();
// The call that brings the count to 0 stops the socket layer.
void net_shutdown();
int32_t net_start_count();

// Power-of-two alignment (below 4 taken as 4); null with errno EINVAL for any
// other alignment and with ENOMEM when the size overflows. The underlying
// block's address sits just before the result.
void* aligned_alloc_entry(size_t size, size_t alignment);
void aligned_free_entry(void* pointer);

// Physically contiguous memory through the system layer (0 on failure).
void* physical_alloc_entry(uint32_t flags, uint32_t size, uint32_t protect, uint32_t min_address,
                           uint32_t max_address, uint32_t alignment);
void physical_free_entry(void* address);

// Hands a text to the system layer's debug print (the runtime logs it as a
// service trap).
void debug_output_entry(const char* text);
// Formats like printf into a bounded buffer (longer texts are cut) and hands
// the text to debug_output_entry: the title's debug log.
void debug_print(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The program's empty base of listener objects.
class InterfaceBase {
 public:
  InterfaceBase() = default;
  virtual ~InterfaceBase() = default;
};

}  // namespace vantor
