// The record readers of an event project's body.
#pragma once

#include <cstdint>

#include "kiln/soundmw/event_system.h"
#include "kiln/soundmw/records.h"
#include "sound/formats/project_reader.h"

namespace vantor {

namespace mw = kiln::soundmw;

// The category record at the position into `category` (the system's root when
// `parent` is null), with its children.
int category_tree_read(mw::SoundCategory* category, ProjectIn& in, uint32_t version,
                       const mw::LoadOptions* options, mw::SoundCategory* parent, uint32_t depth);

int event_group_read(mw::ProjectGroup* group, ProjectIn& in, uint32_t version,
                     const mw::LoadOptions* options, uint32_t* counter, uint32_t depth);

// One user property record, appended to the list.
int user_property_read(mw::ProjectMemory* memory, ProjectIn& in, mw::UserPropertyList* list);

int event_layered_body_read(mw::LayeredBody* body, ProjectIn& in, uint32_t version);

int variant_properties_read(mw::EventSystem* system, ProjectIn& in, uint32_t version,
                            mw::VariantProperties* block);
// The property blocks and the variant sets of the body.
int variant_sections_read(mw::SoundProject* project, ProjectIn& in, uint32_t version,
                          const mw::LoadOptions* options);

// After the variant sets: each event's placements find their sets.
int group_events_link(mw::SoundProject* project, uint32_t version, mw::ProjectGroup* group,
                      uint32_t depth);

}  // namespace vantor
