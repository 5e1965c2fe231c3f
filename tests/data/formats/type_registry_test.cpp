/*
 * Checks how type descriptors are compiled into a schema, how the shared program schema is counted
 * and rebuilt, and which names count as identifiers. The compiler cases build small descriptors
 * from field lists, compile them and compare either the refusal or the resulting types. Compiling
 * leaves a mark in each descriptor's `compiled` word, so a successful case has to clear those
 * words before the same descriptor is used again. The program schema cases work on process-wide
 * state and balance their acquires with releases.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "data/formats/program_types.h"
#include "data/formats/type_registry.h"

namespace vantor {
namespace {

// The value comes before the offset, so `F(kFieldPrimitive, "a", &u32.d, 0, 4)` is a member at
// offset 4 with value 0. For a primitive marker the value carries the primitive code.
TypeField F(uint8_t kind, const char* name = nullptr, TypeDescriptor* target = nullptr, uint32_t value = 0,
            uint32_t offset = 0) {
  TypeField f;
  f.kind = kind; f.name = name; f.target = target; f.value = value; f.offset = offset;
  return f;
}

// Compiles the descriptors and clears their compiled words afterwards.
bool compiles(std::vector<TypeDescriptor*> list, Schema** keep = nullptr) {
  Schema* s = schema_compile_descriptors(list.data(), uint32_t(list.size()));
  const bool ok = s != nullptr;
  // Holds on both outcomes: success marks each descriptor in the list, and a refused list must
  // leave none of them marked.
  for (TypeDescriptor* d : list) EXPECT_EQ(d->compiled != nullptr, ok);
  // With `keep` the caller takes over the schema and must clear the `compiled` words and free it.
  // On a refusal it receives null.
  if (keep) *keep = s;
  else {
    // Descriptors such as `u32` appear in many lists of one test, so the mark must go before the
    // next compilation.
    for (TypeDescriptor* d : list) d->compiled = nullptr;
    schema_free(s);
  }
  return ok;
}

// Keeps a descriptor together with the field array it points into. Other descriptors hold the
// address of `d`, so the object has to stay in place while they are in use.
struct Desc {
  std::vector<TypeField> fields;
  TypeDescriptor d;
  Desc(const char* name, uint32_t size, std::vector<TypeField> f) : fields(std::move(f)) {
    // The default field ends the list, since the descriptor is given no field count. It is added
    // before `data()` is taken because growing the vector may move the array.
    fields.push_back(TypeField{});
    d.name = name;
    d.size = size;
    d.fields = fields.data();
  }
};

TEST(SchemaCompiler, ClassifiesAndChecksDescriptors) {
  Desc prim5("p", 8, {F(kFieldPrimitiveMarker, nullptr, nullptr, 5)});
  Schema* s = nullptr;
  ASSERT_TRUE(compiles({&prim5.d}, &s));
  EXPECT_EQ(s->types[0].kind(), kTypePrimitive);
  EXPECT_EQ(s->types[0].primitive_code(), 5u);
  prim5.d.compiled = nullptr;
  schema_free(s);

  Desc prim0("p", 4, {F(kFieldPrimitiveMarker, nullptr, nullptr, 0)});
  EXPECT_FALSE(compiles({&prim0.d}));
  Desc small("p", 1, {F(kFieldPrimitiveMarker, nullptr, nullptr, 15)});
  EXPECT_FALSE(compiles({&small.d}));
  // Enum constants and flag constants may not share one descriptor.
  Desc mixed("m", 4, {F(kFieldEnumConstant, "a"), F(kFieldFlagConstant, "b")});
  EXPECT_FALSE(compiles({&mixed.d}));
  // These three kinds add no member, so the type becomes a structure with a member count of 0.
  Desc ignored("s", 4, {F(kFieldIgnored7), F(kFieldIgnored14), F(kFieldIgnored15)});
  ASSERT_TRUE(compiles({&ignored.d}, &s));
  EXPECT_EQ(s->types[0].kind(), kTypeStruct);
  EXPECT_EQ(s->types[0].member_count(), 0u);
  ignored.d.compiled = nullptr;
  schema_free(s);

  // The size stays 8 throughout, so the primitive code alone decides: flags accept storage of code
  // 2 or 9 and refuse 1 and 10.
  for (uint32_t code : {1u, 2u, 9u, 10u}) {
    Desc storage("st", 8, {F(kFieldPrimitiveMarker, nullptr, nullptr, code)});
    Desc flags("fl", 8, {F(kFieldFlagConstant, "a", nullptr, 1), F(kFieldFlagStorage, nullptr, &storage.d)});
    EXPECT_EQ(compiles({&storage.d, &flags.d}), code == 2 || code == 9) << code;
  }

  Desc u32("u", 4, {F(kFieldPrimitiveMarker, nullptr, nullptr, 8)});
  // The offsets 0 and 4 are distinct, which leaves the repeated name as the reason to refuse.
  Desc twice("t", 8, {F(kFieldPrimitive, "a", &u32.d, 0, 0), F(kFieldPrimitive, "a", &u32.d, 0, 4)});
  EXPECT_FALSE(compiles({&u32.d, &twice.d}));
  // Here the names differ and both members sit at offset 0.
  Desc overlap("t", 8, {F(kFieldPrimitive, "a", &u32.d, 0, 0), F(kFieldPrimitive, "b", &u32.d, 0, 0)});
  EXPECT_FALSE(compiles({&u32.d, &overlap.d}));
  Desc dunder("t", 8, {F(kFieldPrimitive, "a__b", &u32.d)});
  EXPECT_FALSE(compiles({&u32.d, &dunder.d}));
  Desc single("_t_x", 8, {F(kFieldPrimitive, "_a_b", &u32.d)});
  EXPECT_TRUE(compiles({&u32.d, &single.d}));
  Desc wrong_kind("t", 8, {F(kFieldStruct, "a", &u32.d)});
  EXPECT_FALSE(compiles({&u32.d, &wrong_kind.d}));
  // The member kind is taken from the target: `u32` is a primitive, so the member becomes one too.
  Desc from_target("t", 8, {F(kFieldFromTarget, "a", &u32.d)});
  ASSERT_TRUE(compiles({&u32.d, &from_target.d}, &s));
  EXPECT_EQ(s->types[1].members[0].kind(), kMemberPrimitive);
  u32.d.compiled = from_target.d.compiled = nullptr;
  schema_free(s);
  EXPECT_FALSE(compiles({&u32.d, &u32.d}));  // registered twice

  Desc base("B", 4, {F(kFieldPrimitive, "id", &u32.d)});
  // The base takes bytes 4 to 7 and `x` bytes 0 to 3, so a base need not come first. Types keep
  // the order of the list, which puts B at index 1.
  Desc derived("D", 8, {F(kFieldBase, nullptr, &base.d, 0, 4), F(kFieldPrimitive, "x", &u32.d)});
  ASSERT_TRUE(compiles({&u32.d, &base.d, &derived.d}, &s));
  EXPECT_EQ(s->types[2].base_count(), 1u);
  EXPECT_EQ(s->types[2].bases[0].type, &s->types[1]);
  EXPECT_EQ(s->types[2].bases[0].offset, 4u);
  for (TypeDescriptor* d : {&u32.d, &base.d, &derived.d}) d->compiled = nullptr;
  schema_free(s);
  Desc bad_base("D", 8, {F(kFieldBase, nullptr, &u32.d)});
  EXPECT_FALSE(compiles({&u32.d, &bad_base.d}));

  // No descriptors is a valid input and gives an empty schema, as null is reserved for failure.
  Schema* empty = schema_compile_descriptors(nullptr, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->type_count, 0u);
  schema_free(empty);
}

TEST(SchemaCompiler, ProgramSchemaIsSharedAndCanBeAcquiredAgain) {
  ASSERT_EQ(program_schema_acquire(), 1);
  Schema* first = program_schema_get();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(schema_type_find_by_name(first, "f32"), nullptr);
  EXPECT_NE(schema_type_find_by_name(first, "Vec3"), nullptr);
  // A second acquire hands out the same schema, and only the second release drops it and clears
  // the descriptors' marks.
  ASSERT_EQ(program_schema_acquire(), 1);
  EXPECT_EQ(program_schema_get(), first);
  program_schema_release();
  EXPECT_EQ(program_schema_get(), first);
  program_schema_release();
  EXPECT_EQ(program_schema_get(), nullptr);
  EXPECT_EQ(vec3_descriptor()->compiled, nullptr);
  // After the last release the descriptors compile again.
  ASSERT_EQ(program_schema_acquire(), 1);
  EXPECT_NE(program_schema_get(), nullptr);
  program_schema_release();
}

// A module whose group is installed after a first compilation (as a test of
// a few types compiles before the game's records are installed) still has
// its types in the next program schema.
TEST(SchemaCompiler, AGroupInstalledAfterAFirstCompilationReachesTheNextSchema) {
  ASSERT_EQ(program_schema_acquire(), 1);
  program_schema_release();
  // Static because the registry keeps the descriptor's address after this test has returned.
  static Desc late("LateGroupRecord", 4, {F(kFieldPrimitive, "value", primitive_descriptor(9))});
  type_group_install(9, [] { global_table_add(&late.d); });
  ASSERT_EQ(program_schema_acquire(), 1);
  EXPECT_NE(schema_type_find_by_name(program_schema_get(), "LateGroupRecord"), nullptr);
  program_schema_release();
}

// A descriptor registered twice is kept twice, and the program schema then
// fails to compile. Run in a child so the registry here stays sound.
TEST(SchemaCompilerDeathTest, ADoubleRegistrationFailsTheProgramSchema) {
  // This style runs the test binary again for the child instead of continuing from a fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  static Desc once("TwiceAddedRecord", 4, {F(kFieldPrimitive, "value", primitive_descriptor(9))});
  // References still held are released first, since an acquire would otherwise return the schema
  // already compiled. The child exits with 0 only if the count grew by two and the acquire then
  // failed.
  EXPECT_EXIT(
      {
        while (program_schema_get()) program_schema_release();
        const uint32_t before = global_table_count();
        global_table_add(&once.d);
        global_table_add(&once.d);
        const bool kept = global_table_count() == before + 2;
        std::exit(kept && program_schema_acquire() == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// The second argument permits double underscores and nothing else here: a leading digit, a dash,
// an empty name and null are refused even when it is true.
TEST(SchemaCompiler, IdentifierRules) {
  EXPECT_TRUE(identifier_is_valid("_a1", false));
  EXPECT_TRUE(identifier_is_valid("a__b", true));
  EXPECT_FALSE(identifier_is_valid("a__b", false));
  EXPECT_FALSE(identifier_is_valid("1a", true));
  EXPECT_FALSE(identifier_is_valid("", true));
  EXPECT_FALSE(identifier_is_valid(nullptr, true));
  EXPECT_FALSE(identifier_is_valid("a-b", true));
}

}  // namespace
}  // namespace vantor
