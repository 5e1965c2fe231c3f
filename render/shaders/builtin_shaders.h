// The built-in shader set: builds the programs of built_in_shader_objects
// from the title's compiled images. The set registers itself here.
#pragma once

namespace vantor {

class ShaderObject;

class BuiltinShaderSet {
 public:
  virtual ~BuiltinShaderSet() = default;
  virtual void create() = 0;
};

void builtin_shader_set_install(BuiltinShaderSet* set);
void builtin_shaders_create();

// The program the HUD's bars draw with.
ShaderObject* hud_bar_shader();

}  // namespace vantor
