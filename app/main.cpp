/*
 * Copies argv into strings, null entries becoming empty, and exits with host_entry's result.
 */
#include <string>
#include <vector>

#include "app/host_entry.h"

int main(int argc, char** argv) {
  std::vector<std::string> args;
  args.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  return vantor::host::host_entry(args);
}
