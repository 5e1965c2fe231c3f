// For tests that hand a reader a named pipe, which it must refuse rather
// than wait on: waits for the read, and should it wait for a writer, one
// comes and goes so the test still ends. True when the read waited.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>

template <class T>
bool waited_for_writer(std::future<T>& read, const std::filesystem::path& pipe) {
  bool waited = false;
  while (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    waited = true;
    const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) close(writer);
  }
  return waited;
}
