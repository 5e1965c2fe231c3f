// The values a loaded project holds, as a model of the project writer.
#pragma once

#include "kiln/soundmw/event_system.h"
#include "tools/event_project_writer.h"

namespace vantor::test {

// Categories come from the system's tree below its root.
tools::EventProjectModel project_model(const kiln::soundmw::SoundProject* project);

}  // namespace vantor::test
