// Writes ribbon path files (the XML format of render/ribbons/constants.h)
// from a small model, and the sample's path file, the tests' fixtures and
// the reader's fuzz seeds.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "render/ribbons/constants.h"

namespace vantor::tools {

struct RibbonPathModel {
  std::vector<std::array<float, 3>> points;
  std::vector<std::pair<int, int>> links;  // from, to (the point visited next, any)
};

inline std::string ribbon_paths_write(const std::vector<RibbonPathModel>& paths) {
  namespace rc = ribbon_constants;
  std::string out = "<?xml version=\"1.0\"?>\n<" + std::string(rc::kPathListElement) + ">\n";
  char line[160];
  for (const RibbonPathModel& path : paths) {
    out += "  <" + std::string(rc::kPathElement) + ">\n";
    for (const auto& p : path.points) {
      std::snprintf(line, sizeof line, "    <%s %s=\"%g\" %s=\"%g\" %s=\"%g\"/>\n", rc::kPointElement, rc::kAttrX,
                    double(p[0]), rc::kAttrY, double(p[1]), rc::kAttrZ, double(p[2]));
      out += line;
    }
    for (const auto& l : path.links) {
      std::snprintf(line, sizeof line, "    <%s %s=\"%d\" %s=\"%d\"/>\n", rc::kLinkElement, rc::kAttrFrom, l.first,
                    rc::kAttrTo, l.second);
      out += line;
    }
    out += "  </" + std::string(rc::kPathElement) + ">\n";
  }
  out += "</" + std::string(rc::kPathListElement) + ">\n";
  return out;
}

inline constexpr const char kSampleRibbonPathFile[] = "ribbons/sample_paths.xml";

// Two paths of a few links: an arc over the field and a zigzag above it.
inline std::vector<RibbonPathModel> sample_ribbon_paths() {
  return {
      {{{-8, 0, 0}, {-4, 3, 0}, {0, 4, 0}, {4, 3, 0}, {8, 0, 0}}, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 4}}},
      {{{8, 2, 1}, {4, -2, 1}, {0, 2, 1}, {-4, -2, 1}}, {{0, 1}, {1, 2}, {2, 3}, {3, 3}}},
  };
}

struct RibbonPathFixture {
  std::string name;
  std::string text;
};

// The reader's seeds and the tests' files: good, bad XML, no links, a link
// to a missing point, the two-path example and an empty list.
inline std::vector<RibbonPathFixture> ribbon_path_fixture_files() {
  return {
      {"sample_paths.xml", ribbon_paths_write(sample_ribbon_paths())},
      {"two_paths.xml", ribbon_paths_write({{{{0, 0, 0}, {1, 0, 0}}, {{0, 1}, {1, 0}}},
                                            {{{2, 0, 0}, {3, 0, 0}}, {{1, 0}}}})},
      {"no_links.xml", ribbon_paths_write({{{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {}}})},
      {"bad_link.xml", ribbon_paths_write({{{{0, 0, 0}, {1, 0, 0}}, {{0, 1}, {5, 0}}}})},
      {"bad_xml.xml", "<?xml version=\"1.0\"?>\n<RibbonPaths><Path><Point x=\"1\" y=\"2\"</Path>"},
      {"empty_list.xml", "<RibbonPaths/>\n"},
  };
}

}  // namespace vantor::tools
