/*
 * Keeps the fonts registered by name and the stack of names that picks the current one.
 * font_register puts a font, or null, under its name's hash; a push or pop changes the names and
 * then reads the new top's entry into current_value, which the texture and layout calls use
 * without a lookup. The stack owns its fonts and deletes them when they are replaced or when it is
 * destroyed, while the pushed strings stay the callers' and must live as long as they are on the
 * stack.
 */
#include "core/text/font_stack.h"

#include <cstring>
#include <new>

#include "core/objects/hashes.h"
#include "core/text/text_constants.h"
#include "platform/bytes/byte_order.h"
#include "platform/system/service_registry.h"

namespace vantor {

namespace {

FontMaker g_font_maker = nullptr;

bool equal_ignoring_case(const char* a, const char* b) {
  for (; *a != 0 && *b != 0; ++a, ++b) {
    const char ca = *a >= 'A' && *a <= 'Z' ? char(*a + 32) : *a;
    const char cb = *b >= 'A' && *b <= 'Z' ? char(*b + 32) : *b;
    if (ca != cb) return false;
  }
  return *a == *b;
}

// The names are the callers' constants: the hash taken at the push still
// holds, and saves hashing again at every pop.
uint32_t top_hash(const NameStack* stack) {
  // hashes counts only while it runs parallel to names; when the sizes differ, the name is hashed
  // again.
  if (stack->hashes.size() == stack->names.size()) return stack->hashes.back();
  return string_hash31(stack->names.back());
}

// current = the top element; its cached value from the table (a name never
// registered gets a null entry).
void take_top(NameStack* stack) {
  if (stack->names.empty()) {
    stack->current = nullptr;
    stack->current_value = nullptr;
    return;
  }
  // Points into the vector's own storage, which a push may move, so current is taken anew after
  // each change of names.
  stack->current = &stack->names.back();
  stack->current_value = stack->table[top_hash(stack)];
}

}  // namespace

void glyph_item_init(Glyph* item) { *item = Glyph{}; }

Font::Font(const FontDefinition& definition) { font_construct(this, &definition); }
Font::~Font() { font_destroy(this); }

void font_construct(Font* font, const FontDefinition* definition) { font->name = definition->name; }

void font_destroy(Font* font) {
  font->name.clear();
  font->name.shrink_to_fit();
}

void named_base_delete(Font* font, uint32_t flags) {
  if (font == nullptr) return;
  if (flags & 1u)
    delete font;
  else
    font->~Font();
}

void* font_texture(const Font* font) { return font->texture; }

NameStack::~NameStack() { name_stack_destroy(this); }

NameStack* name_stack_construct(void* memory) { return new (memory) NameStack(); }

void name_stack_push(NameStack* stack, const char* const* name) {
  name_stack_push_hashed(stack, name, string_hash31(*name));
}

void name_stack_push_hashed(NameStack* stack, const char* const* name, uint32_t hash) {
  const char* value = *name;  // may point into names itself
  // Hashes out of step with names are dropped whole. With one name and no hash, this push makes
  // two names against none, so the test below stores no hash and top_hash computes it. The two run
  // parallel again once a push starts from an empty stack.
  if (stack->hashes.size() != stack->names.size()) stack->hashes.clear();
  stack->names.push_back(value);
  if (stack->hashes.size() + 1 == stack->names.size()) stack->hashes.push_back(hash);
  take_top(stack);
}

void name_stack_pop(NameStack* stack) {
  if (!stack->names.empty()) {
    stack->names.pop_back();
    if (stack->hashes.size() == stack->names.size() + 1) stack->hashes.pop_back();
  }
  take_top(stack);
}

void name_stack_refresh(NameStack* stack) {
  if (stack->current == nullptr || stack->names.empty()) return;
  stack->current_value = stack->table[top_hash(stack)];
}

void name_stack_destroy(NameStack* stack) {
  std::vector<const char*>().swap(stack->names);
  std::vector<uint32_t>().swap(stack->hashes);
  stack->current = nullptr;
  stack->current_value = nullptr;
  std::map<uint32_t, Font*> table;
  // Emptied before the deletes, so the stack no longer leads to a font while it is being
  // destroyed.
  table.swap(stack->table);
  for (auto& [hash, font] : table) delete font;
}

void font_maker_set(FontMaker maker) { g_font_maker = maker; }

Font* font_register(NameStack* stack, const FontDefinition* definition) {
  const uint32_t hash = string_hash31(definition->name.c_str());
  char extension[kFontExtensionRoom];
  Font* font = nullptr;
  if (path_copy_extension(extension, sizeof extension, definition->path.c_str()) &&
      equal_ignoring_case(extension, kFontFileExtension) && g_font_maker)
    font = g_font_maker(definition->path.c_str(), *definition);
  // The entry exists from here on even when no font was made, and a null one also replaces a font
  // registered earlier under the name. A current name whose entry was null gets its new font
  // through name_stack_refresh or when it next becomes the top.
  Font*& entry = stack->table[hash];
  Font* replaced = entry;
  entry = font;
  if (replaced != nullptr && replaced != font) {
    // Nothing may keep naming the font once it is gone.
    if (stack->current_value == replaced) stack->current_value = font;
    delete replaced;
  }
  if (font != nullptr) {
    std::vector<Glyph*> out;
    font->layout(&out, kFontWarmUpText, 0, -1);
  }
  return font;
}

void font_stack_get(NameStack** out) {
  *out = service_registry && ui_service_slot_a < service_registry->slots.size()
             ? static_cast<NameStack*>(service_registry->slots[ui_service_slot_a])
             : nullptr;
}

void font_stack_hook() {}

void* font_stack_current_texture(const NameStack* stack) {
  if (stack == nullptr || stack->current_value == nullptr) return nullptr;
  return font_texture(stack->current_value);
}

void font_stack_current_layout(const NameStack* stack, std::vector<Glyph*>* out, const char* text, uint8_t markup,
                               int32_t length) {
  if (stack == nullptr || stack->current_value == nullptr) return;
  stack->current_value->layout(out, text, markup, length);
}

}  // namespace vantor
