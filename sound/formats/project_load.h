// Event projects: the loader entry, the flat ("FEV1") header, the chunked
// ("RIFF") container with its chunk walk and chunk readers, and the body
// both forms carry.
#pragma once

#include <cstdint>

#include "kiln/soundmw/event_system.h"
#include "kiln/soundmw/file.h"
#include "kiln/soundmw/list.h"
#include "kiln/soundmw/records.h"

namespace vantor {

namespace mw = kiln::soundmw;

// The loader entry: a memory image (load options with an image length) or a
// file under the event system's media path; closes the file again.
int event_project_load(mw::EventSystem* system, const char* name, const mw::LoadOptions* options,
                       mw::SoundProject** out);
// After the first four bytes "FEV1".
int fev1_header_read(mw::EventSystem* system, mw::MwFile* file, const char* name,
                     const mw::LoadOptions* options, mw::SoundProject** out);
// After the first four bytes "RIFF".
int event_project_load_riff(mw::EventSystem* system, mw::MwFile* file, const char* name,
                            const mw::LoadOptions* options, mw::SoundProject** out);
// The body at the file's position into a project already created.
int event_project_read_body(mw::EventSystem* system, mw::MwFile* file, const char* name,
                            const mw::LoadOptions* options, uint32_t version, uint32_t arena_size,
                            mw::SoundProject* project);
// The tagged memory-size table: count, then {tag, value} pairs; 19 for a tag
// with the top bit set.
int tagged_values_read(mw::MwFile* file, uint32_t slots[33]);

struct ChunkHeader {
  uint32_t id = 0;
  uint32_t size = 0;
  uint32_t data_start = 0;
};

// One reader of the chunk tree.
class ChunkHandler {
 public:
  virtual ~ChunkHandler() = default;
  virtual bool matches(const ChunkHeader& header) = 0;
  // The reader of a chunk met inside this reader's chunk.
  virtual int resolve(const ChunkHeader& header, ChunkHandler** handler) = 0;
  virtual int read(mw::MwFile* file, const ChunkHeader& header) = 0;
  virtual int finish() { return mw::kOk; }
  // Leaf readers take no nested chunks.
  virtual bool has_children() const { return false; }

  mw::ListLink<ChunkHandler> link;
  uint32_t reserved = 0;
  uint8_t attached = 0;
};

int chunk_header_read(mw::MwFile* file, ChunkHeader* header);
// One chunk and everything nested in it under the parent reader.
int chunk_walk(mw::MwFile* file, ChunkHandler* parent);

uint32_t fourcc(const char* text);

}  // namespace vantor
