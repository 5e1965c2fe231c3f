/*
 * Formats each log message into a fixed ring in which the newest line replaces the oldest once it
 * is full. Readers get copies in age order. The logging side and the readers meet at
 * capture_mutex_, which guards the ring and its three counters.
 */
#include "app/log_capture_sink.h"

namespace vantor::host {

static_assert((LogCaptureSink::kCapacity & (LogCaptureSink::kCapacity - 1)) == 0);

LogCaptureSink::LogCaptureSink() = default;

void LogCaptureSink::sink_it_(const spdlog::details::log_msg& msg) {
  std::string logger_name(msg.logger_name.data(), msg.logger_name.size());
  spdlog::memory_buf_t formatted;  // 250 bytes inline
  formatter_->format(msg, formatted);
  std::string text(formatted.data(), formatted.size());
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();

  // Taken only after formatting, so readers wait for no more than the store.
  std::lock_guard<std::mutex> lock(capture_mutex_);
  ring_[head_] = LogCaptureEntry{static_cast<int32_t>(msg.level), std::move(logger_name),
                                 std::move(text)};
  head_ = (head_ + 1) & (kCapacity - 1);
  if (count_ < kCapacity) ++count_;
  ++sequence_;
}

std::vector<LogCaptureEntry> LogCaptureSink::Snapshot() const {
  std::lock_guard<std::mutex> lock(capture_mutex_);
  std::vector<LogCaptureEntry> out;
  out.reserve(count_);
  // head_ is the next slot to write, so the oldest entry lies count_ slots behind it. With 8
  // slots, head_ 2 and count_ 5, (2 + 8 - 5) & 7 starts at slot 5.
  const uint64_t first = (head_ + kCapacity - count_) & (kCapacity - 1);
  for (uint64_t i = 0; i < count_; ++i) out.push_back(ring_[(first + i) & (kCapacity - 1)]);
  return out;
}

std::vector<std::string> LogCaptureSink::CopyLines() const {
  std::vector<std::string> lines;
  // Snapshot takes capture_mutex_, so a caller already holding it would deadlock here.
  for (auto& e : Snapshot()) lines.push_back(std::move(e.text));
  return lines;
}

uint64_t LogCaptureSink::head() const {
  std::lock_guard<std::mutex> lock(capture_mutex_);
  return head_;
}
uint64_t LogCaptureSink::count() const {
  std::lock_guard<std::mutex> lock(capture_mutex_);
  return count_;
}
uint64_t LogCaptureSink::sequence() const {
  std::lock_guard<std::mutex> lock(capture_mutex_);
  return sequence_;
}

}  // namespace vantor::host
