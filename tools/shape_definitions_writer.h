// Writes shape definition files (the XML format of the named render
// resources, spelled as render/resources/constants.h documents) from a small
// model, and the fixture files of the sample data, the tests and the
// reader's fuzz seeds.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "render/resources/constants.h"

namespace vantor::tools {

struct ShapeVertexModel {
  std::optional<std::array<float, 4>> a, c;  // absent: no attributes (the defaults)
  std::vector<std::array<float, 4>> groups_b;
  std::vector<std::array<float, 2>> coordinates;  // u, v
};

struct ShapeCurveModel {
  std::optional<std::string> name;
  std::vector<float> keys;
};

struct ShapeMeshModel {
  std::optional<std::string> name;
  std::optional<int64_t> vertex_count, triangle_count;  // absent: no attribute
  std::vector<ShapeVertexModel> vertices;
  std::vector<std::array<int64_t, 3>> triangles;
  bool parameters = false;  // writes the parameters element
  std::vector<std::pair<std::optional<std::string>, float>> constants;
  bool curves = false;  // writes the curves element
  std::optional<int64_t> key_count, key_rate;
  std::vector<ShapeCurveModel> curve_list;
};

inline std::string shape_number(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.9g", v);
  return text;
}

inline std::string shape_attribute(const char* name, const std::string& value) {
  return std::string(" ") + name + "=\"" + value + "\"";
}

inline std::string shape_mesh_write(const ShapeMeshModel& m) {
  namespace rsc = resource_constants;
  std::string x = std::string("  <") + rsc::kMeshElement;
  if (m.name) x += shape_attribute(rsc::kMeshName, *m.name);
  if (m.vertex_count) x += shape_attribute(rsc::kVertexCount, std::to_string(*m.vertex_count));
  if (m.triangle_count) x += shape_attribute(rsc::kTriangleCount, std::to_string(*m.triangle_count));
  x += ">\n";
  if (m.parameters) {
    x += std::string("    <") + rsc::kParametersElement + ">\n";
    for (const auto& [name, value] : m.constants) {
      x += std::string("      <") + rsc::kParameterElement;
      if (name) x += shape_attribute(rsc::kParameterName, *name);
      x += shape_attribute(rsc::kParameterValue, shape_number(value)) + "/>\n";
    }
    x += std::string("    </") + rsc::kParametersElement + ">\n";
  }
  for (const ShapeVertexModel& v : m.vertices) {
    x += std::string("    <") + rsc::kVertexElement;
    for (int i = 0; i < 4; ++i) {
      if (v.a) x += shape_attribute(rsc::kGroupA[i], shape_number((*v.a)[size_t(i)]));
      if (v.c) x += shape_attribute(rsc::kGroupC[i], shape_number((*v.c)[size_t(i)]));
    }
    x += ">\n";
    for (const auto& b : v.groups_b) {
      x += std::string("      <") + rsc::kGroupBElement;
      for (int i = 0; i < 4; ++i) x += shape_attribute(rsc::kGroupB[i], shape_number(b[size_t(i)]));
      x += "/>\n";
    }
    for (const auto& uv : v.coordinates)
      x += std::string("      <") + rsc::kCoordinateElement + shape_attribute(rsc::kCoordinateU, shape_number(uv[0])) +
           shape_attribute(rsc::kCoordinateV, shape_number(uv[1])) + "/>\n";
    x += std::string("    </") + rsc::kVertexElement + ">\n";
  }
  for (const auto& t : m.triangles) {
    x += std::string("    <") + rsc::kTriangleElement;
    for (int i = 0; i < 3; ++i) x += shape_attribute(rsc::kTriangleIndex[i], std::to_string(t[size_t(i)]));
    x += "/>\n";
  }
  if (m.curves) {
    x += std::string("    <") + rsc::kCurvesElement;
    if (m.key_count) x += shape_attribute(rsc::kKeyCount, std::to_string(*m.key_count));
    if (m.key_rate) x += shape_attribute(rsc::kKeyRate, std::to_string(*m.key_rate));
    x += ">\n";
    for (const ShapeCurveModel& c : m.curve_list) {
      x += std::string("      <") + rsc::kCurveElement;
      if (c.name) x += shape_attribute(rsc::kCurveName, *c.name);
      x += ">";
      for (float k : c.keys) x += std::string("<") + rsc::kKeyElement + shape_attribute(rsc::kKeyValue, shape_number(k)) + "/>";
      x += std::string("</") + rsc::kCurveElement + ">\n";
    }
    x += std::string("    </") + rsc::kCurvesElement + ">\n";
  }
  x += std::string("  </") + rsc::kMeshElement + ">\n";
  return x;
}

// The whole file; without the library element the meshes stand at the top.
inline std::string shape_definitions_write(const std::vector<ShapeMeshModel>& meshes, bool library = true) {
  namespace rsc = resource_constants;
  std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  if (library) x += std::string("<") + rsc::kLibraryElement + ">\n";
  for (const ShapeMeshModel& m : meshes) x += shape_mesh_write(m);
  if (library) x += std::string("</") + rsc::kLibraryElement + ">\n";
  return x;
}

// A triangle of three vertices in the plane z = 0, coloured white, with one
// coordinate pair per vertex.
inline ShapeMeshModel shape_triangle_mesh(const std::string& name, float size = 1.0f) {
  ShapeMeshModel m;
  m.name = name;
  m.vertex_count = 3;
  m.triangle_count = 1;
  const float p[3][2] = {{0, 0}, {size, 0}, {0, size}};
  for (const auto& q : p) {
    ShapeVertexModel v;
    v.a = std::array<float, 4>{q[0], q[1], 0.0f, 1.0f};
    v.c = std::array<float, 4>{1.0f, 1.0f, 1.0f, 1.0f};
    v.groups_b.push_back({0.0f, 0.0f, 1.0f, 0.0f});
    v.coordinates.push_back({q[0], q[1]});
    m.vertices.push_back(v);
  }
  m.triangles.push_back({0, 1, 2});
  return m;
}

// The draw's 18 parameter names with unit scale and no motion, and five keys
// of offsetX at ten keys per unit of time.
inline ShapeMeshModel shape_animated_mesh() {
  namespace rsc = resource_constants;
  ShapeMeshModel m = shape_triangle_mesh("animated");
  m.parameters = true;
  for (const char* name : rsc::kShapeParamNames) {
    const std::string n = name;
    const bool unit = n.rfind("scale", 0) == 0 || n.rfind("colour", 0) == 0;
    m.constants.emplace_back(n, unit ? 1.0f : 0.0f);
  }
  m.curves = true;
  m.key_count = 5;
  m.key_rate = 10;
  m.curve_list.push_back({std::string("offsetX"), {0.0f, 1.0f, 2.0f, 3.0f, 4.0f}});
  return m;
}

// The sample data's definitions file (its animated triangle), relative to
// the game data root.
inline constexpr const char kSampleShapeFile[] = "shapes/sample_shape.xml";

// The front-end scene's prop: a triangle of side 1 lit fully whatever its
// facing (the resource-item program's two pixel weights 1), turning about z.
inline constexpr const char kSamplePropFile[] = "shapes/scene_prop.xml";
inline ShapeMeshModel shape_prop_mesh() {
  ShapeMeshModel m = shape_animated_mesh();
  m.name = "scene_prop";
  for (auto& [name, value] : m.constants)
    if (name == "pixelB" || name == "pixelC") value = 1.0f;
  m.curve_list.clear();
  m.curve_list.push_back({std::string("rotationZ"), {0.0f, 1.5f, 3.0f, 4.5f, 6.0f}});
  return m;
}

struct ShapeFixture {
  std::string name;
  std::string text;
  bool loads;  // the set ends loaded
};

// The fixture files: the valid ones load; of the faulty ones, those whose
// fault the reader mends load too.
inline std::vector<ShapeFixture> shape_fixture_files() {
  std::vector<ShapeFixture> f;
  f.push_back({"one_triangle.xml", shape_definitions_write({shape_triangle_mesh("tri")}), true});
  f.push_back({"animated.xml", shape_definitions_write({shape_animated_mesh()}), true});
  f.push_back({"two_meshes.xml", shape_definitions_write({shape_triangle_mesh("a"), shape_triangle_mesh("b", 2.0f)}),
               true});
  f.push_back({"no_library.xml", shape_definitions_write({shape_triangle_mesh("tri")}, false), false});
  {
    ShapeMeshModel two = shape_triangle_mesh("two");
    two.vertex_count = 2;
    f.push_back({"two_vertices.xml", shape_definitions_write({two, two}), false});
  }
  {
    ShapeMeshModel more = shape_animated_mesh();
    more.vertices.push_back(more.vertices[0]);
    more.triangles.push_back({2, 1, 0});
    more.curve_list[0].keys.push_back(5.0f);
    f.push_back({"more_elements.xml", shape_definitions_write({more}), true});
  }
  {
    ShapeMeshModel far = shape_triangle_mesh("far");
    far.triangles[0][2] = 3;
    f.push_back({"index_past.xml", shape_definitions_write({far}), false});
    f.push_back({"index_past_one_kept.xml", shape_definitions_write({far, shape_triangle_mesh("kept")}), true});
  }
  {
    ShapeMeshModel curves = shape_triangle_mesh("curves");
    curves.curves = true;
    curves.key_count = 3;
    curves.key_rate = 4;
    curves.curve_list.push_back({std::string("offsetY"), {1.0f, 2.0f}});
    f.push_back({"curves_no_parameters.xml", shape_definitions_write({curves}), true});
  }
  {
    ShapeMeshModel nameless = shape_triangle_mesh("nameless");
    nameless.parameters = true;
    nameless.constants.emplace_back(std::nullopt, 5.0f);
    nameless.constants.emplace_back(std::string("scaleX"), 2.0f);
    nameless.curves = true;
    nameless.key_count = 2;
    nameless.curve_list.push_back({std::nullopt, {1.0f, 2.0f}});
    f.push_back({"nameless.xml", shape_definitions_write({nameless}), true});
  }
  {
    const std::string whole = shape_definitions_write({shape_triangle_mesh("cut")});
    f.push_back({"truncated.xml", whole.substr(0, whole.size() / 2), false});
  }
  return f;
}

}  // namespace vantor::tools
