// The file layer every content loader opens files through: plain opens by
// path, and a search of a relative name under every registered root and every
// active sub-directory. Paths are in the game's form ('\' separators, the
// "game:\" prefix); the host maps them onto its game data root.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vantor {

struct FileRecord {
  std::FILE* stream;
  uint64_t size;
  uint32_t mode;  // 0 read, 1 write
  uint8_t size_known;
};

// The handle every caller holds: a separately allocated cell with the record.
struct GameFile {
  FileRecord* record;
};

// A holder of an open file, null for none.
struct FileRef {
  GameFile* file = nullptr;
};

// The host folder that "game:\" names; set by the host before any content is
// opened. Without it, game paths do not open.
void file_layer_set_game_root(const std::string& host_folder);
const std::string& file_layer_game_root();
// The host path of a game path: the root prefix replaced, '\' made '/'. False
// when the path names the game root and none is set, or climbs out of it
// with ".." parts.
bool game_path_to_host(const char* path, std::string* host_path);

// Mode 0 reads, mode 1 writes; other modes, missing files and anything that is
// not a regular file give null.
GameFile* file_open(const char* path, uint32_t mode);
// Closes and frees the record; the cell is freed by the caller (platform_free).
void file_close(GameFile* file);
// file_close, then the cell freed too (null: nothing).
void file_close_free(GameFile* file);
void file_ref_assign(FileRef* ref, GameFile* file);
GameFile* file_ref_get(const FileRef* ref);
// Closes and frees the held file; the holder keeps its word.
void file_ref_release(FileRef* ref);
void platform_free(void* pointer);
void* file_layer_malloc(size_t size);

uint32_t file_read(GameFile* file, void* buffer, uint32_t count);
uint32_t file_write(GameFile* file, const void* buffer, uint32_t count);
bool file_seek(GameFile* file, int32_t offset);
int32_t file_tell(GameFile* file);
// Measured once for a read file; a write file reports the size cached at open.
uint64_t file_get_size(GameFile* file);
// -1 when the file cannot be opened. No search roots.
int32_t file_size_by_name(const char* path);

// At most ten roots; an eleventh, a null or an unallocatable copy is refused.
bool search_root_add(const char* root);
bool search_root_remove(const char* root);
int32_t search_root_count();
const char* search_root_get(int32_t index);
// The active sub-directories: entries 0 and 1, then a null entry.
const char** search_subdirs();

// First match over roots in order, then sub-directories in order; null when
// none opens. Composed paths that do not fit the path buffer are not tried.
GameFile* file_open_search(const char* name);
GameFile* file_open_in_base_root(const char* name, uint32_t mode);
// False, leaving the entry unchanged, for a selector outside its table.
bool file_set_subdir_a(int32_t selector);
bool file_set_subdir_b(int32_t selector);
// Picks both sub-directories (an out-of-range selector gives the root itself
// and a false result) and registers the base root.
bool file_system_start(int32_t selector_a, int32_t selector_b);

// One file searched for, measured and read whole under a loader's bound.
struct WholeFile {
  enum class Result : uint8_t { kRead, kMissing, kTooLarge, kNoBuffer };
  Result result = Result::kMissing;
  uint64_t size = 0;  // as measured, for a loader's too-large line
  uint32_t got = 0;   // bytes read: fewer than size when the read fell short
  std::unique_ptr<char[]> bytes;  // got bytes and a 0 after them (kRead only)
  bool whole() const { return result == Result::kRead && got == size; }
  // The bytes read, for the binary readers.
  std::span<const uint8_t> view() const { return {reinterpret_cast<const uint8_t*>(bytes.get()), got}; }
};
// The loaders' pattern: search (file_open_search), measure, refuse a file over
// the limit (below 4 GiB), read whole, close. No lines of its own: each loader
// says what its file is and what it does without it.
WholeFile file_read_whole(const char* name, uint64_t limit);

// file_read_whole under a 1 GiB bound. False when the file is missing,
// unreadable or cannot be read completely.
bool file_load_whole(const char* name, std::vector<uint8_t>* bytes);

}  // namespace vantor
