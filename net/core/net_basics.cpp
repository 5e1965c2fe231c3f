/*
 * Supplies the network clock, random numbers, mutex calls and counted strings. Clock reads go
 * through net_tick_count, which adds an offset to the kernel's tick count, so stamps and elapsed
 * times all move together when net_clock_advance raises it. A string holder points at characters
 * lying right behind their header; copies share the block and the last release frees it. The
 * counts change by plain arithmetic, so holders that share a text across threads need a lock
 * around them.
 */
#include "net/core/net_basics.h"

#include <atomic>
#include <cstring>

#include "core/network/net_memory.h"
#include "kiln/kernel/kernel_clock.h"
#include "kiln/kernel/kernel_objects.h"
#include "net/core/net_log.h"
#include "net/net_constants.h"
#include "platform/threads/thread.h"

namespace vantor {

namespace nc = net_constants;

namespace {
uint64_t g_frequency = 0;
bool g_frequency_known = false;
std::atomic<uint64_t> g_clock_offset{0};
}  // namespace

uint64_t net_tick_count() { return kiln::kernel::QueryGuestTickCount() + g_clock_offset.load(); }

// A zero or negative step adds nothing, so this call cannot move the clock back.
void net_clock_advance(float seconds) {
  const double ticks = double(seconds) * double(kiln::kernel::KeQueryPerformanceFrequency());
  if (ticks > 0) g_clock_offset.fetch_add(uint64_t(ticks));
}
void net_time_now(NetTimeStamp* out) { *out = net_tick_count(); }
void net_time_clear(NetTimeStamp* stamp) { *stamp = 0; }

float net_counter_seconds(uint64_t start, uint64_t end) {
  if (!g_frequency_known) {
    g_frequency = kiln::kernel::KeQueryPerformanceFrequency();
    g_frequency_known = true;
  }
  const float d = float(double(end - start));
  const float f = float(double(int64_t(g_frequency)));
  return d / f;
}

float net_time_elapsed(const NetTimeStamp* stamp) {
  if (*stamp == 0) return 0.0f;
  return net_counter_seconds(*stamp, net_tick_count());
}

void net_sleep(uint32_t milliseconds) { platform_sleep(milliseconds); }

uint32_t net_millisecond_ticks() {
  // The division by 1000 comes first to give ticks per millisecond: at 50,000,000 Hz that is
  // 50,000. The 32-bit result wraps after about 49.7 days.
  return uint32_t(net_tick_count() / (kiln::kernel::KeQueryPerformanceFrequency() / 1000));
}

void park_miller_seed(NetRandom* random, uint32_t seed) {
  // From state 0 the generator would step to 2147483647 and then return that same number forever.
  if (seed == 0) {
    NET_LOG_AT(1, nc::kChannelCore, 64, "park_miller_seed: a seed of 0 is replaced");
    seed = nc::kParkMillerZeroSeed;
  }
  random->state = int32_t(seed);
}

void park_miller_seed_from_clock(NetRandom* random) { park_miller_seed(random, uint32_t(net_tick_count())); }

int32_t park_miller_next(NetRandom* random) {
  const int32_t s = random->state;
  // Computes 16807 * s mod 2147483647 without leaving 32 bits, as 2147483647 = 127773 * 16807 +
  // 2836. For s = 127773, hi is 1 and lo is 0, so t is -2836 and the correction gives 2147480811.
  const int32_t hi = s / 127773;
  const int32_t lo = s % 127773;
  int32_t t = 16807 * lo - 2836 * hi;
  if (t <= 0) t += 2147483647;
  random->state = t;
  return t;
}

kiln::kernel::X_HANDLE net_mutex_create() {
  kiln::kernel::X_HANDLE handle = 0;
  if (kiln::kernel::NtCreateMutant(&handle, nullptr, false) != kiln::kernel::X_STATUS_SUCCESS) handle = 0;
  (void)kiln::kernel::GetLastError();
  return handle;
}

void net_mutex_init(NetMutex* m) { m->handle = net_mutex_create(); }

void net_mutex_lock(NetMutex* m) { kiln::kernel::NtWaitForSingleObjectEx(m->handle, 0, false, nullptr); }

void net_mutex_unlock(NetMutex* m) {
  if (kiln::kernel::NtReleaseMutant(m->handle, nullptr) != kiln::kernel::X_STATUS_SUCCESS)
    (void)kiln::kernel::GetLastError();
}

void net_close_handle_forward(NetMutex* m) {
  if (m->handle) kiln::kernel::NtClose(m->handle);
}

namespace {
// The characters must follow the header directly, since shared_string_header steps back by its
// size. The count starts at 1 for the record itself.
struct EmptyRecord {
  NetSharedStringHeader header{1, 0, 0};
  char chars[4] = {};
};
EmptyRecord g_empty;
}  // namespace

NetSharedStringHeader* shared_string_header(const NetSharedString* s) {
  return reinterpret_cast<NetSharedStringHeader*>(s->chars - sizeof(NetSharedStringHeader));
}

void shared_string_alloc(NetSharedString* s, uint32_t length) {
  // Rounds the text and its terminator up to a multiple of 64: length 63 gives 64, length 64 gives
  // 128.
  const uint32_t capacity = ((length + 1 + 63) / 64) * 64;
  auto* block = static_cast<uint8_t*>(net_alloc(capacity + uint32_t(sizeof(NetSharedStringHeader))));
  if (block == nullptr) {
    // Without a block the holder takes the shared empty text.
    g_empty.chars[0] = '\0';
    g_empty.header.count += 1;
    s->chars = g_empty.chars;
    return;
  }
  auto* header = reinterpret_cast<NetSharedStringHeader*>(block);
  header->count = 1;
  header->length = length;
  header->capacity = capacity;
  s->chars = reinterpret_cast<char*>(block + sizeof(NetSharedStringHeader));
}

// The old pointer is overwritten without a release, so a holder that still owns a text must
// release it first.
void shared_string_assign_text(NetSharedString* s, const char* text) {
  const uint32_t length = text ? uint32_t(std::strlen(text)) : 0;
  if (length > 0) {
    shared_string_alloc(s, length);
    // After a failed allocation the holder points at the four shared bytes, which must not be
    // written with the text.
    if (s->chars != g_empty.chars) std::memcpy(s->chars, text, length + 1);
    return;
  }
  g_empty.chars[0] = '\0';
  g_empty.header.count += 1;
  s->chars = g_empty.chars;
}

void shared_string_copy(NetSharedString* dst, const NetSharedString* src) {
  dst->chars = src->chars;
  if (dst->chars) shared_string_header(dst)->count += 1;
}

void shared_string_release(NetSharedString* s) {
  if (!s->chars) return;
  NetSharedStringHeader* header = shared_string_header(s);
  const int32_t old = header->count;
  header->count = old - 1;
  // The static empty record is never freed, whatever its count. The holder keeps its pointer, so
  // it must be given a new text before another release.
  if (old == 1 && s->chars != g_empty.chars) net_free(header);
}

void shared_string_assign(NetSharedString* s, const NetSharedString* src) {
  // Releasing first could free the very block that is about to be shared.
  if (s->chars == src->chars) return;
  shared_string_release(s);
  shared_string_copy(s, src);
}

uint32_t shared_string_length(const NetSharedString* s) { return s->chars ? shared_string_header(s)->length : 0; }

bool shared_string_equal(const NetSharedString* a, const NetSharedString* b) {
  // Two null holders are equal, but a null holder differs from one holding the empty text.
  if (a->chars == b->chars) return true;
  if (!a->chars || !b->chars) return false;
  return std::strcmp(a->chars, b->chars) == 0;
}

int32_t shared_string_empty_count() { return g_empty.header.count; }

}  // namespace vantor
