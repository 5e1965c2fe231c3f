// The interactive-music section of an event project: the seven table chunks
// ("prms", "scns", "thms", "tlns", "cues", "lnks", "sgms") read into the
// middleware's music tables, their sub-chunks, name lists, conditions and
// segment samples. Every count is checked against the bytes left in its
// table chunk before anything is allocated for it.
#pragma once

#include <cstdint>

#include "kiln/soundmw/event_system.h"
#include "kiln/soundmw/music.h"
#include "sound/formats/project_reader.h"

namespace vantor {

namespace mw = kiln::soundmw;

struct MusicChunkHeader {
  uint32_t size = 0;  // the 8 header bytes included
  uint32_t id = 0;
};

// u32 size, then the id (byte-reversed in files older than 0x300000).
int music_chunk_header_read(MusicChunkHeader* header, ProjectIn& in, uint32_t version);

// A table read: the body of the table chunk whose header was read, for the
// event system (its options and its music owner).
int music_parameters_read(mw::EventSystem* system, const MusicChunkHeader& chunk, ProjectIn& in, uint32_t version);
int music_scenes_read(mw::EventSystem* system, const MusicChunkHeader& chunk, ProjectIn& in, uint32_t version);
int music_themes_read(mw::EventSystem* system, const MusicChunkHeader& chunk, ProjectIn& in, uint32_t version);
int music_timelines_read(mw::EventSystem* system, const MusicChunkHeader& chunk, ProjectIn& in, uint32_t version);
int music_cues_read(mw::EventSystem* system, const MusicChunkHeader& chunk, ProjectIn& in, uint32_t version);
int music_links_read(mw::EventSystem* system, const MusicChunkHeader& chunk, ProjectIn& in, uint32_t version);
int music_segments_read(mw::EventSystem* system, const MusicChunkHeader& chunk, ProjectIn& in, uint32_t version);

// The settings record ("sett"): two reals.
int music_settings_read(ProjectIn& in, mw::MusicSettings** out);

// The three condition kinds.
class MusicParameterCondition final : public mw::MusicCondition {
 public:
  float first_value = 0.0f;
  float second_value = 0.0f;
  uint32_t parameter_id = 0;
  int32_t comparison = 0;
  bool negate = false;
  mw::MusicConditionKind kind() const override { return mw::MusicConditionKind::kParameter; }
  int evaluate(const mw::MusicState& state, bool* answer) const override;
  bool equals(const mw::MusicCondition& other) const override;
  mw::MusicCondition* copy() const override;
};

class MusicStateCondition final : public mw::MusicCondition {
 public:
  int32_t state_kind = 0;
  uint32_t first_value = 0;
  uint32_t second_value = 0;
  mw::MusicConditionKind kind() const override { return mw::MusicConditionKind::kState; }
  int evaluate(const mw::MusicState& state, bool* answer) const override;
  bool equals(const mw::MusicCondition& other) const override;
  mw::MusicCondition* copy() const override;
};

class MusicConstantCondition final : public mw::MusicCondition {
 public:
  bool value = false;
  mw::MusicConditionKind kind() const override { return mw::MusicConditionKind::kConstant; }
  int evaluate(const mw::MusicState& state, bool* answer) const override;
  bool equals(const mw::MusicCondition& other) const override;
  mw::MusicCondition* copy() const override;
};

}  // namespace vantor
