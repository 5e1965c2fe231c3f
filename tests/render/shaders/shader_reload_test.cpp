// The built-in programs rebuilt from a folder of their sources while the
// game runs: the first look takes the files' times, a newer file rebuilds
// every program made from it once, and a folder that is none is refused.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "render/device/shader_object.h"
#include "render/device/vertex_layout.h"
#include "render/render_fixture.h"
#include "render/shaders/built_in_shaders.h"
#include "render/shaders/constants.h"
#include "render/shaders/shader_catalogue.h"
#include "render/shaders/shader_reload.h"
#include "render/shaders/shader_sources.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

// Starts with all built-in programs made from their embedded texts and with a private copy of the
// source folder, so that a test can change file times without touching the real sources.
class ShaderReload : public RenderTest {
 protected:
  ShaderReload() {
    // Layouts come before the programs: a program whose layout name is not found is made without a
    // declaration.
    shader_layout_map_init();
    built_in_shader_set().create();
    shader_reload_state_init();
    fs::copy(fs::path(VANTOR_SOURCE_DIR) / "render/shaders/glsl", dir.path(), fs::copy_options::recursive);
    // All copies get one time an hour back, so adding a second makes a file newer than at the
    // first look without moving it into the future.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& e : fs::directory_iterator(dir.path())) fs::last_write_time(e.path(), old);
  }
  // This body runs before dir is destroyed, so the last poll, which names no folder, comes while
  // the copy still exists.
  ~ShaderReload() override { shader_reload_poll(""); }
  test::TempDir dir;
};

TEST_F(ShaderReload, ANewerSourceRebuildsItsProgramsOnceAndAnEqualOneNothing) {
  const std::string folder = dir.path().string();
  // The first look only takes the times.
  EXPECT_EQ(shader_reload_step(folder), 0u);
  // With the call above this makes two full spans of kReloadPollSteps steps, all over unchanged
  // files.
  for (uint32_t i = 1; i < 2 * shader_constants::kReloadPollSteps; ++i) EXPECT_EQ(shader_reload_step(folder), 0u);
  EXPECT_EQ(shader_reload_poll(folder), 0u);

  const BuiltinShaderPair& pair = built_in_shader_pairs[0];
  // A vertex source can serve several rows, so the expected number of rebuilds is the number of
  // rows naming it, not 1 for the file.
  std::set<int> rows;
  for (int row = 0; row < kBuiltInShaderRows; ++row)
    if (std::string(built_in_shader_pairs[row].vertex_source) == pair.vertex_source) rows.insert(row);
  ShaderProgram* program = built_in_shader_object(0);
  kiln::gfx::Shader* old = program->vertex_shader;
  kiln::gfx::Shader* old_pixel = program->pixel_shader;
  const fs::path file = dir.path() / (std::string(pair.vertex_source) + ".vert");
  // Only the time moves and the text stays the same: the time alone sets off the rebuild.
  fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));
  // The fixture has already created programs, so the count is taken here and compared by
  // difference.
  const size_t made = dev().count("create_vertex_shader");
  EXPECT_EQ(shader_reload_poll(folder), rows.size());
  EXPECT_EQ(dev().count("create_vertex_shader"), made + rows.size());
  EXPECT_NE(program->vertex_shader, old);
  // The replaced vertex program must be released on the device, while the pixel program, whose
  // file is unchanged, keeps its object.
  EXPECT_FALSE(dev().is_live(old));
  EXPECT_EQ(program->pixel_shader, old_pixel);
  // The new time has been taken over, so a second look finds nothing. The running total then
  // equals the one rebuild.
  EXPECT_EQ(shader_reload_poll(folder), 0u);
  EXPECT_EQ(shader_reload_state().reloads, rows.size());
}

TEST_F(ShaderReload, NoFolderOrNotAFolderRebuildsNothing) {
  for (const std::string& folder : {std::string(), (dir.path() / "missing").string(),
                                   (dir.path() / "programs.txt").string()}) {
    EXPECT_EQ(shader_reload_poll(folder), 0u) << folder;
    // The files are made newer between two polls because a first look returns 0 even for a good
    // folder; only the second poll shows that the path was not taken up.
    for (const auto& e : fs::directory_iterator(dir.path()))
      fs::last_write_time(e.path(), fs::last_write_time(e.path()) + std::chrono::seconds(1));
    EXPECT_EQ(shader_reload_poll(folder), 0u) << folder;
  }
}

}  // namespace
}  // namespace vantor
