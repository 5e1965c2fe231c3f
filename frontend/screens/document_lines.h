// The scrolling document's lines: an XML file of the title's data flattened
// into text, image and spacer lines in file order. Kinds: 0, 1 and 2 texts;
// 3 the spacer after kinds 0 and 1; 4 the spacer after kinds 2 and 5; 5 an
// image name; 6 a group's text. A group's children are walked only when
// its condition holds.
#pragma once

#include <cstdint>
#include <vector>

class TiXmlElement;

namespace vantor {

struct DocumentLine {
  uint32_t kind = 0;
  const char* text = "";  // inside the kept document, or the empty text
};

extern std::vector<DocumentLine> document_lines;

// The walk's state, held by whoever loads.
struct DocumentWalker {
  uint32_t current_kind = 0;
};

// Reads the document file through the search roots into document_lines
// (emptied first). A missing or unreadable file leaves no lines and logs
// once. False when there was no file to read.
bool document_load(DocumentWalker* owner);
// The same over text already in memory; the parsed text is kept for the
// lines until the next load.
void document_load_text(DocumentWalker* owner, const char* text);
void document_walk(DocumentWalker* owner, const TiXmlElement* element);
const TiXmlElement* document_first_child(DocumentWalker* owner, const TiXmlElement* element);
const TiXmlElement* document_next_sibling(DocumentWalker* owner, const TiXmlElement* element);
bool document_descend_gate(const TiXmlElement* element);

}  // namespace vantor
