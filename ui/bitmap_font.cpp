/*
 * Turns UTF-8 text into glyph records, taking metrics from a font descriptor and picture
 * coordinates from one page texture. The constructor loads the descriptor, then the page; layout
 * later looks each character up in glyph_cache and builds its record on the first miss. The font
 * owns those records, so pointers handed out by layout must not outlive it.
 */
#include "ui/bitmap_font.h"

#include <cstdio>
#include <new>

#include "core/transcode.h"
#include "platform/byte_order.h"
#include "render/api/textures.h"
#include "render/resource_loader.h"
#include "ui/constants.h"
#include "ui/ui_rect.h"

namespace vantor {

namespace uc = ui_constants;

// Tells whether the latest glyph built lacked a descriptor entry; a cache hit leaves it unchanged.
uint8_t glyph_missing = 0;
// Non-zero keeps substitutes out of the cache; glyphs with a descriptor entry are cached
// regardless.
uint8_t glyph_cache_off = 0;

namespace {

constexpr uint32_t kTab = 9;
constexpr uint32_t kLineFeed = 10;
constexpr uint32_t kSpace = 32;
// The three flag words share bit 16 and each adds one of its own: 4 for tab, 2 for line feed, 1
// for space.
constexpr uint32_t kTabFlags = 20;
constexpr uint32_t kLineFeedFlags = 18;
constexpr uint32_t kSpaceFlags = 17;

// The page: the last part of the descriptor's texture name with the page
// extension, in the page folder. Null when the name gives no path that fits.
Texture* request_page(const std::string& texture_name) {
  if (texture_name.empty()) return nullptr;
  char last[uc::kUiFontPathSize], page[uc::kUiFontPathSize], path[uc::kUiFontPathSize];
  if (!path_copy_file_name(last, sizeof last, texture_name.c_str())) return nullptr;
  if (!path_replace_extension(page, sizeof page, last, uc::kFontPageExtension)) return nullptr;
  const int n = std::snprintf(path, sizeof path, uc::kFontPageFormat, page);
  // snprintf returns the length it wanted to write, so a value at or past the buffer size means
  // the path was cut.
  if (n < 0 || size_t(n) >= sizeof path) return nullptr;
  return resource_request(resource_loader_get(), path, 0);
}

// Stores the record under code: an existing record is overwritten in place,
// so glyph pointers handed out earlier stay valid.
Glyph* enter(BitmapFont* font, uint32_t code, const Glyph& record) {
  Glyph*& slot = font->glyph_cache[code];
  if (slot == nullptr) slot = new Glyph;
  *slot = record;
  return slot;
}

Glyph* make_glyph(BitmapFont* font, uint32_t code) {
  Glyph g;
  glyph_item_init(&g);
  g.code = code;
  if (code == kLineFeed) g.flags |= kLineFeedFlags;
  if (code == kTab) g.flags |= kTabFlags;
  if (code == kSpace) g.flags |= kSpaceFlags;
  auto it = font->descriptor.glyphs.find(code);
  if (it == font->descriptor.glyphs.end()) {
    glyph_missing = 1;
    auto star = font->glyph_cache.find(uc::kSubstituteGlyph);
    // Without a '*' glyph the substitute is all zero, and it is never cached.
    const bool have_star = star != font->glyph_cache.end();
    // The code gets its own copy of the '*' record, because the destructor deletes each cache
    // entry separately.
    if (have_star && glyph_cache_off == 0) return enter(font, code, *star->second);
    // One record serves all uncached misses and is rewritten by the next one.
    if (!font->uncached) font->uncached = std::make_unique<Glyph>();
    if (have_star)
      *font->uncached = *star->second;
    else
      glyph_item_init(font->uncached.get());
    return font->uncached.get();
  }
  glyph_missing = 0;
  const FontGlyph& d = it->second;
  Rect source;
  rect_from_points(&source, d.x, d.y);
  g.width = d.width;
  g.height = d.height;
  g.offset_x = float(d.xoffset);
  // With a line height of 16, a yoffset of 4 gives 12.
  g.offset_y = float(font->descriptor.line_height - int32_t(d.yoffset));
  g.advance = float(d.xadvance);
  float page_w = 1.0f, page_h = 1.0f;  // no page: coordinates stay in pixels
  if (Texture* page = bitmap_font_texture(font)) {
    TextureDesc desc;
    texture_get_desc(&desc, page);
    page_w = float(surface_size_resolve(desc.width));
    page_h = float(surface_size_resolve(desc.height));
  }
  // On a page 256 wide, a glyph at x 64 with width 16 spans 0.25 to 0.3125.
  g.tex_left = source.x / page_w;
  g.tex_top = source.y / page_h;
  g.tex_right = (source.x + g.width) / page_w;
  g.tex_bottom = (source.y + g.height) / page_h;
  return enter(font, code, g);
}

}  // namespace

BitmapFont::BitmapFont(const char* path, const FontDefinition& definition) : Font(definition) {
  font_descriptor_load(&descriptor, path);
  // Must precede the '*' glyph below, whose coordinates are divided by the page's size.
  texture = request_page(descriptor.page_name);
  // Made now, so every character without a descriptor has it to copy.
  if (descriptor.glyphs.count(uc::kSubstituteGlyph) != 0) font_glyph_create(this, uc::kSubstituteGlyph);
}

BitmapFont::~BitmapFont() {
  for (auto& [code, glyph] : glyph_cache) delete glyph;
  glyph_cache.clear();
  font_value_destroy(&descriptor);
  auto* page = static_cast<Texture*>(texture);
  texture = nullptr;
  texture_release(&page);
}

Glyph* BitmapFont::glyph_of(uint32_t code) {
  auto it = glyph_cache.find(code);
  if (it != glyph_cache.end()) return it->second;
  return make_glyph(this, code);
}

// Appends to out without clearing it. A length counts characters, not bytes, and a negative one
// runs to the terminator: length 2 of "aéb" gives a and é.
void BitmapFont::layout(std::vector<Glyph*>* out, const char* text, uint8_t, int32_t length) {
  if (text == nullptr) return;
  const uint32_t* codes = utf8_to_utf32_scratch(text);
  for (int32_t i = 0; codes[i] != 0 && (length < 0 || i < length); ++i) out->push_back(glyph_of(codes[i]));
}

Texture* bitmap_font_texture(const BitmapFont* font) { return static_cast<Texture*>(font->texture); }

// Rebuilds the glyph even if it is cached, and returns 1 for a substitute too.
int32_t font_glyph_create(BitmapFont* font, uint32_t code) {
  make_glyph(font, code);
  return 1;
}

void font_value_destroy(FontDescriptor* value) {
  // Swapping with an empty temporary frees the storage at once.
  std::map<uint32_t, FontGlyph>().swap(value->glyphs);
  std::map<int32_t, int32_t>().swap(value->kernings);
  std::set<uint32_t>().swap(value->chars);
  std::string().swap(value->page_name);
}

// Gives null when the font object itself cannot be allocated.
Font* bitmap_font_make(const char* path, const FontDefinition& definition) {
  return new (std::nothrow) BitmapFont(path, definition);
}

}  // namespace vantor
