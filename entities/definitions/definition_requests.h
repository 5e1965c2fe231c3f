// Definition load requests: at once on the calling thread, or queued on the
// background work queue with the completion on the main thread at the start
// of the next fixed step.
#pragma once

#include "entities/definitions/definition_load.h"

namespace vantor {

// The registry argument is the program's registry; it is not read (the loader
// reaches the registry itself). Null for a name that does not fit a request
// or whose files are missing.
ObjectDefinition* definition_load_now(void* registry, const char* request_name, const char* registry_text,
                                      const float triangle_colour[4], const float line_colour[4]);
// Posts the load and returns; a name that does not fit, or no work queue,
// posts nothing.
void definition_load_queued(void* registry, const char* request_name, const char* registry_text,
                            const float triangle_colour[4], const float line_colour[4]);
// Names and prepares the loaded definition; a queued one is handed to the
// definition cache and the request freed.
void definition_load_complete(void* request);

}  // namespace vantor
