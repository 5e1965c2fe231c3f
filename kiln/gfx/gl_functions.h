// The OpenGL 3.3 core entry points that the presenter and the title's back
// end call, loaded through whatever the current context's loader is.
#pragma once

#include <GL/glcorearb.h>

namespace kiln::gfx {

// Keeps a single list of (pointer type, name without the gl prefix) pairs and expands it twice:
// once to declare a null function pointer per entry, once to look each one up by name. Since both
// expansions read the same list, a pointer cannot be declared and then left out of the loading. A
// table is filled by load while a context is current, and calls then go through its members. To
// add an entry point, add a pair before the last one; the last line has no trailing backslash,
// which is what ends the macro.
#define KILN_GL_FUNCTIONS(X) \
  X(PFNGLGETSTRINGPROC, GetString)                                 \
  X(PFNGLGETERRORPROC, GetError)                                   \
  X(PFNGLVIEWPORTPROC, Viewport)                                   \
  X(PFNGLCLEARCOLORPROC, ClearColor)                               \
  X(PFNGLCLEARDEPTHPROC, ClearDepth)                               \
  X(PFNGLCLEARSTENCILPROC, ClearStencil)                           \
  X(PFNGLCLEARPROC, Clear)                                         \
  X(PFNGLENABLEPROC, Enable)                                       \
  X(PFNGLDISABLEPROC, Disable)                                     \
  X(PFNGLCOLORMASKPROC, ColorMask)                                 \
  X(PFNGLDEPTHMASKPROC, DepthMask)                                 \
  X(PFNGLDEPTHFUNCPROC, DepthFunc)                                 \
  X(PFNGLSTENCILFUNCPROC, StencilFunc)                             \
  X(PFNGLSTENCILOPPROC, StencilOp)                                 \
  X(PFNGLSTENCILMASKPROC, StencilMask)                             \
  X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                         \
  X(PFNGLCULLFACEPROC, CullFace)                                   \
  X(PFNGLFRONTFACEPROC, FrontFace)                                 \
  X(PFNGLBLENDEQUATIONSEPARATEPROC, BlendEquationSeparate)         \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                 \
  X(PFNGLBLENDCOLORPROC, BlendColor)                               \
  X(PFNGLFINISHPROC, Finish)                                       \
  X(PFNGLREADPIXELSPROC, ReadPixels)                               \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                             \
  X(PFNGLGENTEXTURESPROC, GenTextures)                             \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                             \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                         \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                               \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)                       \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                         \
  X(PFNGLGENSAMPLERSPROC, GenSamplers)                             \
  X(PFNGLDELETESAMPLERSPROC, DeleteSamplers)                       \
  X(PFNGLBINDSAMPLERPROC, BindSampler)                             \
  X(PFNGLSAMPLERPARAMETERIPROC, SamplerParameteri)                 \
  X(PFNGLSAMPLERPARAMETERFVPROC, SamplerParameterfv)               \
  X(PFNGLCREATESHADERPROC, CreateShader)                           \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                           \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                         \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                             \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                   \
  X(PFNGLDELETESHADERPROC, DeleteShader)                           \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                         \
  X(PFNGLATTACHSHADERPROC, AttachShader)                           \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                             \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                           \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                 \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                         \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                               \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)               \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                                 \
  X(PFNGLUNIFORM4FPROC, Uniform4f)                                 \
  X(PFNGLGETUNIFORMBLOCKINDEXPROC, GetUniformBlockIndex)           \
  X(PFNGLUNIFORMBLOCKBINDINGPROC, UniformBlockBinding)             \
  X(PFNGLBINDBUFFERBASEPROC, BindBufferBase)                       \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                     \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                     \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)               \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                               \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                               \
  X(PFNGLBUFFERDATAPROC, BufferData)                               \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                         \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                         \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)     \
  X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)   \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)             \
  X(PFNGLVERTEXATTRIB4FPROC, VertexAttrib4f)                       \
  X(PFNGLDRAWARRAYSPROC, DrawArrays)                               \
  X(PFNGLDRAWELEMENTSBASEVERTEXPROC, DrawElementsBaseVertex)       \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                     \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)               \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                     \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)           \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)       \
  X(PFNGLDRAWBUFFERSPROC, DrawBuffers)                             \
  X(PFNGLREADBUFFERPROC, ReadBuffer)                               \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                     \
  X(PFNGLBLENDEQUATIONPROC, BlendEquation)                         \
  X(PFNGLSCISSORPROC, Scissor)                                     \
  X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)               \
  X(PFNGLFENCESYNCPROC, FenceSync)                                 \
  X(PFNGLWAITSYNCPROC, WaitSync)                                   \
  X(PFNGLDELETESYNCPROC, DeleteSync)                               \
  X(PFNGLFLUSHPROC, Flush)

// Holds plain pointers and owns nothing, so a copy of a table is as good as the original and
// destroying one releases nothing. Before load the members are null, and calling through one then
// is undefined. On some platforms, Windows among them, a pointer is only good for the context it
// was fetched under, so a table belongs with its context.
struct GlFunctionTable {
// Turns X(PFNGLCLEARPROC, Clear) into the member "PFNGLCLEARPROC Clear = nullptr;". The helper is
// undefined again right after its use, so that it does not leak into files that include this
// header, while the list macro stays defined for them.
#define KILN_GL_MEMBER(type, name) type name = nullptr;
  // Takes no semicolon of its own, because each expanded entry already ends in one.
  KILN_GL_FUNCTIONS(KILN_GL_MEMBER)
#undef KILN_GL_MEMBER

  // False when any entry point is missing; needs a current context.
  template <typename GetProc>
  bool load(GetProc&& get_proc) {
    // Starts true and can only be lowered, so one miss decides the result. The lookups still run
    // to the end of the list: after a false return the entries that were found are set and the
    // others are null. A second call overwrites every member, which is how a table moves to
    // another context. get_proc is called once per entry and so must bear repeated calls.
    bool ok = true;
// For Clear this joins "gl" and "Clear" into the string "glClear", so a name in the list must
// match the OpenGL spelling to the letter, capitals included. The cast needs get_proc to return a
// void pointer or a function pointer. The macro is two statements and so would not work as the
// body of an if without braces.
#define KILN_GL_LOAD(type, name)                                \
  name = reinterpret_cast<type>(get_proc("gl" #name));          \
  ok = ok && name != nullptr;
    // The list includes entry points as old as OpenGL 1.0, such as Clear and Viewport.
    // wglGetProcAddress returns null for those, so on Windows a get_proc has to fall back on the
    // exports of opengl32 or load reports failure. A true result is no proof of the context's
    // version, since glXGetProcAddress may give a pointer for a function the driver lacks.
    KILN_GL_FUNCTIONS(KILN_GL_LOAD)
#undef KILN_GL_LOAD
    return ok;
  }
};

}  // namespace kiln::gfx
