/*
 * Turns a catalogue row's GLSL text into vertex and pixel blobs and creates the row's program from
 * them. The text is parsed for its inputs and outputs, these become the packed words of a
 * ShaderBlobDesc, and the text itself goes in as the program body. The creation loop reads both
 * blobs back before handing them on; a row that fails is recorded and logged, and the loop goes on
 * with the next. The failure list is shared by both passes: the title's pass clears it and the
 * added pass appends, so the title's pass has to run first.
 */
#include "render/shaders/built_in_shaders.h"

#include <spdlog/spdlog.h>

#include <cstring>

#include "render/device/shader_object.h"
#include "render/shaders/constants.h"
#include "render/shaders/shader_catalogue.h"
#include "render/shaders/shader_interface.h"
#include "render/device/vertex_layout.h"

namespace vantor {
namespace sc = shader_constants;
namespace {

// Allocated on first use and never deleted, so the reference handed out by
// built_in_shader_failures stays valid until the process ends.
std::vector<BuiltinShaderFailure>& failures() {
  static auto* list = new std::vector<BuiltinShaderFailure>();
  return *list;
}

// One bit per component from the lowest up: 3 components give 0b0111, 4 give 0b1111.
uint8_t prefix_mask(uint8_t components) { return uint8_t((1u << components) - 1); }

void fill_vertex_info(const ShaderInterface& ifc, ShaderBlobDesc* d) {
  uint32_t n = uint32_t(ifc.inputs.size());
  for (uint32_t i = 0; i < n; ++i) {
    const ShaderSemantic& s = ifc.inputs[i];
    // The first and last flags are set only when there are at least two inputs; a single input
    // carries neither.
    d->elements.push_back(element_record(i, s.usage, s.index, n > 1 && i == 0, n > 1 && i == n - 1));
  }
  uint32_t outputs = uint32_t(ifc.outputs.size());
  uint32_t components = 0;
  for (uint32_t i = 0; i < outputs; ++i) {
    const ShaderSemantic& s = ifc.outputs[i];
    d->interpolators.push_back(interpolator_record(s.index, s.usage, uint8_t(i), prefix_mask(s.components), uint8_t(i)));
    // Export numbers go on where the input slots stop: with 3 inputs and 2 outputs the words are
    // 0x1003 and 0x1004.
    d->exports.push_back((n + i) | (1u << 12));
    components += s.components;
  }
  uint32_t highest = outputs ? outputs - 1 : 0;
  // The guards keep a shader without outputs from wrapping 0 - 1 into the other fields. Three
  // outputs give 2 | 0x10000 | 0x200000 = 0x210002.
  d->control = highest | (1u << 16) | ((outputs ? outputs - 1 : 0) << 20);
  // The count is stored twice, at bits 0 and 5, and shader_blob_read refuses a blob where the two
  // differ. Two outputs of 4 and 2 components give 2 | 64 | (6 << 10) = 0x1842.
  d->interpolators_word = outputs | (outputs << 5) | (components << 10);
  d->masks = 1;
}

void fill_pixel_info(const ShaderInterface& ifc, ShaderBlobDesc* d) {
  uint32_t inputs = uint32_t(ifc.inputs.size());
  uint32_t components = 0, read_mask = 0, other_mask = 0;
  bool colour = false, other = false;
  for (uint32_t i = 0; i < inputs; ++i) {
    const ShaderSemantic& s = ifc.inputs[i];
    d->interpolators.push_back(interpolator_record(s.index, s.usage, uint8_t(i), prefix_mask(s.components), 0));
    components += s.components;
    read_mask |= 1u << i;
    if (s.usage == kUsageColour) {
      colour = true;
    } else {
      other = true;
      other_mask |= 1u << i;
    }
  }
  uint32_t colour_outputs = uint32_t(ifc.outputs.size());
  uint32_t highest = inputs ? inputs - 1 : 0;
  d->control = (highest << 8) | (colour_outputs << 28);
  // 8 when colour and other inputs are mixed, 4 for other inputs alone, 0 for colour alone or no
  // input.
  d->interpolator_kinds = other ? (colour ? 8 : 4) : 0;
  d->interpolators_word = inputs | (inputs << 5) | (components << 10);
  // Low half: inputs present; high half: those that are not colour. A colour followed by two
  // texture coordinates gives 0x00060007.
  d->masks = read_mask | (other_mask << 16);
  d->count_or_outputs = (1u << colour_outputs) - 1;
}

class Set final : public BuiltinShaderSet {
 public:
  void create() override {
    // Must stay ahead of the added pass, whose reported failures its clear would otherwise wipe.
    built_in_shaders_create();
    added_shaders_create();
  }
};

void report(int row, const char* stage, const std::string& message) {
  // The list keeps the row counted from 0, while the log lines below print row + 1.
  failures().push_back({row, stage, message});
  auto logger = spdlog::get(sc::kLogName);
  const char* object = built_in_shader_row(row).object_name;
  if (logger)
    logger->error("built-in shader {} ({}): {} {}", row + 1, object, stage, message);
  else
    spdlog::error("built-in shader {} ({}): {} {}", row + 1, object, stage, message);
}

}  // namespace

bool built_in_shader_blob_desc(int row, ShaderStage stage, ShaderBlobDesc* d, std::string* error) {
  if (row < 0 || row >= kShaderCatalogueRows || size_t(row) >= built_in_shader_pair_count) {
    if (error) *error = "no such row";
    return false;
  }
  const BuiltinShaderPair& pair = built_in_shader_pairs[row];
  const char* name = stage == ShaderStage::Vertex ? pair.vertex_source : pair.pixel_source;
  const char* text = built_in_shader_source_find(name, stage);
  if (text == nullptr) {
    if (error) *error = std::string("no source ") + name;
    return false;
  }
  return shader_blob_desc_from_text(row, stage, text, d, error);
}

bool shader_blob_desc_from_text(int row, ShaderStage stage, std::string_view text, ShaderBlobDesc* d,
                                std::string* error) {
  if (row < 0 || row >= kShaderCatalogueRows) {
    if (error) *error = "no such row";
    return false;
  }
  ShaderInterface ifc;
  // A parse failure returns before the description is reset, so *d keeps what it held.
  if (!shader_interface_parse(text, stage, &ifc, error)) return false;
  const bool vertex = stage == ShaderStage::Vertex;
  *d = ShaderBlobDesc{};
  d->stage = stage;
  d->constants = built_in_shader_constants(row, stage);
  d->target = vertex ? sc::kVertexTarget : sc::kPixelTarget;
  d->creator = sc::kCreator;
  if (vertex)
    fill_vertex_info(ifc, d);
  else
    fill_pixel_info(ifc, d);
  // Rounds the text plus its terminator up to whole slots: 23 characters fit in 2 slots, 24 need a
  // third.
  size_t slots = (text.size() + 1 + kMicrocodeSlotBytes - 1) / kMicrocodeSlotBytes;
  d->microcode.assign(slots * kMicrocodeSlotBytes, 0);
  // Copies no terminator, as a string_view need not have one; the zero fill above supplies it.
  std::memcpy(d->microcode.data(), text.data(), text.size());
  return true;
}

bool built_in_shader_blob(int row, ShaderStage stage, std::vector<uint8_t>* out, std::string* error) {
  ShaderBlobDesc d;
  if (!built_in_shader_blob_desc(row, stage, &d, error)) return false;
  *out = shader_blob_write(d);
  return true;
}

bool shader_blob_from_text(int row, ShaderStage stage, std::string_view text, std::vector<uint8_t>* out,
                           std::string* error) {
  ShaderBlobDesc d;
  if (!shader_blob_desc_from_text(row, stage, text, &d, error)) return false;
  *out = shader_blob_write(d);
  return true;
}

const char* built_in_shader_source_find(std::string_view name, ShaderStage stage) {
  for (size_t i = 0; i < built_in_shader_source_count; ++i) {
    // Name and stage must both match, so a vertex and a pixel source may share a name.
    const BuiltinShaderSource& s = built_in_shader_sources[i];
    if (s.stage == stage && name == s.name) return s.text;
  }
  return nullptr;
}

bool shader_source_complete(std::string_view file_text, ShaderStage stage, std::string* out, std::string* error) {
  constexpr std::string_view kVersion = "#version 330 core";
  const size_t eol = file_text.find('\n');
  std::string_view first = file_text.substr(0, eol);
  // Lets a file with CRLF line ends pass the comparison below.
  if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
  if (first != kVersion) {
    if (error) *error = "the first line must be #version 330 core";
    return false;
  }
  // A zero byte would cut the text short, since shader_blob_source_text stops at the first one.
  if (file_text.find('\0') != std::string_view::npos) {
    if (error) *error = "the text holds a zero byte";
    return false;
  }
  // Without the npos case, eol + 1 would wrap to 0 and the version line would be appended again as
  // the body.
  const std::string_view body = eol == std::string_view::npos ? std::string_view() : file_text.substr(eol + 1);
  out->assign(kVersion);
  out->push_back('\n');
  // The prelude follows the version line because GLSL wants #version ahead of other code; the
  // #line after it makes compiler messages count in the file's own lines.
  out->append(built_in_shader_preludes[stage == ShaderStage::Vertex ? 0 : 1]);
  out->append("#line 2\n");
  out->append(body);
  return true;
}

namespace {

// Rows [first, end) in catalogue order.
void shader_rows_create(int first, int end) {
  // One scratch pair, reused row after row: the library copies what it keeps.
  std::vector<uint8_t> vertex_blob, pixel_blob;
  for (int row = first; row < end; ++row) {
    std::string error;
    ShaderBlobDesc check;
    // The chain stops at the first failing step, so the error is that step's. The description read
    // back is used for nothing but this check.
    bool made = built_in_shader_blob(row, ShaderStage::Vertex, &vertex_blob, &error) &&
                shader_blob_read(vertex_blob, &check, &error) &&
                built_in_shader_blob(row, ShaderStage::Pixel, &pixel_blob, &error) &&
                shader_blob_read(pixel_blob, &check, &error);
    if (!made) {
      report(row, "blob", error);
      continue;
    }
    ShaderProgram* object = built_in_shader_object(row);
    // Taken before creation, as afterwards a refused row and a half-made one could not be told
    // apart.
    bool was_empty = !object->declaration && !object->vertex_shader && !object->pixel_shader;
    ShaderImage vs(vertex_blob), ps(pixel_blob);
    int created = shader_program_create(object, built_in_shader_format_name(row), &vs, &ps);
    if (created) {
      // The device may still fail to make one program of the pair.
      std::string log;
      if (!kiln::gfx::shaders_linked(object->vertex_shader, object->declaration, object->pixel_shader, &log))
        report(row, "link", log);
      continue;
    }
    // An object that already held a part was refused, which is not reported as a failure.
    if (!was_empty) continue;
    // Creation stops at the first part that fails.
    const char* stage = object->vertex_shader == nullptr ? "vertex" : "pixel";
    // A null declaration is blamed only if the row's layout has elements; this then overrides the
    // stage chosen above.
    if (object->declaration == nullptr &&
        vertex_layout_element_count(shader_layout_lookup(built_in_shader_format_name(row)).layout) != 0)
      stage = "declaration";
    report(row, stage, "creation failed");
  }
}

}  // namespace

void built_in_shaders_create() {
  failures().clear();
  shader_rows_create(0, kTitleShaderRows);
}

void added_shaders_create() { shader_rows_create(kFirstAddedShaderRow, kBuiltInShaderRows); }

const std::vector<BuiltinShaderFailure>& built_in_shader_failures() { return failures(); }

BuiltinShaderSet& built_in_shader_set() {
  static Set set;
  return set;
}

}  // namespace vantor
