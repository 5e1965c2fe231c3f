// The award data as record types of the program schema: the award set (two
// lists of handles to awards), the award with its provider and reward, every
// kind of award progress and every reward kind with an in-place
// constructor, so an award set loads through the data store.
#pragma once

#include "data/formats/data_arena.h"

namespace vantor {

struct AwardSet;

// The loaded form: the awards skipped once complete, then those always
// evaluated; DataHandle elements.
struct AwardSetRecord {
  DataArray until_complete;
  DataArray always;
};

// Adds the descriptors to the global table (the data records' module).
void award_record_descriptors_add();

// The loaded award set behind the shared parameter block's link, as the
// walk takes it: each award with the key of its block as its id, a handle
// that does not resolve as a null element. Null while no set is loaded.
const AwardSet* award_set_loaded();

}  // namespace vantor
