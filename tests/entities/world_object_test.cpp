// World objects: construction, the list, destruction, definition binding,
// kind parameters and render entries, and the helpers beside them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "core/objects/hashes.h"
#include "core/bases/object_definition.h"
#include "entities/field_kinds.h"
#include "entities/world/definition_binding.h"
#include "entities/world/world_helpers.h"
#include "platform/maths/vector_math.h"
#include "render/api/render_objects.h"
#include "render/api/scene_view.h"
#include "render/resources/scene_params.h"
#include "render/resources/shape_instance.h"
#include "world_fixture.h"

namespace vantor {
namespace {

using test::WorldTest;

// w is 0 here, so a w of 1 in a constructed object's position comes from the constructor.
const Vec4 kAt{100.0f, 50.0f, 7.0f, 0.0f};

// A part list of n named lines for the stride tests.
const char kThreeParts[] =
    "<object><lines file=\"body.part\"><point x=\"0\" y=\"0\" z=\"0\"/><point x=\"1\" y=\"0\" z=\"0\"/>"
    "<link first=\"0\" second=\"1\"/></lines>"
    "<faces file=\"fin.part\"><vertex x=\"0\" y=\"0\" z=\"0\"/><vertex x=\"1\" y=\"0\" z=\"0\"/>"
    "<vertex x=\"0\" y=\"1\" z=\"0\"/><face first=\"0\" second=\"1\" third=\"2\"/></faces></object>";

// Each part has a single point at x = i and a file name of its own, such as p0_pieces.part. The
// binding test finds these parts in the definition's tagged_parts, in document order. With n = 0
// the object element is empty.
std::string tagged_document(int n) {
  std::string text = "<object>";
  for (int i = 0; i < n; ++i)
    text += "<lines file=\"p" + std::to_string(i) + "_pieces.part\"><point x=\"" + std::to_string(i) +
            "\" y=\"0\" z=\"0\"/></lines>";
  return text + "</object>";
}

TEST_F(WorldTest, StartHeadingFollowsTheSurfaceNormal) {
  struct Case {
    Vec4 normal, heading;
  };
  // The first two headings equal the normal crossed with +y: (0, 0, 1) x (0, 1, 0) = (-1, 0, 0). A
  // normal along y would give zero that way, and its expected heading equals the cross with +x
  // instead: (0, 1, 0) x (1, 0, 0) = (0, 0, -1).
  const Case cases[] = {
      {{0, 0, 1, 0}, {-1, 0, 0, 0}},
      {{1, 0, 0, 0}, {0, 0, 1, 0}},
      {{0, 1, 0, 0}, {0, 0, -1, 0}},
      {{0, 0, 0, 0}, {0, 0, 0, 0}},  // a zero normal leaves a zero heading
      {{0, 0, 2, 0}, {-1, 0, 0, 0}},  // normalised
  };
  for (const Case& c : cases) {
    // Must be set before the object is built, because the constructor asks the field for the
    // normal.
    field.normal = c.normal;
    WorldObject object(&kAt, 3, nullptr);
    EXPECT_FLOAT_EQ(object.direction.x, c.heading.x);
    EXPECT_FLOAT_EQ(object.direction.y, c.heading.y);
    EXPECT_FLOAT_EQ(object.direction.z, c.heading.z);
    EXPECT_EQ(object.direction.w, 0.0f);
  }
}

// On every field kind, registered as the play field or not, a new object's
// hint and frame are what asking the field at its start and building the
// frame from the field's answer there give, bit for bit, and the answer it
// keeps is the field's.
TEST_F(WorldTest, ANewObjectsFrameIsTheFieldsOwnOnEveryKind) {
  const test::FieldKinds kinds;
  // The fixed seed repeats the same places on each run of a build, so a failing object number in
  // the trace can be found again.
  std::mt19937 random(94);
  std::uniform_real_distribution<float> coordinate(-16.0f, 16.0f);
  for (const auto& owned : kinds.fields) {
    ShapedKind* field = owned.get();
    ASSERT_NE(field, nullptr);
    services.field = field;
    for (int i = 0; i < 24; ++i) {
      SCOPED_TRACE(testing::Message() << "kind " << field->get_kind() << ", object " << i);
      // Every third object's field is not the registered one.
      const bool own = i % 3 != 0;
      play_field_shape = own ? field : &this->field;
      // Braces evaluate their values from left to right, so the draws go to x, y and z in a fixed
      // order.
      const Vec4 at{coordinate(random), coordinate(random), coordinate(random), 1.0f};
      // Every eighth object has type 1, which keeps an identity matrix. The others have type 3 and
      // get a frame built from the heading.
      WorldObject object(&at, i % 8 == 0 ? 1 : 3, nullptr);
      Vec4 n;
      int32_t hint = -1;
      field->surface_normal_at(&n, &at, &hint);
      Mat44 plain;
      mat44_identity(&plain);
      // The same hint goes through both calls, so the check below compares the value left by the
      // last one made. For type 1 that is the field's own answer.
      if (object.type_number != 1) orientation_from_direction(&plain, &at, &object.direction, &hint);
      EXPECT_EQ(object.surface_index, hint);
      // Compared as bytes, so even 0.0 against -0.0 fails, which a float comparison would let
      // through.
      EXPECT_EQ(std::memcmp(&object.local_matrix, &plain, sizeof(Mat44)), 0);
      Vec4 kept;
      object_field_normal(&kept, &object, field);
      field->surface_normal_at(&n, &at, &hint);
      EXPECT_EQ(std::memcmp(&kept, &n, sizeof(Vec4)), 0);
    }
  }
  // The kinds are local to the test body and die before TearDown runs its clean-up, so neither
  // pointer may be left on one of them.
  play_field_shape = &this->field;
  services.field = &this->field;
}

// Type 1 keeps an identity matrix although it stands at kAt. Type 2 gets its heading in row 0, the
// surface normal in row 2 and its position in row 3.
TEST_F(WorldTest, ConstructionFillsTheRecordAndTheMatrixByType) {
  WorldObject player(&kAt, 1, "absent");
  EXPECT_EQ(player.position.w, 1.0f);
  EXPECT_EQ(player.previous_position.x, 100.0f);
  EXPECT_EQ(player.definition_name_hash, string_hash31("absent"));
  EXPECT_EQ(player.surface_index, 0);  // the field answered through it
  EXPECT_EQ(player.definition, nullptr);
  EXPECT_EQ(player.no_secondary_parts, 1);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(player.local_matrix.m[r][c], r == c ? 1.0f : 0.0f);

  WorldObject other(&kAt, 2, nullptr);
  EXPECT_FLOAT_EQ(other.local_matrix.m[0][0], -1.0f);  // the heading
  EXPECT_FLOAT_EQ(other.local_matrix.m[2][2], 1.0f);   // the surface normal
  // Either sign is accepted for the side axis; only its length along y is checked.
  EXPECT_FLOAT_EQ(std::fabs(other.local_matrix.m[1][1]), 1.0f);
  EXPECT_EQ(other.local_matrix.m[3][0], 100.0f);
  EXPECT_EQ(other.local_matrix.m[3][1], 50.0f);
  EXPECT_EQ(other.local_matrix.m[3][2], 7.0f);
  EXPECT_EQ(other.local_matrix.m[3][3], 1.0f);
  EXPECT_EQ(other.radius, 0.0f);
  EXPECT_EQ(other.spawn_duration, 1.0f);
  EXPECT_EQ(other.exemption, 0u);
}

TEST_F(WorldTest, ConstructionKeepsTheNamesHashWhateverTheNameFinds) {
  // As first written the constructor hashed the name itself before binding.
  document("plain", kThreeParts);
  const std::string long_name(300, 'l');
  // "plain" comes again at the end, after names that found nothing, and must still bind.
  const char* const names[] = {nullptr, "", "plain", "absent", "pl\\ain", long_name.c_str(), "plain"};
  for (const char* name : names) {
    for (int32_t type : {1, 2, 59}) {
      WorldObject object(&kAt, type, name);
      // The hash is taken from the name exactly as passed, with its backslash or all its 300
      // characters, and does not depend on a definition being found. A null name gives 0.
      EXPECT_EQ(object.definition_name_hash, name ? string_hash31(name) : 0u) << (name ? name : "(null)") << type;
      EXPECT_EQ(object.definition != nullptr, name && std::string(name) == "plain") << (name ? name : "(null)");
    }
  }
}

TEST_F(WorldTest, TheListAppendsUnlinksAndClears) {
  OwningObjectList& list = world_object_list();
  // The list is a ring through its own head, so an empty one points at itself in both directions.
  EXPECT_EQ(list.next, &list);
  world_object_list_clear();  // an empty list calls nothing
  auto* first = new WorldObject(&kAt, 2, nullptr);
  EXPECT_EQ(list.next, &first->list_node);
  EXPECT_EQ(list.previous, &first->list_node);
  EXPECT_EQ(first->list_node.next, &list);
  EXPECT_EQ(first->list_node.previous, &list);
  auto* second = new WorldObject(&kAt, 2, nullptr);
  EXPECT_EQ(list.previous, &second->list_node);
  EXPECT_EQ(first->list_node.next, &second->list_node);
  // Deleting unlinks the node by itself: second becomes the first entry and its previous link goes
  // back to the head.
  delete first;
  EXPECT_EQ(list.next, &second->list_node);
  EXPECT_EQ(second->list_node.previous, &list);

  alignas(WorldObject) unsigned char storage[sizeof(WorldObject)];
  // The object lives in stack storage, so it must be destroyed without freeing. It joined the list
  // after second, and once it is destroyed the list ends at second again.
  WorldObject* in_place = world_object_init(storage, &kAt, 2, nullptr);
  world_object_delete(in_place, 0);  // destroyed, storage kept
  EXPECT_EQ(list.previous, &second->list_node);
  // second is left to this call, and the test must not use the pointer afterwards.
  world_object_list_clear();
  EXPECT_EQ(list.next, &list);
  EXPECT_EQ(list.previous, &list);
}

TEST_F(WorldTest, BindingTakesEveryPrimaryPartAndAThinnedSecondList) {
  document("plain", kThreeParts);
  WorldObject plain(&kAt, 2, "plain");
  ASSERT_NE(plain.definition, nullptr);
  // Both parts are foreign to a kind: they merge into one part named after the first.
  ASSERT_EQ(plain.primary_parts.size(), 1u);
  EXPECT_EQ(plain.primary_parts[0].definition_part->name, "body");
  EXPECT_EQ(plain.primary_parts[0].definition_part->line_count, 1u);
  EXPECT_EQ(plain.primary_parts[0].definition_part->triangle_count, 1u);
  EXPECT_TRUE(plain.secondary_parts.empty());
  EXPECT_EQ(plain.no_secondary_parts, 1);
  EXPECT_EQ(plain.primary_parts[0].part_visible, 1);
  EXPECT_EQ(plain.primary_parts[0].part_word, -1);

  struct Case {
    int parts;
    float factor;
    int32_t type;
    std::vector<size_t> kept;
  };
  // The stride falls from n at factor 0 to 1 at factor 1, and the parts kept are 0, stride, 2 *
  // stride and so on. Five parts with stride 3 keep 0 and 3; with stride 5 they keep only 0. Type
  // 59 keeps every part at the same factor that thins type 2.
  const Case cases[] = {
      {5, 0.5f, 2, {0, 3}},       // stride 3
      {5, 0.5f, 59, {0, 1, 2, 3, 4}},
      {5, 0.0f, 2, {0}},          // stride n
      {5, 1.0f, 2, {0, 1, 2, 3, 4}},
      {1, 0.0f, 2, {0}},
      {0, 0.5f, 2, {}},
      {5, 3.0f, 2, {0, 1, 2, 3, 4}},  // a stride below 1 counts as 1
  };
  for (const Case& c : cases) {
    const std::string name = "tagged" + std::to_string(c.parts);
    // Cases with the same part count share one name and one text, so it does not matter whether
    // the cache still holds an earlier load.
    document(name, tagged_document(c.parts));
    // Set before the bind, because the second list is thinned there.
    services.detail = c.factor;
    // Built without a name, so the parts checked below come from the explicit bind alone.
    WorldObject object(&kAt, c.type, nullptr);
    object_bind_definition(&object, name.c_str());
    ASSERT_NE(object.definition, nullptr) << name;
    ASSERT_EQ(object.secondary_parts.size(), c.kept.size()) << c.parts << " " << c.factor << " " << c.type;
    for (size_t i = 0; i < c.kept.size(); ++i)
      EXPECT_EQ(object.secondary_parts[i].definition_part, &object.definition->tagged_parts[c.kept[i]]);
    // Every part as made one by one: its defaults and its definition part.
    for (const ObjectPartArray* parts : {&object.primary_parts, &object.secondary_parts})
      for (const ObjectPart& got : *parts) {
        ObjectPart want;
        object_part_init(&want);
        want.definition_part = got.definition_part;
        // The whole part is compared as bytes, so want has to go through object_part_init first
        // and may differ from the defaults only in definition_part.
        EXPECT_EQ(std::memcmp(&got, &want, sizeof want), 0) << c.parts << " " << c.type;
      }
  }

  // Without a definition the parts stay as they were.
  WorldObject none(&kAt, 2, "");
  object_bind_definition(&none, "missing");
  // A failed bind still stores the name it was asked for, but leaves the definition null and the
  // part lists empty.
  EXPECT_EQ(none.definition, nullptr);
  EXPECT_STREQ(none.definition_name, "missing");
  EXPECT_TRUE(none.primary_parts.empty());
}

TEST_F(WorldTest, DefinitionNamesAtTheCacheKeyLimitBindAsTheCacheTakesThem) {
  // "objects/" and the name: a key of 259 characters is the longest the
  // cache takes (its file name is then too long to load); a longer one
  // finds nothing and leaves no record behind.
  struct Case {
    size_t length;
    bool found, recorded;
  };
  // The prefix "objects/" has 8 characters, so a name of 251 gives 8 + 251 = 259 and still fits
  // the key, while 252 gives 260 and does not. The 251 case finds no definition but is recorded
  // all the same.
  const Case cases[] = {{1, true, true},     {8, true, true},     {100, true, true},  {240, true, true},
                        {251, false, true},  {252, false, false}, {400, false, false}};
  for (const Case& c : cases) {
    // The fill letter depends on the length, so the names differ in more than their size. A length
    // of 1 gives just "n".
    const std::string name = "n" + std::string(c.length - 1, char('a' + c.length % 26));
    if (c.found) document(name, kThreeParts);
    // Taken before the bind, so each case is judged by what it adds and not by the records of
    // earlier cases.
    const size_t records = cache.records.size();
    WorldObject object(&kAt, 2, nullptr);
    object_bind_definition(&object, name.c_str());
    EXPECT_EQ(object.definition_name_hash, string_hash31(name.c_str())) << c.length;
    ASSERT_EQ(object.definition != nullptr, c.found) << c.length;
    EXPECT_EQ(object.primary_parts.size(), c.found ? 1u : 0u) << c.length;
    EXPECT_EQ(cache.records.size(), records + (c.recorded ? 1u : 0u)) << c.length;
  }
}

// Holds everything one kind record refers to. After fill_kind the record points into this struct's
// own arrays and the arena points at its members, so it must not be copied or moved, and it must
// stay alive while an object may still look the kind up.
struct KindFixture {
  KindParamRecord record{};
  PartSetting settings[2]{};
  AttachmentParams attachment{};
  PartDescription parts[2]{};
  EntryDescription entries[2]{};
  PropItemDef resource{"glow"};
  const char* group_names[1] = {"fin"};
  PartGroup groups[1]{};
  AppearanceEffectBlock appearance{0.75f};
};

// A resource name the cache knows, its file's set in the given state.
void known_resource(const char* name, uint32_t state) {
  // This cache outlives the test, so a test that adds a name here resets the cache at its end. The
  // file is given the same name as the resource, which is why the set is stored under that name
  // too.
  ShapeResourceCache& cache = shape_resource_cache();
  cache.files[name] = name;
  cache.settings[name] = ShapeRenderSettings{};
  cache.sets[name].state = state;
}

// Arrays are linked by pointer and count, while the attachment and the entries' resources are
// reached through arena handles. The record itself is not added here: each test does that and
// chooses the name that finds it.
void fill_kind(KindFixture& k, test::TestArena& arena) {
  k.record.name = "kind";
  k.record.spawn_fade_length = 0.5f;
  k.record.radius = 10.0f;
  k.record.scale = 2.0f;
  k.record.kind_value = 3.0f;
  // The alphas of c and b, 0.3 and 0.4, do not reach the object, which gets 1 there. The alpha of
  // d, 0.6, does.
  const float c[4] = {0.9f, 0.2f, 0.1f, 0.3f}, d[4] = {0.1f, 0.8f, 0.3f, 0.6f}, b[4] = {0.2f, 0.3f, 0.9f, 0.4f};
  for (int i = 0; i < 4; ++i) {
    k.record.colour_c[i] = c[i];
    k.record.colour_d[i] = d[i];
    k.record.colour_b[i] = b[i];
  }
  k.record.outer_factor = 1.5f;
  // The name is in capitals while the document's part is "body", so this setting applies only if
  // case is ignored. The rate is in degrees: 90 becomes a spin_rate of pi / 2, about 1.5708.
  k.settings[0] = PartSetting{"BODY", {0, 0, 1}, 90.0f, 1, {0.5f, 0.5f, 0.5f, 1}, 1, {0.25f, 0.25f, 0.25f, 1}};
  k.settings[1] = PartSetting{"Fin", {1, 0, 0}, 0.0f, 0, {1, 0, 0, 1}, 0, {0, 1, 0, 1}};
  k.record.part_settings = DataArray{k.settings, 2};
  k.groups[0].names = DataArray{k.group_names, 1};
  k.record.part_groups = DataArray{k.groups, 1};
  k.attachment.enabled = 1;
  k.attachment.lifetime = 2.0f;
  k.record.attachment = arena.add(&k.attachment);
  k.parts[0].resource_name = "body";
  k.parts[1].resource_name = "trim";
  k.record.part_descriptions = DataArray{k.parts, 2};
  const DataHandle resource = arena.add(&k.resource);
  k.entries[0] = EntryDescription{"glow", resource, {4, 5, 6}, {90, 0, 0}, {2, 3, 4}, {1, 0.5f, 0.25f, 1}, 0.5f};
  // The stale handle gets a second arena block for the same record, so the first entry's handle
  // keeps its matching serial and still resolves.
  k.entries[1] = EntryDescription{nullptr, arena.stale(&k.resource), {}, {}, {1, 1, 1}, {1, 1, 1, 1}, 0.0f};
  k.record.entry_descriptions = DataArray{k.entries, 2};
}

TEST_F(WorldTest, KindParametersSetScaleColoursRadiiAttachmentAndParts) {
  document("kind", kThreeParts);
  KindFixture k;
  fill_kind(k, *arena);
  // The record and its links must be in place before entity_apply_kind_params looks them up by the
  // object's name.
  services.first["kind"] = arena->add(&k.record);
  services.links.appearance_effect = arena->add(&k.appearance);
  services.links_set = true;
  known_resource("glow", 4);

  WorldObject object(&kAt, 2, "kind");
  const float outline[1][3] = {{1, 2, 3}};
  object.outline_points = outline;
  object.outline_point_count = 1;
  const size_t live_before = render_objects_live_count();
  entity_apply_kind_params(&object);
  EXPECT_EQ(object.scale_x, 2.0f);
  EXPECT_EQ(object.scale_z, 2.0f);
  // The radii build on each other: the record's 10 is kept as the base, 10 * scale 2 = 20 is the
  // radius, and 20 * outer factor 1.5 = 30 is the outer radius.
  EXPECT_EQ(object.base_radius, 10.0f);
  EXPECT_EQ(object.radius, 20.0f);
  EXPECT_EQ(object.outer_radius, 30.0f);
  EXPECT_EQ(object.kind_value, 3.0f);
  EXPECT_EQ(object.colour_c[0], 0.9f);
  EXPECT_EQ(object.colour_c[3], 1.0f);  // the record's alpha is not used
  EXPECT_EQ(object.colour_b[2], 0.9f);
  EXPECT_EQ(object.colour_b[3], 1.0f);
  EXPECT_EQ(object.colour_d[3], 0.6f);
  EXPECT_EQ(object.surface_param, 1.0f);
  EXPECT_EQ(object.spawn_duration, 0.5f);  // the record's fade beats the default
  // The object has a definition, so the outline set by hand is dropped. Without one it stays, as
  // the test without a kind record shows.
  EXPECT_EQ(object.outline_points, nullptr);
  EXPECT_EQ(object.outline_point_count, 0);
  ASSERT_NE(object.attachment, nullptr);
  EXPECT_EQ(attachment_value(&object)->fields.lifetime, 2.0f);

  // Settings match part names ignoring case; a zero rate sets no spin.
  ASSERT_EQ(object.primary_parts.size(), 2u);
  const ObjectPart& body = object.primary_parts[0];
  EXPECT_EQ(body.spinning, 1);
  EXPECT_NEAR(body.spin_rate, 1.5707964f, 1e-6f);
  EXPECT_EQ(body.spin_axis.z, 1.0f);
  EXPECT_EQ(body.own_colour_c, 1);
  EXPECT_EQ(body.part_colour_d[0], 0.25f);
  const ObjectPart& fin = object.primary_parts[1];
  EXPECT_EQ(fin.spinning, 0);
  EXPECT_EQ(fin.spin_axis.x, 1.0f);
  EXPECT_EQ(fin.part_colour_c[1], 0.0f);

  ASSERT_EQ(object.drawable_parts.size(), 2u);
  // One drawable is made for each of the record's two part descriptions, whatever parts the
  // definition has.
  EXPECT_EQ(render_objects_live_count(), live_before + 2);
  EXPECT_EQ(object.drawable_parts[0]->matrix.m[3][0], 100.0f);

  // One entry: the stale resource handle is skipped.
  ASSERT_EQ(object.render_entries.size(), 1u);
  ShapeInstance* entry = object.render_entries[0];
  EXPECT_STREQ(shape_instance_tag(entry), "glow");
  EXPECT_EQ(entry->colour[1], 0.5f);
  EXPECT_EQ(entry->speed, 0.5f);
  EXPECT_EQ(scene_view()->attachments.back(), entry);
  // Scale (2, 3, 4), a quarter turn about x, then the offset.
  const Mat44& m = entry->world_matrix;
  // Vectors are rows here. Row 1 is the y axis scaled by 3 and turned onto +z, and row 2 is the z
  // axis scaled by 4 and turned onto -y. The offset (4, 5, 6) is in row 3, neither scaled nor
  // turned.
  EXPECT_NEAR(m.m[0][0], 2.0f, 1e-6f);
  EXPECT_NEAR(m.m[1][2], 3.0f, 1e-6f);
  EXPECT_NEAR(m.m[2][1], -4.0f, 1e-6f);
  EXPECT_EQ(m.m[3][0], 4.0f);
  EXPECT_EQ(m.m[3][1], 5.0f);
  EXPECT_EQ(m.m[3][2], 6.0f);
  EXPECT_EQ(m.m[3][3], 1.0f);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(entry->second_matrix.m[r][c], r == c ? 1.0f : 0.0f);

  // A second application adds a second set of drawables.
  entity_apply_kind_params(&object);
  EXPECT_EQ(object.drawable_parts.size(), 4u);
  object_parts_apply(&object, &k.parts[1]);
  // Index 3 is the last drawable of the second set, so the override must reach past the first two.
  EXPECT_EQ(object.drawable_parts[3]->override_part, &k.parts[1]);
  shape_resource_cache_reset(&shape_resource_cache());
}

TEST_F(WorldTest, TheKindsDrawablesStandAtThePlainPlacementOnSeededPlaces) {
  KindFixture k;
  fill_kind(k, *arena);
  // No attachment or entries: only the drawables are looked at.
  k.record.attachment = DataHandle{};
  k.record.entry_descriptions = DataArray{};
  const DataHandle kind = arena->add(&k.record);
  services.first["kind"] = kind;
  // Both names lead to the same record, but this handle does not resolve, so an object named
  // "stale" must end up as if it had no kind.
  services.first["stale"] = arena->stale(&k.record);
  std::mt19937 rng(77);
  std::uniform_real_distribution<float> place(-600.0f, 600.0f);
  for (int n = 0; n < 60; ++n) {
    SCOPED_TRACE(n);
    const uint32_t parts = rng() % 3;
    // The record is changed in place. The arena block points at it, so the next lookup sees the
    // new values without a new handle. The count runs from 0 to 2, which covers a kind without
    // drawables.
    k.record.part_descriptions = DataArray{k.parts, parts};
    k.record.spawn_fade_length = rng() % 2 ? 0.5f : 0.0f;
    const Vec4 at{place(rng), place(rng), place(rng), 0.0f};
    const bool stale = rng() % 5 == 0;
    WorldObject object(&at, 2, stale ? "stale" : "kind");
    // Read anew in each round, so that only what this object's call creates is counted.
    const size_t live_before = render_objects_live_count();
    entity_apply_kind_params(&object);
    // The plain placement: identity, then the position as the last row.
    Mat44 plain;
    mat44_identity(&plain);
    plain.m[3][0] = object.position.x;
    plain.m[3][1] = object.position.y;
    plain.m[3][2] = object.position.z;
    plain.m[3][3] = object.position.w;
    const size_t made = stale ? 0 : parts;
    ASSERT_EQ(object.drawable_parts.size(), made);
    EXPECT_EQ(render_objects_live_count(), live_before + made);
    for (size_t i = 0; i < made; ++i) {
      EXPECT_EQ(std::memcmp(&object.drawable_parts[i]->matrix, &plain, sizeof plain), 0) << i;
      EXPECT_EQ(object.drawable_parts[i]->size[0], object.drawable_parts[0]->size[0]);
    }
    // A stale record or a fade length of 0 leaves the default of 1. links_set is false in this
    // test, so no appearance block supplies another value.
    EXPECT_EQ(object.spawn_duration, !stale && k.record.spawn_fade_length > 0.0f ? 0.5f : 1.0f);
  }
}

TEST_F(WorldTest, WithoutAKindRecordOnlyTheDefaultsApply) {
  AppearanceEffectBlock appearance{0.75f};
  services.links.appearance_effect = arena->add(&appearance);
  services.links_set = true;
  KindParamRecord record{};
  record.name = "stale";
  // The name is found but its handle does not resolve, which must have the same effect as no
  // record at all.
  services.first["stale"] = arena->stale(&record);
  WorldObject object(&kAt, 2, "stale");
  const float outline[1][3] = {{1, 2, 3}};
  object.outline_points = outline;
  entity_apply_kind_params(&object);
  EXPECT_EQ(object.radius, 0.0f);
  EXPECT_EQ(object.scale_x, 1.0f);
  // The value comes from the appearance block, since there is no record with a fade length to beat
  // it.
  EXPECT_EQ(object.spawn_duration, 0.75f);
  EXPECT_EQ(object.surface_param, 1.0f);
  EXPECT_EQ(object.outline_points, outline);  // no definition: the outline stays
  EXPECT_TRUE(object.drawable_parts.empty());
  // With no drawables and a null part, the call only has to return.
  object_parts_apply(&object, nullptr);
}

TEST_F(WorldTest, DestructionReleasesWhatTheObjectOwns) {
  KindFixture k;
  fill_kind(k, *arena);
  services.first["kind"] = arena->add(&k.record);
  known_resource("glow", 1);
  auto* object = new WorldObject(&kAt, 2, "kind");
  entity_apply_kind_params(object);
  ASSERT_EQ(object->render_entries.size(), 1u);
  // Kept because the strip outlives its object and is read again after the delete.
  Strip* strip = object->attachment;
  ASSERT_NE(strip, nullptr);
  const size_t pending = render_objects_pending_count();
  const size_t entries = scene_view()->attachments.size();
  delete object;
  // The two drawables are not gone at once: they move to the pending count. The render entry
  // leaves the scene view straight away.
  EXPECT_EQ(render_objects_pending_count(), pending + 2);
  EXPECT_EQ(scene_view()->attachments.size(), entries - 1);
  EXPECT_EQ(strip->age_mode, 1);  // released, left to fade
  EXPECT_EQ(world_object_list().next, &world_object_list());
  shape_resource_cache_reset(&shape_resource_cache());
}

TEST_F(WorldTest, AttachmentsAreCreatedRestyledAndReleased) {
  WorldObject object(&kAt, 2, nullptr);
  AttachmentParams off{};
  // Parameters with enabled at 0 create no strip, so the two calls below meet an object without
  // one.
  object.set_attachment(off);
  EXPECT_EQ(object.attachment, nullptr);
  EXPECT_EQ(attachment_value(&object), nullptr);
  object_attachment_set_flag(&object, 1);  // nothing to set
  AttachmentParams on{};
  on.enabled = 1;
  on.lifetime = 1.0f;
  object.set_attachment(on);
  Strip* strip = object.attachment;
  ASSERT_NE(strip, nullptr);
  on.lifetime = 3.0f;
  // A strip that is already there is restyled, not replaced: the pointer stays the same, and the
  // style list does not grow.
  object.set_attachment(on);
  EXPECT_EQ(object.attachment, strip);
  EXPECT_EQ(strip->styles.size(), 1u);
  EXPECT_EQ(attachment_value(&object)->fields.lifetime, 3.0f);
  object_attachment_set_flag(&object, 7);
  EXPECT_EQ(strip->dimmed, 7);
  Mat44 m;
  mat44_identity(&m);
  on.offset[0] = 2.0f;
  // The new offset has to be passed in again before strip_record uses it. Recording an identity
  // matrix then places the head at x = 2.
  object.set_attachment(on);
  strip_record(strip, &m);
  EXPECT_EQ(strip->head.placement.m[3][0], 2.0f);
  // Disabled parameters on an object with a strip release it. The object forgets the pointer, but
  // the strip itself can still be read.
  object.set_attachment(off);
  EXPECT_EQ(object.attachment, nullptr);
  EXPECT_EQ(strip->age_mode, 1);
}

TEST(StripBatches, AFullBatchRefusesTheNextStrip) {
  AttachmentParams style{};
  style.enabled = 1;
  std::vector<Strip*> made;
  StripBatch* batch = strip_batch_get(1);
  ASSERT_NE(batch, nullptr);
  // The batch is shared, so strips may be in it already. The loop fills only what is left up to
  // 512.
  const int32_t start = batch->count;
  while (batch->count < 512) made.push_back(strip_create(style, 1));
  EXPECT_EQ(strip_create(style, 1), nullptr);
  EXPECT_EQ(batch->count, 512);
  EXPECT_EQ(strip_create(style, 2), nullptr);
  // Read before the removal, which puts the last strip into the gap instead of moving the rest
  // down. The order of strips is therefore not kept, and an index held from before may name
  // another strip.
  Strip* moved = batch->strips[511];
  strip_batch_remove(batch, batch->strips[start]);
  EXPECT_EQ(batch->strips[start], moved);
  strip_batches_release_all(true);
  EXPECT_EQ(batch->count, 0);
}

TEST(WorldHelpers, SmallOperations) {
  float v[3] = {3, 4, 0};
  // The return value is the length before scaling: for (3, 4, 0) it is 5, and the vector becomes
  // (0.6, 0.8, 0).
  EXPECT_EQ(vec3_normalize(v), 5.0f);
  EXPECT_FLOAT_EQ(v[0], 0.6f);
  EXPECT_FLOAT_EQ(v[1], 0.8f);
  // A zero vector must come back unchanged with length 0, not divided into NaN.
  float zero[3] = {0, 0, 0};
  EXPECT_EQ(vec3_normalize(zero), 0.0f);
  EXPECT_EQ(zero[0], 0.0f);

  // The edges crossed in the order given, (1, 0, 0) x (0, 1, 0), point to +z. The stored normal is
  // the opposite, so swapping two corners would flip it.
  TriangleRecord t{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}};
  triangle_record_normal(&t);
  EXPECT_EQ(t.normal[0], 0.0f);
  EXPECT_EQ(t.normal[1], 0.0f);
  EXPECT_EQ(t.normal[2], -1.0f);
  EXPECT_EQ(t.normal[3], 0.0f);

  // The comparison is strict, so equal values give 0, and so does NaN, which is not less than
  // anything.
  EXPECT_EQ(float_less(1.0f, 1.0f), 0);
  EXPECT_EQ(float_less(1.0f, 2.0f), 1);
  EXPECT_EQ(float_less(NAN, 2.0f), 0);

  struct Mode {
    int32_t mode, own;
  };
  const Vec4 at{};
  // This test does not use WorldTest, so no fake field or services have been installed for the
  // object.
  WorldObject* object = new WorldObject(&at, 2, nullptr);
  // Of the modes tried, only 1 and 2 give 0; 3 and -1 fall on the same side as 0.
  for (Mode m : {Mode{0, 1}, Mode{1, 0}, Mode{2, 0}, Mode{3, 1}, Mode{-1, 1}}) {
    object->colour_mode = m.mode;
    EXPECT_EQ(object_colours_are_own(object), m.own) << m.mode;
  }
  delete object;

  SegmentRecord s;
  const float a[3] = {1, 2, 3}, b[3] = {4, 5, 6}, c[4] = {0.1f, 0.2f, 0.3f, 0.4f};
  segment_record_init(&s, a, b, c);
  EXPECT_EQ(s.b[2], 6.0f);
  EXPECT_EQ(s.zeros[1], 0.0f);
  EXPECT_EQ(s.colour[3], 0.4f);
  EXPECT_EQ(s.ones[7], 1.0f);
  EXPECT_EQ(s.tail, 1.0f);

  uint32_t words[4] = {0x11223344, 0xAABBCCDD, 0x01020304, 0x55667788};
  // Reverses the bytes within each of the first three words and leaves the fourth alone.
  swap_words3(words);
  EXPECT_EQ(words[0], 0x44332211u);
  EXPECT_EQ(words[2], 0x04030201u);
  EXPECT_EQ(words[3], 0x55667788u);
  // Works on the array already swapped above, so the fourth word is reversed here for the first
  // time.
  swap_words4(words);
  EXPECT_EQ(words[3], 0x88776655u);

  // matrix_multiply: rows of a through b.
  Mat44 sc, rot, out;
  mat44_identity(&sc);
  const Vec4 scale{2, 1, 1, 1};
  matrix_scale(&sc, &sc, &scale);
  const Vec4 z{0, 0, 1, 0};
  rotation_from_axis_angle(&rot, &z, 1.5707964f);
  // The order shows in the result. Row 0 of the scale is (2, 0, 0), and a quarter turn about z
  // takes it to (0, 2, 0). The other way round, the turned row (0, 1, 0) would meet a y scale of 1
  // and give 1.
  matrix_multiply(&out, &sc, &rot);
  EXPECT_NEAR(out.m[0][1], 2.0f, 1e-6f);
}

TEST(StringHash31, SignedBytesAndEmptyTexts) {
  // Each step is hash * 31 + byte: 97 * 31 + 98 = 3105, then 3105 * 31 + 99 = 96354.
  EXPECT_EQ(string_hash31("abc"), 96354u);
  EXPECT_EQ(string_hash31(static_cast<const char*>(nullptr)), 0u);
  EXPECT_EQ(string_hash31(""), 0u);
  // The byte counts as -1, which wraps to 0xFFFFFFFF; read as unsigned it would give 255.
  EXPECT_EQ(string_hash31("\xFF"), 0xFFFFFFFFu);
  // Different texts can share a hash: 65 * 31 + 97 and 66 * 31 + 66 are both 2112. An equal hash
  // alone does not prove an equal name.
  EXPECT_EQ(string_hash31("Aa"), string_hash31("BB"));
}

}  // namespace
}  // namespace vantor
