// The record fuzz targets' default player record, built once: rebuilt for
// every input it would leave little time for the input itself.
#pragma once

#include "data/records/player_record.h"

namespace vantor::fuzz {

inline const PlayerRecord& default_image() {
  static const PlayerRecord image = [] {
    PlayerRecord r;
    profile_default_image(r);
    return r;
  }();
  return image;
}

}  // namespace vantor::fuzz
