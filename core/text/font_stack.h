// Bitmap fonts by name: the font base class, the glyph records its layout
// operation produces, and the one name stack that is both the font registry
// (name hash -> font) and the stack of current fonts that text elements push
// around every measurement or drawing.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vantor {

// One run of a laid-out text: a character of a bitmap font, or an inline
// image or a colour change of the text's markup.
struct Glyph {
  float width;
  float height;
  float offset_x;
  float offset_y;  // the rise: baseline minus the descriptor's y offset
  float advance;
  float tex_left, tex_top, tex_right, tex_bottom;
  uint32_t code;   // the character; 0xFFFFFFFF for an image run
  uint32_t flags;  // kGlyphSpaceFlags, kGlyphNewlineFlags, kGlyphTabFlags or 0
  void* texture;   // null: the current font's page texture; an image run's image
  uint32_t colour_value;  // a colour run's colour
};

// All fields zero (the text run's constructor).
void glyph_item_init(Glyph* item);

// What the font loader hands to font_register.
struct FontDefinition {
  std::string name;
  uint32_t word = 0;
  std::string path;  // the descriptor file
};

// The base of the bitmap font: its name and its page texture.
class Font {
 public:
  // Copies the definition's name.
  explicit Font(const FontDefinition& definition);
  // The name becomes empty and its buffer is released.
  virtual ~Font();
  // Appends one glyph per character of text (length -1: the whole text); the
  // glyphs stay the font's.
  virtual void layout(std::vector<Glyph*>* out, const char* text, uint8_t markup, int32_t length) = 0;
  virtual const std::string* named_base_name() const { return &name; }

  std::string name;
  void* texture = nullptr;  // set by the derived font
};

// What the constructor and the destructor do: copy the definition's name;
// empty the name and release its buffer.
void font_construct(Font* font, const FontDefinition* definition);
void font_destroy(Font* font);
// The deleting form: destroys the font, and frees it when bit 0 of flags is
// set.
void named_base_delete(Font* font, uint32_t flags);
void* font_texture(const Font* font);

struct NameStack {
  std::map<uint32_t, Font*> table;  // string_hash31 of a name -> font or null
  std::vector<const char*> names;   // the top at the end
  std::vector<uint32_t> hashes;     // string_hash31 of each name, taken at its push
  const char** current = nullptr;   // the top element, or null
  Font* current_value = nullptr;    // table entry of the current name

  NameStack() = default;
  NameStack(const NameStack&) = delete;
  NameStack& operator=(const NameStack&) = delete;
  ~NameStack();
};

// The registry slots of the stack and of the text context's holder.
extern uint32_t ui_service_slot_a;  // handed out by service_slot_id_init
extern uint32_t ui_service_slot_b;  // handed out by service_slot_id_init

// Constructs an empty stack in memory of the caller's.
NameStack* name_stack_construct(void* memory);
// Pushes *name; it becomes current with its table value (an unknown name gets
// a null entry).
void name_stack_push(NameStack* stack, const char* const* name);
// The same with the name's string_hash31 known already.
void name_stack_push_hashed(NameStack* stack, const char* const* name, uint32_t hash);
// Removes the top; the next one becomes current with its table value.
void name_stack_pop(NameStack* stack);
// Reads the current name's table value again; nothing without a current name.
void name_stack_refresh(NameStack* stack);
// Frees the names and the table and destroys every registered font; the
// stack stays usable (empty).
void name_stack_destroy(NameStack* stack);

// Makes a bitmap font from a descriptor path; null when it cannot.
using FontMaker = Font* (*)(const char* path, const FontDefinition& definition);
// The maker of the bitmap font class (null: only null fonts register).
void font_maker_set(FontMaker maker);

// Registers the definition's font under its name's hash: a bitmap font when
// its path has the font-file extension, else null. The stack owns its fonts:
// one it replaces is destroyed. Returns the registered font (null when none
// was made).
Font* font_register(NameStack* stack, const FontDefinition* definition);
// The stack in the service registry.
void font_stack_get(NameStack** out);
void font_stack_hook();
// The current font's page texture; null without a current font.
void* font_stack_current_texture(const NameStack* stack);
// The current font's layout; without a current font nothing is appended.
void font_stack_current_layout(const NameStack* stack, std::vector<Glyph*>* out, const char* text, uint8_t markup,
                               int32_t length);

}  // namespace vantor
