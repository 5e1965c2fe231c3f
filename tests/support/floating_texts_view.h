// The live floating texts as plain records: the labels oldest first, the
// messages in slot order. value is a label's size or a message's duration.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/floating_messages/floating_messages.h"

namespace vantor {

struct FloatingTextView {
  std::string text;
  Vec4 position;
  float fade = 0.0f;
  float value = 0.0f;
  uint32_t word = 0;
};

inline std::vector<FloatingTextView> live_labels() {
  const FloatingTexts& t = floating_texts();
  std::vector<FloatingTextView> out;
  for (uint32_t k = 0; k < floating_labels_live(); ++k) {
    const FloatingLabel& l = t.labels[(t.label_read_index + k) % floating_text_constants::kLabelCount];
    out.push_back({l.text, l.position, l.fade, l.size, l.word});
  }
  return out;
}

inline std::vector<FloatingTextView> live_messages() {
  std::vector<FloatingTextView> out;
  for (const FloatingMessage& m : floating_texts().messages)
    if (m.age < m.duration) out.push_back({m.text, m.position, m.fade, m.duration, m.word});
  return out;
}

}  // namespace vantor
