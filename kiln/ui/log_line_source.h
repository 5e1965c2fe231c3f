#pragma once

#include <string>
#include <vector>

namespace kiln::ui {

// Lines the console overlay shows, oldest first. Implementations copy them
// under their own lock; the overlay calls this on the UI thread each frame.
class LogLineSource {
 public:
  virtual ~LogLineSource() = default;
  virtual std::vector<std::string> CopyLines() const = 0;
};

}  // namespace kiln::ui
