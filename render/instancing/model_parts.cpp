#include "render/instancing/model_parts.h"

#include <cstdio>

#include "core/hashes.h"
#include "render/instancing/part_instances.h"

namespace vantor {

namespace {
// Key texts of the parts of the first and of the second list: model name, part name.
constexpr const char kFirstListKeyFormat[] = "%s/%s";
constexpr const char kSecondListKeyFormat[] = "%s/%s#";

void key_list(const ObjectDefinition* model, std::vector<DefinitionPart>& parts, const char* format) {
  for (DefinitionPart& part : parts) {
    char text[600];
    std::snprintf(text, sizeof text, format, model->name.c_str(), part.name.c_str());
    part.name_hash = string_hash31(text);
    instance_group_get(part.name_hash);
  }
}
}  // namespace

void model_parts_register(ObjectDefinition* model, const void* kind_definition) {
  if (!model || !kind_definition) return;
  // The groups' buffers and the shared part entries come with instanced drawing.
  key_list(model, model->parts, kFirstListKeyFormat);
  key_list(model, model->tagged_parts, kSecondListKeyFormat);
}

}  // namespace vantor
