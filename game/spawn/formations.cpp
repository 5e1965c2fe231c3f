/*
 * Decodes colour-mapped images into lists of coloured points, caches them by the hash of their
 * name and spawns one entity per point across the play field's surface. A load claims its entry
 * under the lock, reads and decodes without it, then takes the lock again to publish. The spawners
 * walk the points without the lock, which relies on a loaded image staying unchanged. Releasing
 * the cache destroys the entries, so no load or walk may still be using one then.
 */
#include "game/spawn/formations.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <new>

#include "core/bases/shaped_kind.h"
#include "core/objects/hashes.h"
#include "entities/script_objects/drifter.h"
#include "entities/script_objects/script_target.h"
#include "game/spawn/spawn_constants.h"
#include "platform/bytes/byte_io.h"
#include "platform/system/file_layer.h"
#include "platform/threads/work_queue.h"
#include "script/script_game_vars.h"

namespace vantor {

namespace sc = spawn_constants;

// All 256 colours start as opaque white, and a successful decode overwrites every one of them.
FormationImage::FormationImage() {
  for (auto& c : colours)
    for (float& v : c) v = 1.0f;
}

namespace {

struct FormationEntry {
  FormationImage image;
  uint8_t loading = 0;  // a thread is reading the files
};

struct FormationCache {
  std::mutex lock;
  std::map<uint32_t, std::unique_ptr<FormationEntry>> entries;
};

// Built on the first call, which the language guards against two threads arriving together, so the
// preload and the scripts may race to the first look-up.
FormationCache& cache() {
  static FormationCache c;
  return c;
}

// The caller holds the lock.
FormationEntry* entry_of(const char* name) {
  auto& slot = cache().entries[string_hash31(name)];
  if (!slot) slot = std::make_unique<FormationEntry>();
  return slot.get();
}

// Missing and refused are kept apart because a missing mark lets the load go on, while a refused
// one stops it.
enum class FileRead { kMissing, kRead, kRefused };

// A missing file says nothing: the mark may be absent and the base comes later.
FileRead read_file(const std::string& path, WholeFile* whole) {
  *whole = file_read_whole(path.c_str(), sc::kFormationFileLimit);
  if (whole->result == WholeFile::Result::kMissing) return FileRead::kMissing;
  if (whole->result == WholeFile::Result::kTooLarge) {
    spdlog::warn("formation image {}: {} bytes is more than the {} a formation may have", path, whole->size,
                 sc::kFormationFileLimit);
    return FileRead::kRefused;
  }
  if (!whole->whole()) {
    spdlog::warn("formation image {}: the file could not be read whole", path);
    return FileRead::kRefused;
  }
  return FileRead::kRead;
}

// The offset of the pixels: after the header, the image id and the map.
bool pixels_at(std::span<const uint8_t> file, size_t* at, std::string* error) {
  // Must come before the next step, which reads byte 0 as the length of the image id. An id of 10
  // bytes moves the map and the pixels 10 bytes further on. An empty file is refused here too.
  if (file.size() < sc::kFormationHeaderSize) {
    *error = "shorter than its header";
    return false;
  }
  *at = sc::kFormationHeaderSize + file[0] + sc::kFormationMapSize;
  if (file.size() < *at) {
    *error = "shorter than its colour map";
    return false;
  }
  return true;
}

}  // namespace

// Every size is checked before the image is first written, so a false return leaves the image as
// it was. Setting loaded is left to the caller.
bool formation_image_decode(FormationImage* image, std::span<const uint8_t> base, std::span<const uint8_t> mark,
                            std::string* error) {
  size_t q = 0, q_mark = 0;
  if (!pixels_at(base, &q, error)) return false;
  const uint32_t width = load_le16(base.data() + sc::kFormationWidthOffset);
  const uint32_t height = load_le16(base.data() + sc::kFormationHeightOffset);
  const size_t pixels = size_t(width) * height;
  // The subtraction cannot wrap, since pixels_at has already made sure that the file reaches
  // offset q.
  if (base.size() - q < pixels) {
    *error = "shorter than its pixels";
    return false;
  }
  // The mark's own width and height are not read. Its pixels are indexed with the base's width, so
  // a mark lines up only when it has the same sides as the base.
  if (!mark.empty()) {
    std::string mark_error;
    if (!pixels_at(mark, &q_mark, &mark_error)) {
      *error = "its mark is " + mark_error;
      return false;
    }
    if (mark.size() - q_mark < pixels) {
      *error = "its mark is shorter than the base's pixels";
      return false;
    }
  }
  image->width = width;
  image->height = height;
  const size_t p = sc::kFormationHeaderSize + base[0];
  for (int i = 0; i < 256; ++i) {
    const uint8_t* e = base.data() + p + 3 * size_t(i);
    // The map stores blue, green, red, so the bytes are taken in reverse to give red, green, blue.
    image->colours[i][0] = float(e[2]) * sc::kFormationColourScale;
    image->colours[i][1] = float(e[1]) * sc::kFormationColourScale;
    image->colours[i][2] = float(e[0]) * sc::kFormationColourScale;
    image->colours[i][3] = 1.0f;
  }
  // Decoding into an image that already has points replaces them instead of adding to them.
  image->points.clear();
  for (uint32_t row = 0; row < height; ++row)
    for (uint32_t column = 0; column < width; ++column) {
      // Pixels lie row by row: with a width of 4, row 2 and column 1 give pixel 9 after q. Index 0
      // is background and makes no point.
      const uint8_t index = base[q + size_t(row) * width + column];
      if (index) image->points.push_back(FormationPoint{int32_t(column), int32_t(row), 0, index});
    }
  if (mark.empty()) return true;
  for (uint32_t row = 0; row < height; ++row)
    for (uint32_t column = 0; column < width; ++column) {
      if (!mark[q_mark + size_t(row) * width + column]) continue;
      // A pixel has at most one point, so the first match ends the search. A mark over a
      // background pixel finds no point and changes nothing.
      for (FormationPoint& point : image->points)
        if (point.column == int32_t(column) && point.row == int32_t(row)) {
          point.marked = 1;
          break;
        }
    }
  return true;
}

const FormationImage* formation_image_find(const char* name) {
  std::lock_guard<std::mutex> guard(cache().lock);
  return &entry_of(name)->image;
}

// Taking the lock pairs this with the publishing step of the load: a caller that sees loaded set
// also sees the finished points and colours.
bool formation_image_loaded(const FormationImage* image) {
  std::lock_guard<std::mutex> guard(cache().lock);
  return image && image->loaded != 0;
}

// Asking for an unknown name inserts an empty entry for it. A result of 0 can also mean a loaded
// image whose pixels are all background.
uint32_t formation_point_count(const char* name) {
  std::lock_guard<std::mutex> guard(cache().lock);
  const FormationImage& image = entry_of(name)->image;
  return image.loaded ? uint32_t(image.points.size()) : 0u;
}

void formation_image_load(const char* name) {
  FormationEntry* entry;
  {
    std::lock_guard<std::mutex> guard(cache().lock);
    entry = entry_of(name);
    // A caller that finds another thread loading returns at once without waiting, so coming back
    // from this function does not mean that the image is loaded.
    if (entry->image.loaded || entry->loading) return;
    // Set under the same lock as the test above, so two threads cannot both start on one name.
    entry->loading = 1;
  }
  const std::string base_path = std::string(sc::kFormationBasePrefix) + name + sc::kFormationBaseSuffix;
  const std::string mark_path = std::string(sc::kFormationMarkPrefix) + name + sc::kFormationMarkSuffix;
  WholeFile base, mark;
  FormationImage decoded;
  bool publish = false;
  const FileRead base_read = read_file(base_path, &base);
  if (base_read == FileRead::kRead) {
    if (read_file(mark_path, &mark) != FileRead::kRefused) {
      std::string error;
      publish = formation_image_decode(&decoded, base.view(), mark.view(), &error);
      if (!publish) spdlog::warn("formation image {}: refused, {}", name, error);
    }
  }
  std::lock_guard<std::mutex> guard(cache().lock);
  // Cleared after a failure as well, so that a later call can try the files again.
  entry->loading = 0;
  if (!publish) return;
  // Set on the local copy first; the points and the flag then reach the entry together under the
  // lock.
  decoded.loaded = 1;
  entry->image = std::move(decoded);
}

void formation_images_preload() {
  for (const char* name : sc::kBuiltInFormations) formation_image_load(name);
}

namespace {
void preload_job(void*) { formation_images_preload(); }
void work_completion_noop(void*) {}
}  // namespace

void formation_images_preload_post() {
  if (!work_queue_holder) return;
  WorkItem item;
  work_item_set(item, &preload_job, &work_completion_noop, nullptr, 0);
  (void)work_queue_post(work_queue_holder, &item);
}

void formation_images_release() {
  std::lock_guard<std::mutex> guard(cache().lock);
  cache().entries.clear();
}

namespace {

// The frame of the formation at the position: row 0 across the axis
// (mirrored for type 80), row 1 the second direction, row 2 the axis.
bool formation_frame(const Vec4* position, bool mirrored, Mat44* frame) {
  ShapedKind* field = play_field_shape.get();
  Vec4 a{};
  int32_t hint = -1;
  if (field) field->surface_normal_at(&a, position, &hint);
  // Both candidates are at right angles to the axis, and the test never picks a zero one for a
  // non-zero axis. For the axis (0, 1, 0) the differences are 1 and 0, which gives (0, 0, -1, 0).
  Vec4 n = std::fabs(a.z - a.y) > std::fabs(a.x - a.z) ? Vec4{0.0f, a.z, -a.y, 0.0f} : Vec4{-a.z, 0.0f, a.x, 0.0f};
  vec4_normalize(&n);
  // The cross product of n and the axis: n = (0, 0, -1) and a = (0, 1, 0) give t = (1, 0, 0).
  Vec4 t{n.y * a.z - n.z * a.y, n.z * a.x - n.x * a.z, n.x * a.y - n.y * a.x, 0.0f};
  vec4_normalize(&t);
  // Flipped only after t is worked out, because the cross product would otherwise turn t round as
  // well.
  if (mirrored) n = Vec4{-n.x, -n.y, -n.z, -n.w};
  const Vec4 rows[4] = {n, t, a, Vec4{0.0f, 0.0f, 0.0f, 1.0f}};
  for (int r = 0; r < 4; ++r) {
    frame->m[r][0] = rows[r].x;
    frame->m[r][1] = rows[r].y;
    frame->m[r][2] = rows[r].z;
    frame->m[r][3] = rows[r].w;
  }
  return true;
}

template <typename Make>
void formation_walk(const Vec4* position, const char* name, bool mirrored, float su, float sv, Make make) {
  if (script_game_vars.round_over) return;
  const FormationImage* image = formation_image_find(name);
  if (!formation_image_loaded(image)) return;
  Mat44 frame;
  formation_frame(position, mirrored, &frame);
  // The halves are whole numbers. A width of 5 gives 2 and columns from -2 to 2; a width of 4 also
  // gives 2, but columns from -2 to 1, so even sizes sit half a cell off centre.
  const float hw = float(image->width / 2), hh = float(image->height / 2);
  for (const FormationPoint& point : image->points) {
    const float u = su * (float(point.column) - hw);
    const float v = sv * (float(point.row) - hh);
    // The offset is made whole by the frame first, then added to the base.
    const Vec4 grid{u, v, 0.0f, 0.0f};
    Vec4 offset;
    vec4_transform_mat4(&offset, &grid, &frame);
    const Vec4 p{position->x + offset.x, position->y + offset.y, position->z + offset.z, position->w + offset.w};
    make(p, point, image);
  }
}

}  // namespace

void formation_spawn_type68(const Vec4* position, const char* name, int32_t value, float first_spacing,
                            float second_spacing) {
  formation_walk(position, name, false, first_spacing, second_spacing,
                 [&](const Vec4& p, const FormationPoint& point, const FormationImage* image) {
                   const float* c = image->colours[point.palette_index];
                   // The fourth component carries the mark, 1 or 0, in place of the map's alpha.
                   const Vec4 colour{c[0], c[1], c[2], point.marked ? 1.0f : 0.0f};
                   // When no target can be allocated this point is left out and the walk goes on
                   // with the next.
                   if (ScriptTarget* t = script_target_allocate()) script_target_setup(t, &p, &colour, value);
                 });
}

void formation_spawn_type80(const Vec4* position, const char* name, float spacing) {
  // The mark is not read for this type, so marked and unmarked points are set up alike, with the
  // map's own alpha of 1.
  formation_walk(position, name, true, spacing, spacing,
                 [&](const Vec4& p, const FormationPoint& point, const FormationImage* image) {
                   if (void* storage = world_storage_take(sizeof(Drifter), std::nothrow))
                     drifter_setup(storage, &p, image->colours[point.palette_index]);
                 });
}

}  // namespace vantor
