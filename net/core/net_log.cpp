/*
 * Formats a record once and walks a linked list of listeners, handing it to those whose filters
 * match its joined level tag and channel. net_log drops the record at once when the list is empty;
 * on a thread inside a NetRefusedLogScope, lines of level 1 and up must then fit a budget shared
 * by all threads. Listeners run on the logging thread. The list has no lock, so adding, removing
 * or destroying a listener must not overlap with a net_log call.
 */
#include "net/core/net_log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <strings.h>
#include <utility>

#include "core/network/net_log_file.h"
#include "core/network/net_memory.h"
#include "kiln/logging/logging.h"
#include "net/core/net_basics.h"
#include "net/net_constants.h"

namespace vantor {

namespace nc = net_constants;

namespace {
// The head word the dispatcher reads; nodes link through their next field.
std::atomic<NetListNode*> g_head{nullptr};
NetListNode* g_head_word = nullptr;  // mirrors g_head for the unlink rule
}  // namespace

NetListNode::~NetListNode() { list_node_unlink(this); }

void list_node_unlink(NetListNode* node) {
  if (node->prev) node->prev->next = node->next;
  if (node->next) node->next->prev = node->prev;
  if (node->list && *node->list == node) {
    *node->list = node->next;
    // net_log starts its walk from g_head, so both head words must change together or it would
    // still reach the removed node.
    if (node->list == &g_head_word) g_head.store(node->next);
  }
  // Cleared links make a second unlink do nothing, which the destructor relies on after an
  // explicit remove.
  node->prev = nullptr;
  node->next = nullptr;
  node->list = nullptr;
}

void net_log_listener_add(NetLogListener* listener) {
  if (!listener || listener->list) return;
  // Appended at the end: records reach listeners in registration order.
  NetListNode* tail = g_head_word;
  while (tail && tail->next) tail = tail->next;
  listener->list = &g_head_word;
  listener->prev = tail;
  listener->next = nullptr;
  if (tail) tail->next = listener;
  else {
    g_head_word = listener;
    g_head.store(listener);
  }
}

void net_log_listener_remove(NetLogListener* listener) {
  if (listener) list_node_unlink(listener);
}

NetLogListener* net_log_listeners_head() { return static_cast<NetLogListener*>(g_head.load()); }

// Returns the full source length, so a result of size or more means the text was cut: "abcdef"
// into 4 bytes writes "abc" and returns 6. A null source writes an empty text.
uint32_t str_copy_bounded(char* dest, const char* src, uint32_t size) {
  const uint32_t length = src ? uint32_t(std::strlen(src)) : 0;
  if (size == 0 || dest == nullptr) return length;
  const uint32_t n = length < size - 1 ? length : size - 1;
  if (n) std::memmove(dest, src, n);
  dest[n] = '\0';
  return length;
}

namespace {
int32_t vformat(char* buffer, uint32_t size, const char* format, va_list args) {
  if (!format) return -1;
  return std::vsnprintf(buffer, size, format, args);
}
}  // namespace

int32_t net_snprintf(char* buffer, uint32_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int32_t n = vformat(buffer, size, format, args);
  va_end(args);
  return n;
}

namespace {

// A depth rather than a flag, so nested scopes on one thread end correctly.
thread_local uint32_t t_refused_scopes = 0;

// One budget for the whole process; the mutex guards all its fields. A window_start of 0 means no
// window is open.
struct RefusedLogBudget {
  std::mutex mutex;
  NetTimeStamp window_start = 0;
  uint32_t written = 0;
  uint32_t left_out = 0;
};
RefusedLogBudget& refused_budget() {
  static RefusedLogBudget b;
  return b;
}

// Under the budget's lock: a window that has passed closes; the count of
// its lines left out is returned for the caller to log.
uint32_t refused_window_close(RefusedLogBudget* b, bool open_next) {
  uint32_t left_out = 0;
  if (b->window_start != 0 && net_time_elapsed(&b->window_start) >= nc::kRefusedLogWindowSeconds) {
    left_out = b->left_out;
    b->window_start = 0;
    b->written = 0;
    b->left_out = 0;
  }
  // Only a caller with a line to charge opens a window, so its time runs from the first such line
  // and not from the end of the last window.
  if (open_next && b->window_start == 0) net_time_now(&b->window_start);
  return left_out;
}

void refused_left_out_line(uint32_t left_out) {
  if (left_out != 0)
    net_log(1, nc::kLevelTags[1], nc::kChannelConn, __FILE__, __func__, __LINE__, nc::kRefusedLogLeftOut, left_out);
}

// Whether a line of a refused-datagram scope may go out.
bool refused_line_allowed() {
  uint32_t left_out = 0;
  bool allowed = false;
  {
    RefusedLogBudget& b = refused_budget();
    std::lock_guard<std::mutex> lock(b.mutex);
    // Closing comes before the test, so a line that arrives after the window has passed is charged
    // to a fresh budget.
    left_out = refused_window_close(&b, true);
    if (b.written < nc::kRefusedLogLinesPerWindow) {
      ++b.written;
      allowed = true;
    } else {
      ++b.left_out;
    }
  }
  // The count goes out of the scope's own budget.
  const uint32_t scopes = std::exchange(t_refused_scopes, 0u);
  // With the depth at 0 the nested net_log skips the budget, so this line is neither charged nor
  // able to come back here. The mutex is free by now, so no listener runs under it.
  refused_left_out_line(left_out);
  t_refused_scopes = scopes;
  return allowed;
}

}  // namespace

NetRefusedLogScope::NetRefusedLogScope() { ++t_refused_scopes; }
NetRefusedLogScope::~NetRefusedLogScope() { --t_refused_scopes; }

void net_refused_log_flush() {
  uint32_t left_out = 0;
  {
    RefusedLogBudget& b = refused_budget();
    std::lock_guard<std::mutex> lock(b.mutex);
    // A window still running is left alone and nothing is logged; a passed one closes without
    // opening the next.
    left_out = refused_window_close(&b, false);
  }
  const uint32_t scopes = std::exchange(t_refused_scopes, 0u);
  refused_left_out_line(left_out);
  t_refused_scopes = scopes;
}

void net_refused_log_reset() {
  RefusedLogBudget& b = refused_budget();
  std::lock_guard<std::mutex> lock(b.mutex);
  b.window_start = 0;
  b.written = 0;
  b.left_out = 0;
}

void net_log(int32_t level, const char* level_tag, const char* channel, const char* file, const char* function,
             int32_t line, const char* format, ...) {
  // Tested before the budget, so records that nobody would receive use up none of it.
  if (g_head.load() == nullptr) return;
  if (level >= 1 && t_refused_scopes != 0 && !refused_line_allowed()) return;
  // Zero-filled because a null format writes nothing; the listeners then get an empty message.
  char message[nc::kLogTextSize] = {};
  va_list args;
  va_start(args, format);
  const int32_t full = vformat(message, sizeof message, format, args);
  va_end(args);
  // vsnprintf returns the length the whole text would need, so this detects a cut. The cut message
  // still goes out, after this notice.
  if (full >= int32_t(nc::kLogTextSize))
    net_log(1, nc::kLevelTags[1], nc::kLogChannel, __FILE__, __func__, 241, nc::kLogTooLong, 0);
  char tag_channel[nc::kLogTextSize];
  const char* joined = level_tag;
  if (level_tag && channel) {
    const int32_t n = net_snprintf(tag_channel, sizeof tag_channel, nc::kTagChannelFormat, level_tag, channel);
    if (n >= int32_t(nc::kLogTextSize))
      net_log(1, nc::kLevelTags[1], nc::kLogChannel, __FILE__, __func__, 255, nc::kTagChannelTooLong, level_tag,
              channel);
    joined = tag_channel;
  }
  // The next link is read after delivery, so a listener that unlinks itself during its output ends
  // the walk for the ones behind it.
  for (NetListNode* node = g_head.load(); node; node = node->next)
    log_listener_deliver(static_cast<NetLogListener*>(node), level, joined, file, function, line, message);
}

void log_listener_deliver(NetLogListener* listener, int32_t level, const char* tag_channel, const char* file,
                          const char* function, int32_t line, const char* message) {
  for (const char* filter : listener->channel_filters) {
    if (filter && log_channel_matches(tag_channel, filter, nc::kChannelDelimiters))
      listener->listener_output(level, tag_channel, file, function, line, message);
  }
}

// Returns the token's whole length even when dest holds only part of it, and after always passes
// the whole token. With "." as delimiter, ".net.core" gives "net", 3 and a rest of ".core". At the
// end of the text it returns 0, however often it is called.
uint32_t text_next_token(const char* text, const char* delimiters, char* dest, uint32_t size, const char** after) {
  if (text == nullptr) return 0;
  const char* start = text + std::strspn(text, delimiters);
  const uint32_t n = uint32_t(std::strcspn(start, delimiters));
  if (dest && size) {
    const uint32_t limit = n + 1 < size ? n + 1 : size;
    const uint32_t copy = limit - 1;
    std::memcpy(dest, start, copy);
    dest[copy] = '\0';
  }
  if (after) *after = start + n;
  return n;
}

// Compares token by token, ignoring case, until the filter runs out, so a filter is a prefix: with
// "." as delimiter, "warn.net" matches "Warn.Net.Conn" but not "warn". An empty filter matches
// everything.
bool log_channel_matches(const char* channel, const char* filter, const char* delimiters) {
  char filter_token[nc::kTokenSize];
  char channel_token[nc::kTokenSize];
  const char* f = filter;
  const char* c = channel;
  for (;;) {
    const uint32_t fn = text_next_token(f, delimiters, filter_token, sizeof filter_token, &f);
    if (fn == 0) return true;
    // A filter token too long for its buffer is skipped without using up a channel token.
    if (fn >= nc::kTokenSize) continue;
    const uint32_t cn = text_next_token(c, delimiters, channel_token, sizeof channel_token, &c);
    // For a null channel text_next_token returns without writing the buffer, so it is emptied here
    // before the comparison.
    if (c == nullptr) channel_token[0] = '\0';
    if (cn < nc::kTokenSize && strcasecmp(channel_token, filter_token) != 0) return false;
  }
}

void console_printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stdout, format, args);
  va_end(args);
}

void console_print_log_record(NetLogListener* listener, int32_t level, const char* tag_channel, const char* file,
                              const char* function, int32_t line, const char* message) {
  const char* level_text = level == 1 ? nc::kConsoleLevel1 : level == 2 ? nc::kConsoleLevel2 : nc::kConsoleLevelOther;
  const char* base = file ? file : "";
  // The forward slash is tried only when the path has no backslash.
  if (const char* b = std::strrchr(base, '\\')) base = b + 1;
  else if (const char* s = std::strrchr(base, '/')) base = s + 1;
  console_printf(nc::kConsoleFormat, base, line, level_text, message);
}

// An empty filter has no tokens and so matches every record; the other four stay null and are
// skipped.
NetLogDefaultListener::NetLogDefaultListener() { channel_filters[0] = ""; }

void NetLogDefaultListener::listener_output(int32_t level, const char* tag_channel, const char* file,
                                            const char* function, int32_t line, const char* message) {
  static const auto category = kiln::RegisterLogCategory("net");
  auto* logger = kiln::GetLoggerRaw(category);
  if (!logger) return;
  const char* base = file ? file : "";
  if (const char* s = std::strrchr(base, '/')) base = s + 1;
  switch (level) {
    case 0: logger->debug("{} ({}:{}) {}", tag_channel ? tag_channel : "", base, line, message); break;
    case 1: logger->warn("{} ({}:{}) {}", tag_channel ? tag_channel : "", base, line, message); break;
    default: logger->error("{} ({}:{}) {}", tag_channel ? tag_channel : "", base, line, message); break;
  }
}

namespace {
void memory_report(int32_t level, int32_t line, const char* text) {
  // Only the tag index is limited to 0 to 2; the level is passed on unchanged. The text goes
  // through "%s" so that percent signs in it are not read as a format.
  net_log(level, nc::kLevelTags[level < 0 || level > 2 ? 2 : level], nc::kChannelCore, "core/network/net_memory.cpp",
          "net_memory", line, "%s", text);
}
}  // namespace

// Hands every record to the network log files the session layer keeps.
class NetLogFileListener : public NetLogListener {
 public:
  NetLogFileListener() { channel_filters[0] = ""; }
  void listener_output(int32_t level, const char* tag_channel, const char* file, const char* function,
                       int32_t line, const char* message) override {
    net_log_dispatch(level, tag_channel, file, function, line, message);
  }
};

void net_log_install_default() {
  // Static, so the nodes outlive this call while the list points at them. Calling again adds
  // nothing, as linked listeners are refused.
  static NetLogDefaultListener listener;
  static NetLogFileListener files;
  net_log_listener_add(&listener);
  net_log_listener_add(&files);
  net_memory_report_set(&memory_report);
}

}  // namespace vantor
