# Build step of the built-in shader set (run with cmake -P):
#   SOURCE_DIR  folder of the .vert/.frag sources, the two preludes and programs.txt
#   WORK_DIR    where the complete texts are written for the validator
#   OUTPUT      the generated .cpp that embeds them
#   VALIDATOR   glslangValidator
# Every source gets its stage's prelude after the #version line, is compiled
# by the validator, and every program's pair is linked, so a broken source
# fails the build instead of the game.

file(MAKE_DIRECTORY ${WORK_DIR})
file(GLOB sources ${SOURCE_DIR}/*.vert ${SOURCE_DIR}/*.frag)
list(SORT sources)
file(READ ${SOURCE_DIR}/prelude_vertex.glsl prelude_vert)
file(READ ${SOURCE_DIR}/prelude_pixel.glsl prelude_frag)

set(failures "")
set(entries "")
set(count 0)
foreach(src IN LISTS sources)
  get_filename_component(name ${src} NAME_WE)
  get_filename_component(ext ${src} LAST_EXT)
  string(SUBSTRING ${ext} 1 -1 stage)
  file(READ ${src} text)
  string(FIND "${text}" "\n" eol)
  string(SUBSTRING "${text}" 0 ${eol} first)
  if(NOT first STREQUAL "#version 330 core")
    string(APPEND failures "${src}: the first line must be #version 330 core\n")
    continue()
  endif()
  math(EXPR body_start "${eol} + 1")
  string(SUBSTRING "${text}" ${body_start} -1 body)
  set(full "${first}\n${prelude_${stage}}#line 2\n${body}")
  if(full MATCHES "\\)glsl\"")
    string(APPEND failures "${src}: contains the embedding delimiter\n")
    continue()
  endif()
  file(WRITE ${WORK_DIR}/${name}.${stage} "${full}")
  execute_process(COMMAND ${VALIDATOR} ${WORK_DIR}/${name}.${stage}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(APPEND failures "${src}:\n${out}${err}\n")
  endif()
  if(stage STREQUAL "vert")
    set(kind "ShaderStage::Vertex")
  else()
    set(kind "ShaderStage::Pixel")
  endif()
  string(APPEND entries "    {\"${name}\", ${kind}, R\"glsl(${full})glsl\"},\n")
  math(EXPR count "${count} + 1")
endforeach()

file(STRINGS ${SOURCE_DIR}/programs.txt lines REGEX "^[0-9]")
set(pairs "")
set(rows 0)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
  list(LENGTH fields n)
  if(NOT n EQUAL 4)
    string(APPEND failures "programs.txt: bad line '${line}'\n")
    continue()
  endif()
  list(GET fields 1 object)
  list(GET fields 2 vsrc)
  list(GET fields 3 psrc)
  if(NOT EXISTS ${WORK_DIR}/${vsrc}.vert OR NOT EXISTS ${WORK_DIR}/${psrc}.frag)
    string(APPEND failures "programs.txt: ${object} names a missing source\n")
    continue()
  endif()
  execute_process(COMMAND ${VALIDATOR} -l ${WORK_DIR}/${vsrc}.vert ${WORK_DIR}/${psrc}.frag
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(APPEND failures "${object} (${vsrc}.vert + ${psrc}.frag) does not link:\n${out}${err}\n")
  endif()
  string(APPEND pairs "    {\"${object}\", \"${vsrc}\", \"${psrc}\"},\n")
  math(EXPR rows "${rows} + 1")
endforeach()

if(failures)
  message(FATAL_ERROR "built-in shader sources:\n${failures}")
endif()

# The preludes on their own, for sources read again while the game runs.
foreach(stage vert frag)
  if(prelude_${stage} MATCHES "\\)glsl\"")
    message(FATAL_ERROR "${SOURCE_DIR}: a prelude contains the embedding delimiter")
  endif()
endforeach()

file(WRITE ${OUTPUT}.tmp "// Generated from render/shaders by build_shaders.cmake; do not edit.
#include \"render/shaders/shader_sources.h\"

namespace vantor {

const BuiltinShaderSource built_in_shader_sources[] = {
${entries}};
const size_t built_in_shader_source_count = ${count};

const BuiltinShaderPair built_in_shader_pairs[] = {
${pairs}};
const size_t built_in_shader_pair_count = ${rows};

const char* const built_in_shader_preludes[2] = {R\"glsl(${prelude_vert})glsl\", R\"glsl(${prelude_frag})glsl\"};

}  // namespace vantor
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
