/*
 * Collects log lines in one shared history and writes that history to files on request. A log call
 * enters through net_log_dispatch and passes each registered file's virtual log_line to
 * net_log_hook, which stores the line and then forwards the call to the printer, if one is set.
 * Apart from the one byte written at construction, nothing goes to a log file until
 * net_log_file_flush.
 */
#include "core/network/net_log_file.h"

#include <algorithm>

#include "core/network/net_side.h"
#include "core/session/session_constants.h"
#include "platform/system/file_layer.h"

namespace vantor {

namespace sc = session_constants;

namespace {

NetLogPrinter g_printer = nullptr;

std::string& folder() {
  static std::string value = sc::kNetLogFolder;
  return value;
}

std::vector<NetLogFile*>& log_files() {
  static std::vector<NetLogFile*> files;
  return files;
}

const char* text_or_empty(const char* text) { return text ? text : ""; }

bool write_all(GameFile* file, const void* data, uint32_t count) {
  return count == 0 || file_write(file, data, count) == count;
}

}  // namespace

std::vector<NetLogLine>& net_log_lines() {
  static std::vector<NetLogLine> lines;
  return lines;
}

void net_log_default_printer_set(NetLogPrinter printer) { g_printer = printer; }

void net_log_folder_set(const std::string& value) { folder() = value; }
const std::string& net_log_folder() { return folder(); }

std::string net_log_file_path(const std::string& name) {
  // The name comes from the network side: it may name nothing outside the
  // log folder.
  if (name.empty() || name.find_first_of("/\\:") != std::string::npos || name.find("..") != std::string::npos) {
    return {};
  }
  // An empty folder means the current directory, which also keeps back() valid on the next line.
  // Folder "logs" and name "a" give "logs/a" plus the suffix.
  std::string base = folder().empty() ? std::string(".") : folder();
  if (base.back() != '/' && base.back() != '\\') base.push_back('/');
  return base + name + sc::kNetLogSuffix;
}

NetLogFile::NetLogFile() {
  log_files().push_back(this);
  // This may create the network-side object. Without one, or without a name, path stays empty and
  // the log keeps its history with no file.
  NetSideObject* side = net_singleton_get();
  net_log_lines().clear();
  word = 0;
  path.clear();
  written_count = 0;
  std::string name;
  if (side && side->named_object_name(&name)) path = net_log_file_path(name.c_str());
  if (path.empty()) return;
  GameFile* file = file_open(path.c_str(), 1);
  if (!file) return;
  write_all(file, &sc::kNetLogFirstByte, 1);
  file_close_free(file);
}

NetLogFile::~NetLogFile() {
  auto& files = log_files();
  // A pointer left behind would have net_log_dispatch call a destroyed object.
  files.erase(std::remove(files.begin(), files.end(), this), files.end());
  path.clear();
  path.shrink_to_fit();
}

void NetLogFile::log_line(int32_t level, const char* channel, const char* file, const char* function, int32_t line,
                          const char* message) {
  net_log_hook(this, level, channel, file, function, line, message);
}

void net_log_hook(NetLogFile* file, int32_t level, const char* channel, const char* source_file,
                  const char* function, int32_t line, const char* message) {
  std::string text;
  text += sc::kNetLogLabel1;
  text += text_or_empty(channel);
  text += sc::kNetLogLabel2;
  text += text_or_empty(function);
  text += sc::kNetLogLabel3;
  text += text_or_empty(message);
  text += sc::kNetLogLabel4;
  net_log_lines().push_back(NetLogLine{std::move(text), uint32_t(level)});
  net_log_file_forward(file, level, channel, source_file, function, line, message);
}

void net_log_dispatch(int32_t level, const char* channel, const char* source_file, const char* function,
                      int32_t line, const char* message) {
  // A copy, since a log_line that constructs a log file would grow the list under the loop. With
  // two files registered, one call adds two lines to the history.
  const std::vector<NetLogFile*> files = log_files();
  for (NetLogFile* file : files) file->log_line(level, channel, source_file, function, line, message);
}

void net_log_file_flush(NetLogFile* file) {
  const std::vector<NetLogLine>& lines = net_log_lines();
  // The history is written from its start: with 5 lines written and 7 held, all 7 go out.
  if (file->written_count == lines.size()) return;
  if (GameFile* out = file->path.empty() ? nullptr : file_open(file->path.c_str(), 1)) {
    for (const NetLogLine& line : lines) {
      if (!write_all(out, line.text.data(), uint32_t(line.text.size()))) break;
    }
    file_close_free(out);
  }
  // Set even when there is no file or a write fails, so the next attempt waits for a new line.
  file->written_count = uint32_t(lines.size());
}

void net_log_file_delete(NetLogFile* file, uint32_t flags) {
  if (!file) return;
  // Bit 0 clear runs the destructor alone and leaves the storage to the caller.
  if (flags & 1u) {
    delete file;
  } else {
    file->~NetLogFile();
  }
}

void net_log_file_forward(NetLogFile* file, int32_t level, const char* channel, const char* source_file,
                          const char* function, int32_t line, const char* message) {
  if (g_printer) g_printer(level, channel, source_file, function, line, message);
}

}  // namespace vantor
