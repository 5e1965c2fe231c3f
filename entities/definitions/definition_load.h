// Loading one object definition: the load request that both ways of loading
// carry, the loader that reads the file into a new ObjectDefinition, and the
// reader of the XML document form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/bases/object_definition.h"
#include "entities/definitions/constants.h"
#include "entities/definitions/definition_registry.h"

namespace vantor {

struct KindParamRecord;

struct DefinitionLoadRequest {
  uint8_t queued = 0;
  char request_name[definition_constants::kRequestNameSize] = {};
  char registry_text[definition_constants::kRequestNameSize] = {};
  float triangle_colour[4] = {};
  float line_colour[4] = {};
  const KindParamRecord* kind_record = nullptr;     // set by definition_load
  DefinitionRegistryEntry* registry_entry = nullptr;  // set by definition_load
};

// Fills a request. False, leaving the texts empty, when either name is null or
// does not fit.
bool definition_request_init(DefinitionLoadRequest* request, uint8_t queued, const char* request_name,
                             const char* registry_text, const float triangle_colour[4], const float line_colour[4]);

// The work function of one load (the argument is the request): registers the
// key, and unless it was loaded or tried before, builds the definition from
// its file.
void definition_load(void* request);

// What the document reader gathers besides the parts.
struct DefinitionAlpha {
  float max_alpha = 0.0f;
  std::vector<float> alpha_values;
};

// Builds the parts of a definition from a document's text (terminated). A
// text that does not parse, nests too deep or has no root gives no parts.
// Links and faces naming no point of their own element are skipped. The
// result says what was refused (empty when nothing was).
std::string definition_read_document(ObjectDefinition* definition, DefinitionAlpha* alpha, const char* text,
                                     const char* document_name, const KindParamRecord* kind_record,
                                     const float line_colour[4], const float triangle_colour[4]);

// n = (c - a) x (b - a), made unit length when longer than the threshold.
void triangle_normal(DefinitionTriangle* triangle, const float a[3], const float b[3], const float c[3]);

}  // namespace vantor
