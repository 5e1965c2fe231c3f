/*
 * Reads the in and out declarations of a GLSL source into lists of semantics, without compiling
 * it. The parser first blanks the comments, then collects text up to each ';' outside braces and
 * splits that statement into words. Statements that are not plain in or out declarations are
 * passed over, while a badly named one ends the parse.
 */
#include "render/shaders/shader_interface.h"

#include <cctype>
#include <cstring>
#include <sstream>

#include "render/shaders/shader_blob.h"

namespace vantor {
namespace {

struct Semantic {
  const char* name;
  uint8_t usage;
};
constexpr Semantic kSemantics[] = {
    {"POSITION", kUsagePosition}, {"NORMAL", kUsageNormal}, {"TEXCOORD", kUsageTexcoord}, {"COLOR", kUsageColour}};

int type_components(std::string_view t) {
  if (t == "float") return 1;
  if (t == "vec2") return 2;
  if (t == "vec3") return 3;
  if (t == "vec4") return 4;
  return 0;
}

// "TEXCOORD1" -> usage 5, index 1.
bool split_semantic(std::string_view name, ShaderSemantic* s) {
  for (const Semantic& k : kSemantics) {
    size_t n = std::strlen(k.name);
    // Exactly one digit may follow the name, so TEXCOORD1 matches with index 1 while TEXCOORD and
    // TEXCOORD10 do not.
    if (name.size() == n + 1 && name.substr(0, n) == k.name && std::isdigit(uint8_t(name[n]))) {
      s->usage = k.usage;
      s->index = uint8_t(name[n] - '0');
      return true;
    }
  }
  return false;
}

std::string strip_comments(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "//") == 0) {
      while (i < text.size() && text[i] != '\n') ++i;
      // The newline is put back because the parser needs it to end a # line that carries a
      // trailing comment.
      out += '\n';
    } else if (text.compare(i, 2, "/*") == 0) {
      size_t end = text.find("*/", i + 2);
      i = end == std::string_view::npos ? text.size() : end + 1;
      out += ' ';
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

const char* semantic_name(uint8_t usage) {
  for (const Semantic& k : kSemantics)
    if (k.usage == usage) return k.name;
  return nullptr;
}

// The result is emptied first and filled in source order; on failure it keeps the declarations
// read before the bad one.
bool shader_interface_parse(std::string_view text, ShaderStage stage, ShaderInterface* out, std::string* error) {
  *out = ShaderInterface{};
  std::string clean = strip_comments(text);
  // Global declarations end with ';' at brace depth 0.
  int depth = 0;
  std::string statement;
  for (char ch : clean) {
    if (ch == '{') ++depth;
    if (ch == '}') {
      --depth;
      statement.clear();
      continue;
    }
    if (depth != 0) continue;
    if (ch == '#') statement.clear();
    // Directives end at the line and not at ';', so they are dropped here; otherwise '#version'
    // would become the first word of the next declaration.
    if (ch == '\n' && !statement.empty() && statement.find('#') != std::string::npos) {
      statement.clear();
      continue;
    }
    if (ch != ';') {
      statement += ch;
      continue;
    }
    std::string decl;
    decl.swap(statement);
    int location = -1;
    size_t lp = decl.find("layout");
    if (lp != std::string::npos) {
      size_t open = decl.find('(', lp), close = decl.find(')', lp);
      if (open == std::string::npos || close == std::string::npos) continue;
      std::string inner = decl.substr(open + 1, close - open - 1);
      size_t loc = inner.find("location");
      if (loc != std::string::npos) {
        size_t eq = inner.find('=', loc);
        if (eq != std::string::npos) location = std::atoi(inner.c_str() + eq + 1);
      }
      decl = decl.substr(close + 1);
    }
    std::istringstream words(decl);
    std::string qualifier, type, name, extra;
    words >> qualifier >> type >> name;
    // A fourth word means something other than a plain declaration, such as 'const float k = 1.0',
    // and it is skipped without an error.
    if (words >> extra) continue;
    if (qualifier != "in" && qualifier != "out") continue;
    bool input = qualifier == "in";
    ShaderSemantic s;
    s.location = location;
    s.type = type;
    s.components = uint8_t(type_components(type));
    std::string_view bare = name;
    bool attribute = stage == ShaderStage::Vertex && input;
    bool colour_out = stage == ShaderStage::Pixel && !input;
    // For i_TEXCOORD1 the prefix is cut and TEXCOORD1 goes on to split_semantic; interpolators
    // carry no prefix and go on as they are.
    if (attribute || colour_out) {
      const char* prefix = attribute ? "i_" : "o_";
      if (bare.substr(0, 2) != prefix) {
        if (error) *error = "'" + name + "' lacks the " + prefix + " prefix";
        return false;
      }
      bare.remove_prefix(2);
    }
    if (s.components == 0 || !split_semantic(bare, &s) || (colour_out && s.usage != kUsageColour)) {
      if (error) *error = "'" + type + " " + name + "' is not a semantic declaration";
      return false;
    }
    (input ? out->inputs : out->outputs).push_back(std::move(s));
  }
  return true;
}

}  // namespace vantor
