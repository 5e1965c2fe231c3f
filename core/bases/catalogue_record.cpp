#include "core/bases/catalogue_record.h"

#include <algorithm>
#include <cstring>

namespace vantor {

void catalogue_record_copy_construct(CatalogueRecord* out, const CatalogueRecord& source) {
  out->position = source.position;
  out->table = source.table;
  out->item = source.item;
  std::memcpy(out->name, source.name, sizeof out->name);
  out->name_length = source.name_length;
  out->text = source.text;
  out->own_record = source.own_record;
  out->score = source.score;
  out->age_seconds = source.age_seconds;
  std::memset(out->data, 0, sizeof out->data);
  if (source.data_length <= kCatalogueRecordDataSize) std::memcpy(out->data, source.data, source.data_length);
  out->data_length = source.data_length <= kCatalogueRecordDataSize ? source.data_length : 0;
}

std::string catalogue_record_name(const CatalogueRecord& record) {
  const int32_t n = std::clamp<int32_t>(record.name_length, 0, int32_t(sizeof record.name));
  std::string name(reinterpret_cast<const char*>(record.name), size_t(n));
  if (const size_t end = name.find('\0'); end != std::string::npos) name.resize(end);
  return name.empty() ? record.text : name;
}

}  // namespace vantor
