/*
 * Runs definition loads at once or through the work queue, in both cases as definition_load
 * followed by definition_load_complete on one request. The immediate path keeps its request on the
 * stack; the queued path allocates one, which the completion frees. The registry entry noted in
 * the request carries the result from the first step to the second.
 */
#include "entities/definitions/definition_requests.h"

#include <new>

#include "entities/definitions/definition_cache.h"
#include "platform/threads/work_queue.h"
#include "render/instancing/model_parts.h"

namespace vantor {

ObjectDefinition* definition_load_now(void*, const char* request_name, const char* registry_text,
                                      const float triangle_colour[4], const float line_colour[4]) {
  const float tri[4] = {triangle_colour[0], triangle_colour[1], triangle_colour[2], triangle_colour[3]};
  const float line[4] = {line_colour[0], line_colour[1], line_colour[2], line_colour[3]};
  DefinitionLoadRequest request;
  if (!definition_request_init(&request, 0, request_name, registry_text, tri, line)) return nullptr;
  definition_load(&request);
  // With queued at 0 the completion names and registers the definition but neither caches it nor
  // deletes this stack request.
  definition_load_complete(&request);
  if (!request.registry_entry) return nullptr;
  std::lock_guard<std::mutex> guard(definition_registry_lock());
  return request.registry_entry->definition;
}

void definition_load_queued(void*, const char* request_name, const char* registry_text,
                            const float triangle_colour[4], const float line_colour[4]) {
  auto* request = new (std::nothrow) DefinitionLoadRequest;
  if (!request) return;
  if (!definition_request_init(request, 1, request_name, registry_text, triangle_colour, line_colour) ||
      !work_queue_holder) {
    delete request;
    return;
  }
  WorkItem item;
  work_item_set(item, definition_load, definition_load_complete, request, 0);
  // Once posted, the request belongs to the completion; only a refused post leaves it to be freed
  // here.
  if (!work_queue_post(work_queue_holder, &item)) delete request;
}

void definition_load_complete(void* argument) {
  auto* request = static_cast<DefinitionLoadRequest*>(argument);
  ObjectDefinition* definition = nullptr;
  if (request->registry_entry) {
    std::lock_guard<std::mutex> guard(definition_registry_lock());
    definition = request->registry_entry->definition;
  }
  if (definition) {
    definition->name = request->request_name;
    instanced_part_register(definition, request->kind_record);
  }
  if (!request->queued) return;
  // An entry without a definition still gets here, so the cache is then handed null under that
  // name.
  if (request->registry_entry) definition_cache_set(definition_cache_service(), definition, request->request_name);
  delete request;
}

}  // namespace vantor
