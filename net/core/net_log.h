// The network library's one reporting door: net_log formats a record once
// and hands it to every listener on the global list; each listener takes the
// records whose tag-channel text matches one of its channel filters.
#pragma once

#include <atomic>
#include <cstdint>

namespace vantor {

class NetListNode {
 public:
  NetListNode() = default;
  virtual ~NetListNode();
  NetListNode(const NetListNode&) = delete;
  NetListNode& operator=(const NetListNode&) = delete;

  NetListNode* prev = nullptr;
  NetListNode* next = nullptr;
  // The head word of the list while linked.
  NetListNode** list = nullptr;
};

void list_node_unlink(NetListNode* node);

class NetLogListener : public NetListNode {
 public:
  NetLogListener() = default;
  ~NetLogListener() override = default;

  // Takes a record whose channel matched one of the filters.
  virtual void listener_output(int32_t level, const char* tag_channel, const char* file, const char* function,
                               int32_t line, const char* message) = 0;

  const char* channel_filters[5] = {};
};

// For each filter that matches, the record goes to listener_output.
void log_listener_deliver(NetLogListener* listener, int32_t level, const char* tag_channel, const char* file,
                          const char* function, int32_t line, const char* message);
bool log_channel_matches(const char* channel, const char* filter, const char* delimiters);
uint32_t text_next_token(const char* text, const char* delimiters, char* dest, uint32_t size, const char** after);
void console_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void console_print_log_record(NetLogListener* listener, int32_t level, const char* tag_channel, const char* file,
                              const char* function, int32_t line, const char* message);

// The listener list; linking must not overlap with a walk.
void net_log_listener_add(NetLogListener* listener);
void net_log_listener_remove(NetLogListener* listener);
NetLogListener* net_log_listeners_head();

void net_log(int32_t level, const char* level_tag, const char* channel, const char* file, const char* function,
             int32_t line, const char* format, ...) __attribute__((format(printf, 7, 8)));
int32_t net_snprintf(char* buffer, uint32_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
uint32_t str_copy_bounded(char* dest, const char* src, uint32_t size);

// While one lives on a thread, that thread's lines of level 1 and 2 are
// about datagrams it received, which anyone can send: they share one budget
// a window, and the lines past it are counted, their count logged in one
// line once the window has passed.
class NetRefusedLogScope {
 public:
  NetRefusedLogScope();
  ~NetRefusedLogScope();
  NetRefusedLogScope(const NetRefusedLogScope&) = delete;
  NetRefusedLogScope& operator=(const NetRefusedLogScope&) = delete;
};
// Logs the count of the lines left out once their window has passed.
void net_refused_log_flush();
// A budget with nothing spent (tests).
void net_refused_log_reset();

// The listener that hands every record to the project's logger (category
// "net"), installed once by net_log_install_default.
class NetLogDefaultListener : public NetLogListener {
 public:
  NetLogDefaultListener();
  void listener_output(int32_t level, const char* tag_channel, const char* file, const char* function,
                       int32_t line, const char* message) override;
};
void net_log_install_default();

}  // namespace vantor

// Every call passes its level's tag, its module's channel and its place.
#define NET_LOG_AT(level, channel, line, ...) \
  ::vantor::net_log((level), ::vantor::net_constants::kLevelTags[(level)], (channel), __FILE__, __func__, (line), \
                    __VA_ARGS__)
#define NET_LOG(level, channel, ...) NET_LOG_AT(level, channel, __LINE__, __VA_ARGS__)
