// Ribbon paths read from XML path files, each file once per run into the
// program-wide path table, and the ribbon textures by name, each name asked
// of the resource loader once per run.
#include <spdlog/spdlog.h>
#include <tinyxml.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>

#include "platform/system/exit_table.h"
#include "platform/system/file_layer.h"
#include "render/loader/resource_loader.h"
#include "render/resources/xml_text.h"
#include "render/ribbons/constants.h"
#include "render/ribbons/path_ribbon.h"

namespace vantor {
namespace rc = ribbon_constants;

namespace {

// Both tables are erased with their entries by the exit thunks.
constinit FirstUseObject<std::map<std::string, RibbonPath>> g_ribbon_path_table{"ribbon_path_table"};

std::map<std::string, RibbonPath>& ribbon_path_table() { return g_ribbon_path_table.get(); }

struct TextureCacheEntry {
  std::string text;
  Texture* resource = nullptr;
};

constinit FirstUseObject<std::map<std::string, TextureCacheEntry>> g_ribbon_texture_cache{"ribbon_texture_cache"};

std::map<std::string, TextureCacheEntry>& ribbon_texture_cache() { return g_ribbon_texture_cache.get(); }

float attribute_float(const TiXmlElement* e, const char* name) {
  const char* text = e->Attribute(name);
  return text != nullptr ? float(std::strtod(text, nullptr)) : 0.0f;
}

// Converted as the standard library's decimal conversion does (0 when
// nothing converts); a missing index, or one past any file's points, is -1,
// which names no point.
long attribute_index(const TiXmlElement* e, const char* name) {
  const char* text = e->Attribute(name);
  if (text == nullptr) return -1;
  errno = 0;
  const long v = std::strtol(text, nullptr, 10);
  return errno != 0 || v > long(INT32_MAX) ? -1 : v;
}

}  // namespace

bool ribbon_path_document_walk(const char* text, size_t size, std::vector<Vec4>* points, std::string* error) {
  points->clear();
  // TinyXML reads up to the first zero byte: parse exactly the file's bytes.
  std::string copy(text, size);
  if (copy.find('\0') != std::string::npos) {
    *error = "the text holds a zero byte";
    return false;
  }
  TiXmlDocument document;
  if (!xml_document_parse(&document, copy.c_str()) || document.Error()) {
    *error = document.Error() ? document.ErrorDesc() : "the elements nest too deeply";
    return false;
  }
  const TiXmlElement* list = document.FirstChildElement(rc::kPathListElement);
  if (list == nullptr) return true;
  std::vector<Vec4> all;
  std::vector<long> links;
  for (const TiXmlElement* path = list->FirstChildElement(rc::kPathElement); path != nullptr;
       path = path->NextSiblingElement(rc::kPathElement)) {
    const long base = long(all.size());
    for (const TiXmlElement* p = path->FirstChildElement(rc::kPointElement); p != nullptr;
         p = p->NextSiblingElement(rc::kPointElement))
      all.push_back(Vec4{attribute_float(p, rc::kAttrX), attribute_float(p, rc::kAttrY),
                         attribute_float(p, rc::kAttrZ), 0.0f});
    for (const TiXmlElement* l = path->FirstChildElement(rc::kLinkElement); l != nullptr;
         l = l->NextSiblingElement(rc::kLinkElement)) {
      const long from = attribute_index(l, rc::kAttrFrom);
      links.push_back(from < 0 ? -1 : base + from);
      if (links.size() > rc::kMaxPathPoints) {
        *error = "more than " + std::to_string(rc::kMaxPathPoints) + " links";
        return false;
      }
    }
  }
  for (long link : links) {
    if (link < 0 || size_t(link) >= all.size()) {
      *error = "a link names point " + std::to_string(link) + " of " + std::to_string(all.size());
      points->clear();
      return false;
    }
    points->push_back(all[size_t(link)]);
  }
  return true;
}

int32_t ribbon_load_path_file(PathRibbon* ribbon, const char* name) {
  RibbonPath& entry = ribbon_path_table()[std::string(name)];
  if (entry.loaded != 0) {
    if (entry.points.empty()) {
      ribbon->path = nullptr;
      return 0;
    }
    ribbon->path = &entry;
    ribbon->prepare(uint32_t(entry.points.size()));
    return 1;
  }
  entry.loaded = 1;
  const WholeFile whole = file_read_whole(name, rc::kPathFileLimit);
  if (whole.result == WholeFile::Result::kMissing) {
    spdlog::warn(rc::kPathMissingLog, name);
    ribbon->path = nullptr;
    return 0;
  }
  ribbon->path = &entry;
  std::vector<Vec4> points;
  std::string error = "the file could not be read";
  // A text that does not parse, or names points it does not have, leaves the
  // path empty rather than half built.
  if (whole.result == WholeFile::Result::kTooLarge) {
    spdlog::warn(rc::kPathTooLargeLog, name, whole.size, rc::kPathFileLimit);
  } else if (!whole.whole() || !ribbon_path_document_walk(whole.bytes.get(), whole.got, &points, &error)) {
    spdlog::warn(rc::kPathParseLog, name, error);
    points.clear();
  }
  for (const Vec4& p : points) ribbon_add_point(ribbon, &p, 1.0f);
  ribbon_finish_path(ribbon);
  ribbon->prepare(uint32_t(entry.points.size()));
  return 1;
}

void ribbon_path_table_clear() { ribbon_path_table().clear(); }
size_t ribbon_path_table_size() { return ribbon_path_table().size(); }

namespace {

Texture* texture_by_name(const char* name, const char* suffix) {
  TextureCacheEntry& entry = ribbon_texture_cache()[std::string(name)];
  if (entry.resource != nullptr) return entry.resource;
  ResourceLoader* loader = resource_loader_get();
  if (loader == nullptr) return nullptr;
  const std::string full = std::string(name) + suffix;
  entry.resource = resource_request(loader, full.c_str(), 0);
  return entry.resource;
}

// The second texture field of a kind B or C ribbon; null for the others.
Texture** bc_second_texture(PathRibbon* ribbon) {
  if (auto* b = dynamic_cast<PathRibbonB*>(ribbon)) return &b->second_texture;
  if (auto* c = dynamic_cast<PathRibbonC*>(ribbon)) return &c->second_texture;
  return nullptr;
}

}  // namespace

void ribbon_request_texture_1(PathRibbon* ribbon, const char* name) {
  ribbon->texture = texture_by_name(name, rc::kTextureSuffix1);
}
void ribbon_request_texture_2(PathRibbon* ribbon, const char* name) {
  ribbon->texture = texture_by_name(name, rc::kTextureSuffix2);
}
void ribbon_a_request_second_texture(PathRibbonA* ribbon, const char* name) {
  ribbon->second_texture = texture_by_name(name, rc::kSecondSuffixA);
}
void ribbon_bc_request_second_texture_1(PathRibbon* ribbon, const char* name) {
  if (Texture** field = bc_second_texture(ribbon)) *field = texture_by_name(name, rc::kSecondSuffix1);
}
void ribbon_bc_request_second_texture_2(PathRibbon* ribbon, const char* name) {
  if (Texture** field = bc_second_texture(ribbon)) *field = texture_by_name(name, rc::kSecondSuffix2);
}

void ribbon_texture_cache_clear() { ribbon_texture_cache().clear(); }
size_t ribbon_texture_cache_size() { return ribbon_texture_cache().size(); }

}  // namespace vantor
