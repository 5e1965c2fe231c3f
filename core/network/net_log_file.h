// The network log file: a listener of the network library's log that keeps
// every line in one program-wide history and writes the history to a file
// named after the named object the network-side object holds, under the log
// folder. The game session owns one and flushes it; the file is rewritten
// only when lines were added since the last flush.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

struct NetLogLine {
  std::string text;
  uint32_t word = 0;
};

// The history every log file appends to; emptied by each construction.
std::vector<NetLogLine>& net_log_lines();

// The network library's printer of a log call (level, channel, source file,
// function, line, message); none until the library installs one.
using NetLogPrinter = void (*)(int32_t level, const char* channel, const char* file, const char* function,
                               int32_t line, const char* message);
void net_log_default_printer_set(NetLogPrinter printer);

// The folder every network log file is kept in (default "logs").
void net_log_folder_set(const std::string& folder);
const std::string& net_log_folder();

class NetLogFile {
 public:
  // net_log_file_construct: joins the program's list of log files and
  // creates its file (one byte) when the network side names one.
  NetLogFile();
  // net_log_file_destruct: leaves the list; the history stays.
  virtual ~NetLogFile();
  NetLogFile(const NetLogFile&) = delete;
  NetLogFile& operator=(const NetLogFile&) = delete;

  // The listener's line operation: net_log_hook.
  virtual void log_line(int32_t level, const char* channel, const char* file, const char* function, int32_t line,
                        const char* message);

  uint32_t word = 0;
  // Empty when the network side named no file, or an unsafe one.
  std::string path;
  uint32_t written_count = 0;
};

// Composes one line from the four labels and the channel, function and
// message texts, appends {text, level} to the history and forwards the call
// to the default printer.
void net_log_hook(NetLogFile* file, int32_t level, const char* channel, const char* source_file,
                  const char* function, int32_t line, const char* message);
// Hands a log call to every log file of the program.
void net_log_dispatch(int32_t level, const char* channel, const char* source_file, const char* function,
                      int32_t line, const char* message);
// Writes the whole history when it grew since the last flush.
void net_log_file_flush(NetLogFile* file);
// The deleting destructor.
void net_log_file_delete(NetLogFile* file, uint32_t flags);
// Passes the call unchanged to the listener base: the default printer.
void net_log_file_forward(NetLogFile* file, int32_t level, const char* channel, const char* source_file,
                          const char* function, int32_t line, const char* message);
// The file name for a named object's name: none (empty) for an empty name,
// one with a separator, a drive or game prefix, or "..".
std::string net_log_file_path(const std::string& name);

}  // namespace vantor
