/*
 * Turns text into runs of glyph records that the font owns. The constructor loads the descriptor,
 * then the page, then the '*' glyph, since each step reads the one before. Layout picks a path by
 * the text's bytes, and append_runs walks the codes: characters go through glyph_of to the direct
 * table, the cache map and at last make_glyph, and tags go through resolve_tag to the tag map.
 * Callers receive plain pointers into these stores, so runs must not outlive the font. The cut
 * buffer and the glyph counters are shared by all fonts.
 */
#include "ui/text/bitmap_font.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/text/transcode.h"
#include "platform/bytes/byte_order.h"
#include "render/api/textures.h"
#include "render/loader/resource_loader.h"
#include "ui/constants.h"
#include "ui/toolkit/ui_rect.h"

namespace vantor {

namespace uc = ui_constants;

uint8_t glyph_missing = 0;
uint8_t glyph_cache_off = 0;
uint32_t glyph_uncached_count = 0;
uint32_t unresolved_text_tag_count = 0;

namespace {

// The last serial handed out. The constructor increments first, so the first font gets 1.
uint32_t g_font_serial = 0;

constexpr uint32_t kTab = 9;
constexpr uint32_t kLineFeed = 10;
constexpr uint32_t kSpace = 32;
// The three values share bit 16 and add one bit each: 20 is 16 + 4, 18 is 16 + 2 and 17 is 16 + 1.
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
  // snprintf returns the length it wanted to write, so a value of the buffer's size or more means
  // a cut path, which is refused.
  if (n < 0 || size_t(n) >= sizeof path) return nullptr;
  return resource_request(resource_loader_get(), path, 0);
}

// Stores the record under code: an existing record is overwritten in place,
// so glyph pointers handed out earlier stay valid.
Glyph* enter(BitmapFont* font, uint32_t code, const Glyph& record) {
  // For a new code the map's operator[] adds a null slot, which the next line fills.
  Glyph*& slot = font->glyph_cache[code];
  if (slot == nullptr) slot = new Glyph;
  *slot = record;
  return slot;
}

// Builds the record of a code without looking in the cache first, so a code already there is made
// again and overwritten in place by enter. The result belongs to the font in every case.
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
    if (have_star && glyph_cache_off == 0) return enter(font, code, *star->second);
    // A caller can compare this count before and after a layout to learn whether the runs hold a
    // record outside the cache; the kept measures of immediate_text.cpp do so.
    ++glyph_uncached_count;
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
  // The descriptor's offset is turned round against the line height: with line_height 40 and
  // yoffset 12, offset_y is 28.
  g.offset_y = float(font->descriptor.line_height - int32_t(d.yoffset));
  g.advance = float(d.xadvance);
  float page_w = 1.0f, page_h = 1.0f;  // no page: coordinates stay in pixels
  if (Texture* page = bitmap_font_texture(font)) {
    TextureDesc desc;
    texture_get_desc(&desc, page);
    page_w = float(surface_size_resolve(desc.width));
    page_h = float(surface_size_resolve(desc.height));
  }
  // Pixels become fractions of the page: on a page 256 wide, a glyph at x 64 with width 32 runs
  // from 0.25 to 0.375.
  g.tex_left = source.x / page_w;
  g.tex_top = source.y / page_h;
  g.tex_right = (source.x + g.width) / page_w;
  g.tex_bottom = (source.y + g.height) / page_h;
  return enter(font, code, g);
}

// Texts cut by the limit, with their three dots and the end.
uint32_t text_truncate_buffer[uc::kTextRunLimit + 4];

bool equal_ignoring_case(const std::string& a, const char* b) {
  const size_t n = std::strlen(b);
  if (a.size() != n) return false;
  // The casts to unsigned char are needed because tolower is undefined for negative values, which
  // a plain char above 127 may give.
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// A code takes at most four bytes in UTF-8, and append_runs ends a name at kTagNameMost codes, so
// the buffer holds any name it passes.
std::string to_utf8(const uint32_t* first, const uint32_t* end) {
  uint8_t bytes[4 * uc::kTagNameMost + 4];
  uint8_t* target = bytes;
  const uint32_t* source = first;
  utf32_to_utf8(source, end, target, bytes + sizeof bytes, transcode_lenient);
  return std::string(reinterpret_cast<const char*>(bytes), size_t(target - bytes));
}

Glyph* new_run() {
  auto* run = new Glyph;
  glyph_item_init(run);
  run->tex_right = 1.0f;
  run->tex_bottom = 1.0f;
  return run;
}

// The run keeps the image's use, which the font's destructor releases through the tag map.
Glyph* image_run(const BitmapFont* font, Texture* image) {
  Glyph* run = new_run();
  run->texture = image;
  TextureDesc desc;
  texture_get_desc(&desc, image);
  run->width = float(surface_size_resolve(desc.width));
  run->height = float(surface_size_resolve(desc.height));
  run->offset_x = uc::kImageRunA;
  run->offset_y = uc::kImageRunB;
  run->advance = uc::kImageRunC;
  // No Unicode character has this code, so an image run cannot be taken for one.
  run->code = 0xFFFFFFFFu;
  // Size, offsets and advance all grow with the font: twice the line height gives an image twice
  // as large.
  const float s = uc::kImageRunScale * float(font->pixel_size);
  run->width *= s;
  run->height *= s;
  run->offset_x *= s;
  run->offset_y *= s;
  run->advance *= s;
  return run;
}

Glyph* colour_run(uint32_t colour) {
  Glyph* run = new_run();
  run->colour_value = colour;
  return run;
}

// The run of a tag name; null when it resolves to nothing.
Glyph* resolve_tag(BitmapFont* font, const std::string& name, size_t characters) {
  // This lookup minds case while the image tags below do not, so two spellings of one tag get a
  // run each, and each run holds its own use of the image.
  auto known = font->tag_map.find(name);
  if (known != font->tag_map.end()) return known->second;
  Glyph* run = nullptr;
  for (const uc::ImageTag& tag : uc::kImageTags) {
    if (!equal_ignoring_case(name, tag.tag)) continue;
    // No image: nothing is appended, and the next use asks again.
    Texture* image = resource_request(resource_loader_get(), tag.image, 1);
    if (!image) return nullptr;
    run = image_run(font, image);
    break;
  }
  // A '#' and eight hexadecimal digits: "#FF8000FF" gives 0xFF8000FF. The ninth byte of digits
  // stays zero and ends the string for strtoul.
  if (!run && characters == 9 && name[0] == '#') {
    char digits[9] = {};
    std::memcpy(digits, name.data() + 1, 8);
    run = colour_run(uint32_t(std::strtoul(digits, nullptr, 16)));
  }
  if (!run) {
    // Nothing is stored for an unknown name, so every use of it is counted again.
    ++unresolved_text_tag_count;
    return nullptr;
  }
  font->tag_map[name] = run;
  return run;
}

}  // namespace

namespace {

// The runs of a text's codes, read from the text's own bytes when they are
// all ASCII (each byte is its code) or from its transcoded codes.
template <typename Code>
void append_runs(BitmapFont* font, std::vector<Glyph*>* runs, const Code* codes, uint32_t tags_allowed) {
  for (const Code* p = codes; *p != 0; ++p) {
    uint32_t c = *p;
    // Reading p[1] stays inside the text, as it is at worst the ending zero. With tags not
    // allowed, both characters are laid out like any others.
    if (c == '~' && p[1] == '<' && tags_allowed != 0) {
      const Code* first = p + 2;
      const Code* close = first;
      while (*close != 0 && *close != '>' && close - first < uc::kTagNameMost) ++close;
      // Unterminated or too long: nothing more is appended.
      if (*close != '>') return;
      std::string name;
      if constexpr (sizeof(Code) == 1)
        name.assign(reinterpret_cast<const char*>(first), size_t(close - first));
      else
        name = to_utf8(first, close);
      // A tag without a run is dropped along with its name; the text after it goes on.
      if (Glyph* run = resolve_tag(font, name, size_t(close - first))) runs->push_back(run);
      // The loop's own step then moves past the '>'.
      p = close;
      continue;
    }
    // Line breaks give no run. The no-break space and the curly apostrophe are laid out as their
    // ASCII forms, so a font needs no glyphs for them.
    if (c == 10 || c == 13) continue;
    if (c == 0xA0) c = 0x20;
    if (c == 0x2019) c = 0x27;
    runs->push_back(font->glyph_of(c));
  }
}

// The length of an all-ASCII text short enough to go uncut, or -1.
int64_t ascii_length(const char* text, int32_t character_limit) {
  const auto* s = reinterpret_cast<const uint8_t*>(text);
  const int64_t limit = character_limit >= 0 ? std::min(character_limit, uc::kTextRunLimit) : -1;
  int64_t n = 0;
  for (; s[n] != 0; ++n) {
    if (s[n] >= 0x80) return -1;
    // Reached only with a character at n, so a text of exactly the limit passes: with limit 5,
    // "hello" gives 5 and "hello!" gives -1.
    if (limit >= 0 && n >= limit) return -1;
  }
  return n;
}

}  // namespace

void text_font_append_runs(BitmapFont* font, std::vector<Glyph*>* runs, const char* text, uint32_t tags_allowed,
                           int32_t character_limit) {
  if (text == nullptr) return;
  if (ascii_length(text, character_limit) >= 0) {
    append_runs(font, runs, reinterpret_cast<const uint8_t*>(text), tags_allowed);
    return;
  }
  text_font_append_runs_plain(font, runs, text, tags_allowed, character_limit);
}

void text_font_append_runs_plain(BitmapFont* font, std::vector<Glyph*>* runs, const char* text,
                                 uint32_t tags_allowed, int32_t character_limit) {
  if (text == nullptr) return;
  const uint32_t* codes = utf8_to_utf32_scratch(text);
  // A negative limit leaves the text whole. Otherwise the characters of tags count towards the
  // limit as well.
  if (character_limit >= 0) {
    const int32_t limit = std::min(character_limit, uc::kTextRunLimit);
    int32_t n = 0;
    while (codes[n] != 0 && n <= limit) ++n;
    // The count stops one past the limit, which is enough to know the text is too long. With limit
    // 5, "hello!" becomes "hello...", so the dots come on top of the limit.
    if (n > limit) {
      std::memcpy(text_truncate_buffer, codes, size_t(limit) * sizeof(uint32_t));
      for (int32_t i = 0; i < 3; ++i) text_truncate_buffer[limit + i] = '.';
      text_truncate_buffer[limit + 3] = 0;
      codes = text_truncate_buffer;
    }
  }
  append_runs(font, runs, codes, tags_allowed);
}

void text_font_destroy(BitmapFont* font) { font->~BitmapFont(); }

// Without bit 0 the object is destroyed but its memory stays with the caller. With it, the
// returned pointer no longer names a font.
BitmapFont* text_font_delete(BitmapFont* font, uint32_t flags) {
  if (flags & 1) {
    delete font;
  } else {
    text_font_destroy(font);
  }
  return font;
}

BitmapFont::BitmapFont(const char* path, const FontDefinition& definition) : Font(definition) {
  serial = ++g_font_serial;
  font_descriptor_load(&descriptor, path);
  pixel_size = descriptor.line_height;
  // Requested before any glyph is made, because make_glyph divides by the page's size.
  texture = request_page(descriptor.page_name);
  // Made now, so every character without a descriptor has it to copy.
  if (descriptor.glyphs.count(uc::kSubstituteGlyph) != 0) font_glyph_create(this, uc::kSubstituteGlyph);
}

// The direct table is not walked: its pointers are the cache's own records, already deleted with
// the map.
BitmapFont::~BitmapFont() {
  for (auto& [code, glyph] : glyph_cache) delete glyph;
  glyph_cache.clear();
  for (auto& [tag, run] : tag_map) {
    auto* image = static_cast<Texture*>(run->texture);
    texture_release(&image);
    delete run;
  }
  tag_map.clear();
  font_value_destroy(&descriptor);
  auto* page = static_cast<Texture*>(texture);
  texture = nullptr;
  texture_release(&page);
}

Glyph* BitmapFont::glyph_of(uint32_t code) {
  if (code >= kDirectCodes) return glyph_of_in_map(code);
  if (Glyph* g = direct[code]) return g;
  Glyph* g = glyph_of_in_map(code);
  // A substitute handed out uncached is made again next time.
  if (g != uncached.get()) direct[code] = g;
  return g;
}

Glyph* BitmapFont::glyph_of_in_map(uint32_t code) {
  auto it = glyph_cache.find(code);
  if (it != glyph_cache.end()) return it->second;
  return make_glyph(this, code);
}

// Runs are added after what out already holds; it is not cleared.
void BitmapFont::layout(std::vector<Glyph*>* out, const char* text, uint8_t markup, int32_t length) {
  text_font_append_runs(this, out, text, markup, length);
}

Texture* bitmap_font_texture(const BitmapFont* font) { return static_cast<Texture*>(font->texture); }

int32_t font_glyph_create(BitmapFont* font, uint32_t code) {
  make_glyph(font, code);
  return 1;
}

void font_value_destroy(FontDescriptor* value) {
  // Swapping with an empty temporary frees the contents at the end of the statement and leaves a
  // valid empty value, so the descriptor's own destructor can still run after this.
  std::map<uint32_t, FontGlyph>().swap(value->glyphs);
  std::map<int32_t, int32_t>().swap(value->kernings);
  std::set<uint32_t>().swap(value->chars);
  std::string().swap(value->page_name);
}

Font* bitmap_font_make(const char* path, const FontDefinition& definition) {
  // The constructor runs only if the font's own allocation succeeded; otherwise the result is
  // null.
  return new (std::nothrow) BitmapFont(path, definition);
}

}  // namespace vantor
