// The sample's hint table: two lists of hints, each a keyed text and an
// icon name ("none": no icon), with the hints' English texts.
#pragma once

#include <cstdint>

namespace vantor::tools {

inline constexpr const char* kSampleHintIconName = "ui/hint_icon.png";
inline constexpr const char* kSampleHintNoIcon = "none";

struct SampleHint {
  const char* key;
  const char* icon;
  const char* text;
};
inline constexpr SampleHint kSampleFirstHints[] = {
    {"HINT_MOVE", kSampleHintIconName, "Keep moving: the field turns against those who stand still."},
    {"HINT_PAUSE", kSampleHintNoIcon, "Press START to pause and look at your options."},
};
inline constexpr SampleHint kSampleSecondHints[] = {
    {"HINT_BONUS", kSampleHintIconName, "Rare hint: bonuses stack when you take them quickly."},
};

}  // namespace vantor::tools
