/*
 * Carries a load request through to a filled registry entry. definition_load claims the entry
 * under the registry lock, so that one request does the work, then tries the binary form and, when
 * there is none, the XML document. DocumentReader gathers the document's elements into part
 * accumulators and copies them into the definition's arrays at the end, when the final counts are
 * known. Alpha values are collected on the way and stored in the entry last. Files are read and
 * parsed with the lock released; it is held just to touch the entry.
 */
#include "entities/definitions/definition_load.h"

#include <spdlog/spdlog.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "core/objects/hashes.h"
#include "entities/definitions/definition_binary.h"
#include "entities/definitions/part_accumulator.h"
#include "entities/world/kind_params.h"
#include "entities/world_services.h"
#include "platform/system/file_layer.h"
#include "render/resources/constants.h"
#include "render/resources/xml_text.h"

namespace vantor {

namespace dc = definition_constants;

namespace {

// False for a null text or one that does not fit with its terminating 0; `out` is then untouched.
// It must have room for kRequestNameSize characters.
bool copy_name(char* out, const char* text) {
  if (!text) return false;
  const size_t n = std::strlen(text);
  if (n >= dc::kRequestNameSize) return false;
  std::memcpy(out, text, n + 1);
  return true;
}

// A missing attribute reads as the empty text, which converts to 0.
const char* attribute(const TiXmlElement* e, const char* name) {
  const char* v = e->Attribute(name);
  return v ? v : "";
}
// The space-separated words of an attribute; none for an absent one.
std::vector<std::string> fragments(const char* text) {
  std::vector<std::string> out;
  std::string word;
  for (const char* c = text ? text : ""; ; ++c) {
    // The terminating 0 counts as a separator, so the last word is stored before the loop ends.
    // Empty words are dropped: two spaces in a row, or one at either end, add nothing. Tabs are
    // kept as part of a word.
    if (*c == ' ' || *c == '\0') {
      if (!word.empty()) out.push_back(word);
      word.clear();
      if (*c == '\0') break;
    } else {
      word.push_back(*c);
    }
  }
  return out;
}

// Text that is not a number gives 0 with no sign of failure, the same as a missing attribute.
float float_attribute(const TiXmlElement* e, const char* name) { return float(std::atof(attribute(e, name))); }
long int_attribute(const TiXmlElement* e, const char* name) { return std::atol(attribute(e, name)); }

// The binary form, looked for first. kFound: there is one, and `out` holds
// its definition, or null when it is refused (with a log line): a refused
// form ends the load, its part records as far as they were read are not kept
// (one may name points its part does not hold).
enum class BinaryForm : uint8_t { kNone, kFound };
BinaryForm definition_binary_load(const char* request_name, ObjectDefinition** out) {
  *out = nullptr;
  const std::string name = std::string(request_name) + dc::kBinarySuffix;
  const WholeFile file = file_read_whole(name.c_str(), dc::kBinaryFileLimit);
  // Only a missing file lets the caller go on to the document. One too large or read short goes on
  // to definition_read_binary, which refuses it and gives the reason for the log.
  if (file.result == WholeFile::Result::kMissing) return BinaryForm::kNone;
  auto* definition = new ObjectDefinition;
  std::string error;
  if (definition_read_binary(definition, file, &error)) {
    *out = definition;
    return BinaryForm::kFound;
  }
  spdlog::warn("object definition {}: its binary form is refused ({}); the definition is not loaded", name, error);
  // A refused definition may already hold arrays from the parts read before the refusal, so they
  // are freed before the definition itself.
  definition_free_arrays(definition);
  delete definition;
  return BinaryForm::kFound;
}

bool name_in_array(const DataArray& array, const std::string& name) {
  for (uint32_t i = 0; i < array.count; ++i) {
    const char* text = static_cast<const char* const*>(array.data)[i];
    if (text && name == text) return true;
  }
  return false;
}

// True when the kind record keeps a part of this name as its own.
bool kind_owns_part(const KindParamRecord* record, const std::string& name) {
  for (uint32_t i = 0; i < record->part_settings.count; ++i) {
    const char* text = static_cast<const PartSetting*>(record->part_settings.data)[i].name;
    if (text && name == text) return true;
  }
  for (uint32_t i = 0; i < record->part_groups.count; ++i) {
    const PartGroup& g = static_cast<const PartGroup*>(record->part_groups.data)[i];
    if (name_in_array(g.names, name) || name_in_array(g.more_names, name)) return true;
  }
  return false;
}

// The alpha carried from point to point across the line elements. `current` is the one in force
// after the last point, `reference` the one in force when the present element began, and
// kAlphaSentinel in either means none. `mixed` is set once and never cleared.
struct AlphaState {
  float current = dc::kAlphaSentinel;
  float reference = dc::kAlphaSentinel;
  uint8_t mixed = 0;
};

// Collects the elements of one document, then builds the parts from them. Elements go in through
// part_element, line elements and face elements alike, and build is called once after the last.
// The kind record may be null; the alpha must outlive the reader.
class DocumentReader {
 public:
  DocumentReader(const KindParamRecord* kind_record, DefinitionAlpha* alpha) : kind_(kind_record), alpha_(alpha) {}

  void part_element(const TiXmlElement* element, bool line_section) {
    const std::string text = attribute(element, dc::kFileAttribute);
    const bool tagged = text.find(dc::kSecondaryTag) != std::string::npos;
    const size_t dot = text.rfind(dc::kExtensionSeparator);
    const std::string name = dot == std::string::npos ? text : text.substr(0, dot);
    // An element keeps a part of its own when its file text carries the tag or the kind record
    // lists its name. Elements of the same own name are merged in one accumulator. All the others
    // share a single one, which takes the name of the first of them; without a kind record that is
    // every untagged element.
    bool own = tagged;
    if (kind_ && !own) own = kind_owns_part(kind_, name);
    PartAccumulator* acc = nullptr;
    if (own) {
      for (auto& a : accumulators_)
        if (a->name == name) { acc = a.get(); break; }
      if (!acc) acc = add(tagged, name);
    } else {
      if (!shared_) shared_ = add(tagged, name);
      acc = shared_;
    }
    // Links and faces number points from 0 within their own element, while the accumulator may
    // already hold points of earlier ones. With 8 points held and 4 added here, number 3 becomes
    // 11, and number 4 is refused.
    const size_t base = acc->point_positions.size();
    const char* point_name = line_section ? dc::kLinePointElement : dc::kFacePointElement;
    // Must come before the points are read, as alpha_rule compares each of them with the alpha the
    // previous line element ended on.
    if (line_section) state_.reference = state_.current;
    for (const TiXmlElement* p = element->FirstChildElement(point_name); p; p = p->NextSiblingElement(point_name)) {
      (void)p->Attribute(dc::kIdAttribute);
      const float position[3] = {float_attribute(p, dc::kXAttribute), float_attribute(p, dc::kYAttribute),
                                 float_attribute(p, dc::kZAttribute)};
      // A channel left out stays at 1, unlike a coordinate left out, which reads as 0.
      float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
      const char* channels[4] = {dc::kRedAttribute, dc::kGreenAttribute, dc::kBlueAttribute, dc::kAlphaAttribute};
      for (int i = 0; i < 4; ++i)
        if (const char* v = p->Attribute(channels[i])) colour[i] = float(std::atof(v));
      // Only points of line elements take part in the alpha values; the alpha of a face point goes
      // no further than its colour.
      if (line_section) alpha_rule(p->Attribute(dc::kAlphaAttribute) != nullptr, colour[3]);
      mesh_builder_add_vertex(acc, position, colour);
    }
    const size_t count = acc->point_positions.size() - base;
    // A number outside this element's points is skipped with its element.
    auto slot = [&](const TiXmlElement* e, const char* name, uint32_t* out) {
      // A missing attribute gives 0 and so names the element's first point. The negative case is
      // tested first, because a negative number cast to size_t would be huge.
      const long k = int_attribute(e, name);
      if (k < 0 || size_t(k) >= count) return false;
      *out = uint32_t(base + size_t(k));
      return true;
    };
    if (line_section) {
      for (const TiXmlElement* l = element->FirstChildElement(dc::kLinkElement); l;
           l = l->NextSiblingElement(dc::kLinkElement)) {
        // These are set only when their slot call succeeds. The && chain makes sure that they are
        // read only after every call has.
        uint32_t a, b;
        if (slot(l, dc::kFirstAttribute, &a) && slot(l, dc::kSecondAttribute, &b))
          mesh_builder_add_line(acc, a, b, a, b);
        else
          ++skipped_;
      }
    } else {
      for (const TiXmlElement* f = element->FirstChildElement(dc::kFaceElement); f;
           f = f->NextSiblingElement(dc::kFaceElement)) {
        uint32_t a, b, c;
        if (slot(f, dc::kFirstAttribute, &a) && slot(f, dc::kSecondAttribute, &b) && slot(f, dc::kThirdAttribute, &c))
          mesh_builder_add_triangle(acc, a, b, c, a, b, c);
        else
          ++skipped_;
      }
    }
  }

  // Links and faces skipped for naming no point of their element.
  size_t skipped() const { return skipped_; }

  // Adds one part for each accumulator, in the order they were made, tagged ones to a list of
  // their own. The arrays are allocated here and belong to the definition; a count of 0 allocates
  // none. It also finishes the alpha values, even when there are no parts.
  void build(ObjectDefinition* definition, const float line_colour[4], const float triangle_colour[4]) {
    for (const auto& acc : accumulators_) {
      std::vector<DefinitionPart>& list = acc->tagged ? definition->tagged_parts : definition->parts;
      list.emplace_back();
      DefinitionPart& part = list.back();
      part.name = acc->name;
      part.position_count = uint32_t(acc->position_list.size());
      if (part.position_count) {
        part.positions = new float[part.position_count][3];
        for (uint32_t i = 0; i < part.position_count; ++i)
          for (int k = 0; k < 3; ++k) part.positions[i][k] = acc->position_list[i].v[k];
      }
      part.colour_count = uint32_t(acc->colour_list.size());
      if (part.colour_count) {
        part.colours = new float[part.colour_count][4];
        // An entry of colour_list has its colour in v[3] to v[6], behind three floats that are not
        // used here.
        for (uint32_t i = 0; i < part.colour_count; ++i)
          for (int k = 0; k < 4; ++k) part.colours[i][k] = acc->colour_list[i].v[3 + k];
      }
      part.line_count = uint32_t(acc->line_list.size());
      if (part.line_count) {
        part.lines = new DefinitionLine[part.line_count];
        for (uint32_t i = 0; i < part.line_count; ++i) {
          DefinitionLine& l = part.lines[i];
          // A line record holds both position indices first, then both colour indices.
          const auto& r = acc->line_list[i];
          l.position_a = r[0];
          l.position_b = r[1];
          l.colour_index_a = r[2];
          l.colour_index_b = r[3];
          for (int k = 0; k < 4; ++k) l.colour[k] = line_colour[k];
          l.line_value = kDefinitionLineValue;
        }
      }
      part.triangle_count = uint32_t(acc->face_list.size());
      if (part.triangle_count) {
        part.triangles = new DefinitionTriangle[part.triangle_count];
        for (uint32_t i = 0; i < part.triangle_count; ++i) {
          DefinitionTriangle& t = part.triangles[i];
          // A face record holds three position indices, then three colour indices. The first three
          // also pick the corners for the normal below.
          const auto& r = acc->face_list[i];
          t.position_a = r[0];
          t.position_b = r[1];
          t.position_c = r[2];
          t.colour_index_a = r[3];
          t.colour_index_b = r[4];
          t.colour_index_c = r[5];
          for (int k = 0; k < 4; ++k) t.colour[k] = triangle_colour[k];
          triangle_normal(&t, acc->position_list[r[0]].v, acc->position_list[r[1]].v, acc->position_list[r[2]].v);
        }
      }
    }
    // NaN alphas (never equal to one already there) sort last, so the order stays strict.
    std::sort(alpha_->alpha_values.begin(), alpha_->alpha_values.end(), [](float a, float b) {
      if (std::isnan(a)) return false;
      return std::isnan(b) || a < b;
    });
    // The largest alpha stands only when the line elements agree. It becomes 0 when a later
    // element had a different alpha, or when none is in force at the end, as in a document with no
    // line points. The list of values is kept either way.
    if (state_.mixed || state_.current == dc::kAlphaSentinel) alpha_->max_alpha = 0.0f;
  }

 private:
  PartAccumulator* add(bool tagged, const std::string& name) {
    accumulators_.push_back(std::make_unique<PartAccumulator>());
    accumulators_.back()->tagged = tagged ? 1 : 0;
    accumulators_.back()->name = name;
    return accumulators_.back().get();
  }

  // While no alpha was in force at the element's start, each given value is recorded and becomes
  // the current one. Otherwise the value is only compared, and the reference stays in force.
  // Example: a first element with 0.5 and 0.8 records both and ends on 0.8; a point with 0.5 in
  // the second is not recorded but sets `mixed`, so build makes max_alpha 0. A point without alpha
  // puts the reference back in force.
  void alpha_rule(bool present, float v) {
    if (!present) {
      state_.current = state_.reference;
      return;
    }
    if (state_.reference == dc::kAlphaSentinel) {
      alpha_->max_alpha = std::max(alpha_->max_alpha, v);
      // The list is searched first so that equal values are stored once.
      auto& values = alpha_->alpha_values;
      if (std::find(values.begin(), values.end(), v) == values.end()) values.push_back(v);
      state_.current = v;
    } else {
      if (v != state_.reference) state_.mixed = 1;
      state_.current = state_.reference;
    }
  }

  const KindParamRecord* kind_;
  DefinitionAlpha* alpha_;
  AlphaState state_;
  // Each accumulator is allocated by itself, so `shared_` and the pointers that add returns stay
  // good while this vector grows.
  std::vector<std::unique_ptr<PartAccumulator>> accumulators_;
  PartAccumulator* shared_ = nullptr;
  size_t skipped_ = 0;
};

}  // namespace

// Fills a request for definition_load, which sets the kind record and the registry entry itself.
// If either name is null or too long, both are left empty and the answer is false. The triangle
// colour comes before the line colour here, the reverse of definition_read_document.
bool definition_request_init(DefinitionLoadRequest* r, uint8_t queued, const char* request_name,
                             const char* registry_text, const float triangle_colour[4], const float line_colour[4]) {
  r->queued = queued;
  r->request_name[0] = r->registry_text[0] = '\0';
  for (int i = 0; i < 4; ++i) {
    r->triangle_colour[i] = triangle_colour[i];
    r->line_colour[i] = line_colour[i];
  }
  r->kind_record = nullptr;
  r->registry_entry = nullptr;
  if (!copy_name(r->request_name, request_name) || !copy_name(r->registry_text, registry_text)) {
    r->request_name[0] = r->registry_text[0] = '\0';
    return false;
  }
  return true;
}

// The normal is (c - a) x (b - a), so the order of the corners decides its side: a = (0,0,0), b =
// (1,0,0), c = (0,1,0) gives (0,0,-1). Swapping two corners turns it round.
void triangle_normal(DefinitionTriangle* t, const float a[3], const float b[3], const float c[3]) {
  float e1[3], e2[3];
  for (int i = 0; i < 3; ++i) {
    e1[i] = b[i] - a[i];
    e2[i] = c[i] - a[i];
  }
  // Each fma rounds one product and not the other, so exchanging the two products can change the
  // last bits of the result.
  const float n[3] = {std::fma(e2[1], e1[2], -(e2[2] * e1[1])), std::fma(e2[2], e1[0], -(e2[0] * e1[2])),
                      std::fma(e2[0], e1[1], -(e2[1] * e1[0]))};
  t->normal[0] = n[0];
  t->normal[1] = n[1];
  t->normal[2] = n[2];
  t->normal[3] = 0.0f;
  const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // The length is twice the triangle's area. For a triangle with almost none, the unscaled product
  // is kept, which avoids dividing by a length at or near 0.
  if (len > dc::kNormalThreshold) {
    const float inv = 1.0f / len;
    for (int i = 0; i < 3; ++i) t->normal[i] = n[i] * inv;
  }
}

// Answers the empty text when all went well, else the reason for the log. A reason does not always
// mean an empty definition: skipped links or faces are reported too, and the rest of the parts are
// still built.
std::string definition_read_document(ObjectDefinition* definition, DefinitionAlpha* alpha, const char* text,
                                     const char* document_name, const KindParamRecord* kind_record,
                                     const float line_colour[4], const float triangle_colour[4]) {
  TiXmlDocument document(document_name ? document_name : "");
  std::string refused;
  if (!xml_document_parse(&document, text)) {
    refused = std::string(dc::kRefusedTooDeep) + std::to_string(resource_constants::kXmlDepthLimit) +
              dc::kRefusedTooDeepEnd;
  } else if (document.Error()) {
    refused = std::string(dc::kRefusedNoParse) + document.ErrorDesc() + " (line " +
              std::to_string(document.ErrorRow()) + ", column " + std::to_string(document.ErrorCol()) + ")";
  }
  DocumentReader reader(kind_record, alpha);
  // A document that does not parse gives no parts.
  const TiXmlElement* root = refused.empty() ? document.FirstChildElement(dc::kRootElement) : nullptr;
  if (root) {
    // All line elements are read before any face element, whatever their order in the document.
    // This fixes the order of the parts, and lets a line element name the shared part when there
    // is one to do so.
    for (const TiXmlElement* e = root->FirstChildElement(dc::kLinePartElement); e;
         e = e->NextSiblingElement(dc::kLinePartElement))
      reader.part_element(e, true);
    for (const TiXmlElement* e = root->FirstChildElement(dc::kFacePartElement); e;
         e = e->NextSiblingElement(dc::kFacePartElement))
      reader.part_element(e, false);
    for (const TiXmlElement* e = root->FirstChildElement(dc::kSectionElement); e;
         e = e->NextSiblingElement(dc::kSectionElement))
      definition->sections.push_back(DefinitionSection{fragments(e->Attribute(dc::kHideAttribute)),
                                                       fragments(e->Attribute(dc::kLaunchAttribute))});
  } else if (refused.empty()) {
    refused = dc::kRefusedNoRoot;
  }
  // Elements are read only when nothing was refused before, so this replaces no earlier reason.
  if (reader.skipped() > 0)
    refused = std::to_string(reader.skipped()) + dc::kRefusedSkipped;
  reader.build(definition, line_colour, triangle_colour);
  return refused;
}

// The argument is a DefinitionLoadRequest, which must stay alive until this returns. Returning
// does not mean that a definition is there: another request may still be loading it, or there may
// be no file.
void definition_load(void* argument) {
  auto* request = static_cast<DefinitionLoadRequest*>(argument);
  DefinitionRegistryEntry* entry;
  {
    std::lock_guard<std::mutex> guard(definition_registry_lock());
    entry = definition_registry_find(string_hash31(request->registry_text));
    request->registry_entry = entry;
    // Test and mark happen under one hold of the lock, so two requests for the same text cannot
    // both go on. The mark is not taken back here, so a load that fails is not tried again by a
    // later request.
    if (entry->definition || entry->load_attempted) return;
    entry->load_attempted = 1;
  }
  const char* slash = std::strrchr(request->request_name, dc::kPathSeparator);
  // The kind record is looked up by the last piece of the path, or by the whole name when it has
  // no separator.
  const char* base_name = slash ? slash + 1 : request->request_name;
  DataHandle handle;
  world_services().data_handle_find(&handle, base_name);
  // Another record of the same name (an effect definition) is not the kind's.
  request->kind_record =
      static_cast<const KindParamRecord*>(data_handle_resolve_typed(handle, dc::kKindRecordType));

  // A binary form, good or refused, ends the load: the document is not read.
  ObjectDefinition* binary = nullptr;
  if (definition_binary_load(request->request_name, &binary) == BinaryForm::kFound) {
    // Null here means a refused form: the entry keeps its null definition and its mark.
    if (binary) {
      std::lock_guard<std::mutex> guard(definition_registry_lock());
      entry->definition = binary;
    }
    return;
  }
  const std::string document_name = std::string(request->request_name) + dc::kDocumentSuffix;
  const WholeFile file = file_read_whole(document_name.c_str(), dc::kDocumentFileLimit);
  // With neither form there, the entry is left without a definition and nothing is logged.
  if (file.result == WholeFile::Result::kMissing) return;
  auto* definition = new ObjectDefinition;
  {
    std::lock_guard<std::mutex> guard(definition_registry_lock());
    // From here on the entry has a definition whatever the document turns out to be; one that is
    // too large or does not parse leaves it without parts.
    entry->definition = definition;
  }
  if (file.result == WholeFile::Result::kTooLarge)
    spdlog::warn("object definition {}: {}", document_name,
                 fmt::format(dc::kRefusedTooLarge, file.size, dc::kDocumentFileLimit));
  // A short read is parsed as far as it goes, as the text ends at the 0 after it.
  if (file.result != WholeFile::Result::kRead) return;
  // Collected in a local first, so the lock need not be held during the parse; the largest value
  // and the list then enter the entry under one hold.
  DefinitionAlpha alpha;
  const std::string refused = definition_read_document(definition, &alpha, file.bytes.get(), request->request_name,
                                                       request->kind_record, request->line_colour,
                                                       request->triangle_colour);
  if (!refused.empty()) spdlog::warn("object definition {}: {}", document_name, refused);
  std::lock_guard<std::mutex> guard(definition_registry_lock());
  entry->max_alpha = alpha.max_alpha;
  entry->alpha_values = std::move(alpha.alpha_values);
}

}  // namespace vantor
