# Shared compile settings and the helpers that turn a folder into a library,
# a test executable, a fuzz target or a benchmark.

add_library(vantor_options INTERFACE)
target_compile_options(vantor_options INTERFACE
  -Wall -Wextra -Wno-unused-parameter -ffp-contract=off)
target_include_directories(vantor_options INTERFACE ${CMAKE_SOURCE_DIR})

# Debug info names files relative to the checkout, so an object compiled in
# one checkout is right for any other and the compiler cache can share it
# (with CCACHE_BASEDIR at the checkout and CCACHE_NOHASHDIR, tools/run-tests.sh).
add_compile_options(-fdebug-prefix-map=${CMAKE_SOURCE_DIR}=.)

# Every test executable links the whole game with its debug info: compressed,
# a full build takes about a third less disk (the objects, and so the compiler
# cache's keys, stay as they are).
include(CheckLinkerFlag)
check_linker_flag(CXX -Wl,--compress-debug-sections=zlib VANTOR_HAVE_COMPRESSED_DEBUG)
if(VANTOR_HAVE_COMPRESSED_DEBUG)
  add_link_options(-Wl,--compress-debug-sections=zlib)
endif()

set(VANTOR_SAN_FLAGS "")
if(VANTOR_SANITIZE)
  set(VANTOR_SAN_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
elseif(VANTOR_TSAN)
  set(VANTOR_SAN_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
endif()
if(VANTOR_FUZZ)
  # Instrument every library for coverage; the fuzz executables add the driver.
  set(VANTOR_SAN_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
endif()
if(VANTOR_SAN_FLAGS)
  add_compile_options(${VANTOR_SAN_FLAGS})
  add_link_options(${VANTOR_SAN_FLAGS})
  # The checking builds link every test executable whole: lld does it several
  # times faster. (The normal build keeps the default linker, whose layout
  # the benchmarks' figures were measured with.)
  check_linker_flag(CXX -fuse-ld=lld VANTOR_HAVE_LLD)
  if(VANTOR_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# vantor_library(NAME [SHARED] [OUTPUT name] [EXCLUDE regex] [DEPENDS targets...])
# Builds every .cpp below the calling folder (except paths matching EXCLUDE,
# which the folder builds separately). A folder without sources yet becomes an
# interface library so that dependents link already.
function(vantor_library name)
  cmake_parse_arguments(ARG "SHARED" "OUTPUT;EXCLUDE" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  if(ARG_EXCLUDE AND sources)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(sources)
    if(ARG_SHARED)
      add_library(${name} SHARED ${sources})
    else()
      add_library(${name} STATIC ${sources})
    endif()
    target_link_libraries(${name} PUBLIC vantor_options ${ARG_DEPENDS})
    if(ARG_OUTPUT)
      set_target_properties(${name} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE vantor_options ${ARG_DEPENDS})
  endif()
endfunction()

include(GoogleTest)

# vantor_tests(FOLDER DEPENDS libs...)
# One test executable per source folder, from tests/FOLDER/**/*_test.cpp.
# Files named *_threads_test.cpp are the threading tests: the ThreadSanitizer
# build compiles only those. Every test executable is part of the target
# vantor_test_executables, which the test runs build.
function(vantor_tests folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  if(VANTOR_TSAN)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_threads_test.cpp)
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_test.cpp)
  endif()
  if(NOT sources)
    return()
  endif()
  file(GLOB_RECURSE support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_support.cpp)
  set(exe test_${folder})
  add_executable(${exe} ${sources} ${support})
  target_link_libraries(${exe} PRIVATE ${ARG_DEPENDS} vantor_test_support vantor_test_main GTest::gtest GTest::gmock)
  if(folder STREQUAL "app")
    # A title run keeps its title thread and render workers busy: it counts
    # as two processors.
    gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST PROPERTIES PROCESSORS 2)
  else()
    gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST)
  endif()
  add_dependencies(vantor_test_executables ${exe})
endfunction()
