// How often a thread of this process, found by its host name, has gone to
// sleep so far (its voluntary switches): a worker woken for nothing, or one
// spinning where it should sleep, shows in the count.
#pragma once

#include <dirent.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace vantor::test {

inline std::string proc_text(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The sum over the threads of that name; -1 when there is none.
inline long thread_sleeps(const std::string& name) {
  long sleeps = -1;
  DIR* dir = opendir("/proc/self/task");
  if (dir == nullptr) return -1;
  while (dirent* e = readdir(dir)) {
    if (e->d_name[0] == '.') continue;
    const std::string task = std::string("/proc/self/task/") + e->d_name;
    if (proc_text(task + "/comm") != name.substr(0, 15) + "\n") continue;
    const std::string status = proc_text(task + "/status");
    const size_t at = status.find("\nvoluntary_ctxt_switches:");
    if (at == std::string::npos) continue;
    sleeps = (sleeps < 0 ? 0 : sleeps) + std::atol(status.c_str() + at + 25);
  }
  closedir(dir);
  return sleeps;
}

}  // namespace vantor::test
