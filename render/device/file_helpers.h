// Helpers of the render device layer that touch files: a file's last-write
// time, a whole file read into memory, a shader rebuilt from its source file
// when that file has become newer than the copy in use, and a PNG image read
// into RGBA pixels. The time and the whole-file read take device paths
// ("root:\name") through the kernel's file calls, so a name cannot leave its
// root; the PNG reader searches the data files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kiln/gfx/gfx.h"

namespace vantor {

// The platform's file time of the last write; 0 when the file is missing or
// the time cannot be read.
uint64_t file_last_write_time(const char* path);

// The file's bytes in *buffer and their count in *size. False for a missing,
// empty or unreadable file and for one above kFileReadLimit (the size is
// still given; no buffer is made for it); a read cut short leaves the buffer
// with the caller.
bool file_read_whole(const char* path, uint32_t* size, std::unique_ptr<uint8_t[]>* buffer);

// When the source file at path is newer than *time: the shader in *shader
// is unbound where current, the GPU waited for, and the file made into the
// catalogue row's program of that stage. Only when that succeeds is the old
// shader released, the new one stored and *time advanced; otherwise the old
// one stays (the reason in *error) and the next call tries again. True when
// a new shader was installed.
bool vertex_shader_reload(const char* path, int32_t row, kiln::gfx::Shader** shader, uint64_t* time,
                          std::string* error = nullptr);
bool pixel_shader_reload(const char* path, int32_t row, kiln::gfx::Shader** shader, uint64_t* time,
                         std::string* error = nullptr);

// A PNG found by the data-file search, decoded into width x height pixels of
// R, G, B, A (rows top to bottom). False, leaving every output untouched,
// when the file is missing or is not a whole, undamaged PNG.
bool png_file_read_rgba(const char* path, uint32_t* width, uint32_t* height, uint32_t* bytes_per_pixel,
                        std::unique_ptr<uint8_t[]>* pixels);

}  // namespace vantor
