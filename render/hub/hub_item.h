// What the drawing hub's item collector asks of an item and of the style an
// item is made from. The item kinds and the style kinds derive from these.
#pragma once

#include <cstdint>
#include <string>

#include "platform/maths/vector_math.h"

namespace vantor {

class HubItemCollector;

class HubItem {
 public:
  explicit HubItem(const char* kind_name) : kind_name(kind_name) {}
  virtual ~HubItem() = default;
  HubItem(const HubItem&) = delete;
  HubItem& operator=(const HubItem&) = delete;

  virtual void update(float time_step, bool suspended) = 0;
  // The kind's name and its in_main_pass answer as 0 or 1.
  virtual std::string group_name() const;
  // The same answer every time it is asked.
  virtual bool in_main_pass() const = 0;

  const char* kind_name;
  HubItemCollector* collector = nullptr;
  uint8_t evictable = 1;  // the collector may mark it when it is full
  uint8_t declutter = 1;  // takes part in the screen occupancy grid
  float age = 0.0f;
  uint8_t marked = 0;           // removed at the collector's next update
  uint8_t collector_owned = 1;  // deleted by the collector when removed
};

// The caller-owned description an item is made from.
class HubItemStyle {
 public:
  virtual ~HubItemStyle() = default;
  // 1: do not add.
  virtual int32_t is_suppressed() const { return 0; }
  // Appended to the item's group name to form its group key.
  virtual const char* group_suffix(bool in_main_pass) const { return ""; }
  // A new item at the position; its evictable and declutter bytes are the
  // low bytes of arg_a and arg_b.
  virtual HubItem* create_item(const Vec4& position, HubItemCollector* collector, int32_t arg_a,
                               int32_t arg_b) const {
    return nullptr;
  }

  float size[3] = {1.0f, 1.0f, 1.0f};
  float lifetime = 0.0f;
  int32_t projection_mode = 1;
  int32_t depth_mode = 1;
  int32_t draw_layer = 3;
  uint8_t distance_fade = 1;
};

}  // namespace vantor
