// Walks arbitrary bytes as a ribbon path file: a text that does not parse,
// or whose links name points it does not have, gives no points; otherwise
// every point comes from a point element and there are at most as many as
// the file's links allow.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "render/ribbons/constants.h"
#include "render/ribbons/path_ribbon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<vantor::Vec4> points;
  std::string error;
  const bool ok = vantor::ribbon_path_document_walk(reinterpret_cast<const char*>(data), size, &points, &error);
  if (!ok && (!points.empty() || error.empty())) __builtin_trap();
  if (points.size() > vantor::ribbon_constants::kMaxPathPoints) __builtin_trap();
  for (const vantor::Vec4& p : points)
    if (p.w != 0.0f) __builtin_trap();
  // A path built from the points is finished and smoothed without fault.
  vantor::PathRibbon ribbon;
  vantor::RibbonPath path;
  ribbon.path = &path;
  for (const vantor::Vec4& p : points) vantor::ribbon_add_point(&ribbon, &p, 1.0f);
  vantor::ribbon_finish_path(&ribbon);
  if (points.size() >= 4 && path.points.size() < points.size()) __builtin_trap();
  return 0;
}
