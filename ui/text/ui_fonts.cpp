/*
 * Loads the toolkit's fonts and keeps the metrics that text measuring and drawing read. A load
 * builds the file's path from the mode's folder, registers the file under the font's name, and
 * reads the size factor from the font page's descriptor. The record is written last, so a load
 * that fails earlier leaves it as it was. Names, hashes and records are looked up through the same
 * index check, so they agree for any number.
 */
#include "ui/text/ui_fonts.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

#include "kiln/logging/logging.h"
#include "render/api/textures.h"
#include "render/loader/resource_loader.h"
#include "ui/constants.h"
#include "ui/toolkit/ui_game_services.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

UiFontRecord g_records[uc::kUiFontCount];

// string_hash31 of the names, worked out by the compiler: the font scope
// pushes a name around every measure and draw of a text.
constexpr uint32_t name_hash(const char* text) {
  uint32_t h = 0;
  // The cast to signed char sign-extends bytes above 0x7F: 0xE9 takes 23 away instead of adding
  // 233. "ab" gives 97 * 31 + 98 = 3105.
  for (; *text != 0; ++text) h = h * 31u + uint32_t(int32_t(static_cast<signed char>(*text)));
  return h;
}
template <size_t... I>
constexpr std::array<uint32_t, sizeof...(I)> name_hashes(std::index_sequence<I...>) {
  return {name_hash(uc::kUiFontNames[I])...};
}
constexpr std::array<uint32_t, uc::kUiFontCount> kNameHashes =
    name_hashes(std::make_index_sequence<size_t(uc::kUiFontCount)>());

void report(const std::string& text) {
  if (auto* log = kiln::GetLoggerRaw(kiln::RegisterLogCategory("core"))) log->error("{}", text);
}

// Indexes the tables before ui_font_load checks the number, so the font must already be in range.
void load_values(int32_t font) {
  const uc::UiFontValues& v = uc::kUiFontValues[font];
  ui_font_load(font, uc::kUiFontFiles[font], v.float_a, v.int_a, v.int_b, v.float_b, v.float_c);
}

}  // namespace

void named_resource_request_init(NamedResourceRequest* request) {
  request->name.clear();
  request->path.clear();
  request->word = 0;
  request->value_a = 0.0f;
  request->value_b = uc::kNamedResourceRequestValue;
}

int32_t ui_font_index_checked(int32_t font) {
  return font >= 0 && font < uc::kUiFontCount ? font : uc::kTextDefaultFont;
}

// Gives the address of the name's table slot, not the name itself.
const char* const* ui_font_table_word(int32_t font) { return &uc::kUiFontNames[ui_font_index_checked(font)]; }
uint32_t ui_font_name_hash(int32_t font) { return kNameHashes[size_t(ui_font_index_checked(font))]; }
UiFontRecord* ui_font_record_addr(int32_t font) { return &g_records[ui_font_index_checked(font)]; }

bool ui_font_record_is_zero(const UiFontRecord* r) {
  return r->texture_scale == 0.0f && r->float_a == 0.0f && r->int_a == 0 && r->int_b == 0 && r->float_b == 0.0f &&
         r->float_c == 0.0f;
}

void ui_font_load(int32_t font, const char* file, float float_a, int32_t int_a, int32_t int_b, float float_b,
                  float float_c) {
  // An out-of-range number therefore loads its file under the default font's name and into that
  // font's record.
  font = ui_font_index_checked(font);
  NameStack* table = nullptr;
  font_stack_get(&table);
  const int32_t mode = int32_t(ui_game_services().mode_word());
  const char* folder = variant_prefix_get(mode);
  char path[uc::kUiFontPathSize];
  // snprintf returns the length it wanted, so a result equal to the buffer size already means a
  // cut path; -1 stands for a missing folder or file.
  const int n = folder != nullptr && file != nullptr
                    ? std::snprintf(path, sizeof path, uc::kUiFontPathFormat, folder, file)
                    : -1;
  if (table == nullptr || n < 0 || size_t(n) >= sizeof path) {
    report(std::string("ui font ") + uc::kUiFontNames[font] + ": no font registry or no path for mode " +
           std::to_string(mode));
    return;
  }
  NamedResourceRequest request;
  named_resource_request_init(&request);
  request.name = uc::kUiFontNames[font];
  request.path = path;
  Font* loaded = font_register(table, &request);
  auto* page = loaded != nullptr ? static_cast<Texture*>(font_texture(loaded)) : nullptr;
  if (page == nullptr) {
    report(std::string("ui font ") + request.name + ": " + path + (loaded ? " has no page" : " gives no font"));
    return;
  }
  TextureDesc d;
  texture_get_desc(&d, page);
  UiFontRecord& r = g_records[font];
  r.texture_scale = d.scale;
  r.float_a = float_a;
  r.int_a = int_a;
  r.int_b = int_b;
  r.float_b = float_b;
  r.float_c = float_c;
}

void ui_fonts_load_first() { load_values(uc::kUiFontFirst); }

void ui_fonts_load_rest() {
  for (int32_t font : uc::kUiFontRestOrder) load_values(font);
}

// Only the records are reset; fonts already registered stay in the registry.
void ui_font_records_clear() {
  for (UiFontRecord& r : g_records) r = UiFontRecord{};
}

}  // namespace vantor
