// Hands arbitrary bytes to the team match's event receivers as a peer's
// message for the play session: byte 0 picks the channel (objective, team
// hit, team stage), the rest is the payload. No read may pass the end and
// no team or stage outside the session's tables may be used.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/objects/hashes.h"
#include "core/shared/message_stream.h"
#include "core/shared/remote_methods.h"
#include "game/play/play_constants.h"
#include "game/play/play_session.h"

namespace {

using namespace vantor;
namespace pc = play_constants;

PlaySessionObject& session() {
  static PlaySessionObject* s = new PlaySessionObject;
  return *s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  PlaySessionObject& s = session();
  static const char* const kNames[3] = {pc::kObjectiveEventName, pc::kTeamHitEventName, pc::kTeamStageEventName};
  const uint32_t id = name_key(kNames[data[0] % 3]);
  NamedEntry* entry = map_find_value(static_map_get(), &id);
  if (!entry) std::abort();
  MessageStream reader = MessageStream::reader(data + 1, size - 1);
  entry->invoke(&s, &reader);
  if (reader.position > size - 1) std::abort();
  for (int t = 0; t < pc::kTeams; ++t)
    if (s.team_stage[t] < 0 || s.team_stage[t] >= pc::kTeamStages) std::abort();
  return 0;
}
