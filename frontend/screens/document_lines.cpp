/*
 * Flattens an XML document into document_lines, a list of kind and text pairs in file order.
 * document_load reads the file and hands its text to document_load_text, which parses it and walks
 * the tree depth first from the root's first matching child. DocumentWalker::current_kind carries
 * the kind of the element last found from the searches to the walk. The lines borrow their text
 * from g_document, so the list is emptied before the document is replaced.
 */
#include "frontend/screens/document_lines.h"

#include <tinyxml.h>

#include <cstring>
#include <memory>
#include <string>

#include <spdlog/spdlog.h>

#include "frontend/constants.h"
#include "platform/system/file_layer.h"
#include "render/resources/xml_text.h"

namespace vantor {

namespace fc = frontend_constants;

std::vector<DocumentLine> document_lines;

namespace {

constexpr const char* kEmptyText = "";

// The lines point into it; replaced only after the lines are emptied.
std::unique_ptr<TiXmlDocument> g_document;

void append(uint32_t kind, const char* text) { document_lines.push_back({kind, text}); }

// Of the first (or next sibling) elements of each line name, the one that
// starts earliest in the file (row, then column).
template <class Find>
const TiXmlElement* earliest(DocumentWalker* owner, Find find) {
  const TiXmlElement* best = nullptr;
  uint32_t kind = 0;
  for (size_t i = 0; i < std::size(fc::kDocumentLineNames); ++i) {
    // TinyXML is asked for one name at a time, so the candidates are compared by position to get
    // back file order: row 4 column 2 beats row 4 column 9, and row 3 beats both.
    const TiXmlElement* e = find(fc::kDocumentLineNames[i]);
    if (e == nullptr) continue;
    if (best == nullptr || e->Row() < best->Row() || (e->Row() == best->Row() && e->Column() < best->Column())) {
      best = e;
      kind = fc::kDocumentLineKinds[i];
    }
  }
  // A search that finds nothing leaves the kind as it was.
  if (best != nullptr) owner->current_kind = kind;
  return best;
}

}  // namespace

bool document_descend_gate(const TiXmlElement* element) {
  // Elements of the other names always pass; for this one a missing attribute counts as a
  // condition not met.
  if (std::strcmp(element->Value(), fc::kDocumentLineNames[4]) != 0) return true;
  const char* condition = element->Attribute(fc::kDocumentCondition);
  return condition != nullptr && std::strcmp(condition, fc::kDocumentConditionText) == 0;
}

const TiXmlElement* document_first_child(DocumentWalker* owner, const TiXmlElement* element) {
  if (!document_descend_gate(element)) return nullptr;
  return earliest(owner, [element](const char* name) { return element->FirstChildElement(name); });
}

const TiXmlElement* document_next_sibling(DocumentWalker* owner, const TiXmlElement* element) {
  return earliest(owner, [element](const char* name) { return element->NextSiblingElement(name); });
}

void document_walk(DocumentWalker* owner, const TiXmlElement* element) {
  const TiXmlElement* e = element;
  while (e != nullptr) {
    // Must already hold this element's kind on entry. It is copied here because the search for
    // children overwrites current_kind.
    const uint32_t kind = owner->current_kind;
    if (const char* a = e->Attribute(fc::kDocumentFirstText)) append(kind, a);
    if (const char* b = e->Attribute(fc::kDocumentSecondText)) append(kind, b);
    if (kind == 0 || kind == 1)
      append(3, kEmptyText);
    else if (kind != 6)
      append(4, kEmptyText);
    // The walk's depth is bounded by the nesting the parse accepts.
    if (const TiXmlElement* c = document_first_child(owner, e)) document_walk(owner, c);
    const TiXmlElement* n = document_next_sibling(owner, e);
    if (n == nullptr) return;
    // Kinds 0 and 1 get a spacer before them too when they follow a sibling: a kind 2 then a kind
    // 0, each with one text and no children, give 2, 4, 3, 0, 3.
    if (owner->current_kind == 0 || owner->current_kind == 1) append(3, kEmptyText);
    e = n;
  }
}

void document_load_text(DocumentWalker* owner, const char* text) {
  // A second load shows the document once, not twice.
  document_lines.clear();
  g_document = std::make_unique<TiXmlDocument>(fc::kDocumentFile);
  if (!xml_document_parse(g_document.get(), text) || g_document->Error()) return;
  // The root holds the lines and is none itself.
  const TiXmlElement* root = g_document->FirstChildElement(fc::kDocumentRoot);
  if (root == nullptr) return;
  if (const TiXmlElement* first = document_first_child(owner, root)) document_walk(owner, first);
}

bool document_load(DocumentWalker* owner) {
  document_lines.clear();
  const WholeFile whole = file_read_whole(fc::kDocumentFile, fc::kDocumentFileLimit);
  if (whole.result == WholeFile::Result::kTooLarge)
    spdlog::warn(fc::kDocumentTooLargeLog, fc::kDocumentFile, whole.size, fc::kDocumentFileLimit);
  if (!whole.whole()) {
    g_document.reset();
    spdlog::warn(fc::kDocumentMissingLog, fc::kDocumentFile);
    return false;
  }
  // The result is true even when the parse fails; the list is then empty.
  document_load_text(owner, whole.bytes.get());
  return true;
}

}  // namespace vantor
