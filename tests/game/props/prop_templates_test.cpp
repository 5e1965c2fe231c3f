// The prop templates: the search by name, the construct operations, the
// registration, and the sample tables loaded, bound, searched, made into
// props and let go again; the view definitions alike.
#include <cstring>

#include "game/props/constants.h"
#include "game/views/view_definitions.h"
#include "prop_fixture.h"

namespace vantor {
namespace {

using testing::PropDataTest;
using testing::PropTest;
using testing::template_of;

TEST(PropTemplateSearch, TheFirstRecordWithTheExactNameWins) {
  PropTemplate abc = template_of(0, "abc", 1, 1, 1), abd = template_of(0, "abd", 1, 1, 1),
               ab = template_of(1, "ab", 1, 1, 1), again = template_of(0, "ab", 1, 1, 1),
               empty = template_of(0, "", 1, 1, 1), unnamed = template_of(0, nullptr, 1, 1, 1);
  // The order carries the test: the record with a null name comes first, so the search has to step
  // over it, "abc" stands before "ab", so a match on the prefix alone would return the wrong
  // record, and the duplicate "ab" comes after the one expected to win.
  PropTemplate* records[] = {&unnamed, &abc, &abd, &ab, &again, &empty};
  const PropTemplateTable table{records, 6};
  const struct {
    const char* name;
    const PropTemplate* found;
  } cases[] = {{"ab", &ab}, {"abc", &abc}, {"ABC", nullptr}, {"a", nullptr}, {"", &empty}, {nullptr, nullptr}};
  // Pointers are compared, not names, since ab and again differ in nothing but their address and
  // kind. The null name finds nothing even though a record with a null name is in the table, while
  // the empty string is an ordinary name and finds its record.
  for (const auto& c : cases) EXPECT_EQ(named_record_find(&table, c.name), c.found) << (c.name ? c.name : "null");
  // The records stay valid here, so the count alone must stop the search. A negative count read as
  // unsigned would become huge and run past the six pointers.
  for (int32_t count : {0, -1, INT32_MIN}) {
    const PropTemplateTable none{records, count};
    EXPECT_EQ(named_record_find(&none, "ab"), nullptr) << count;
  }
  EXPECT_EQ(named_record_find(nullptr, "ab"), nullptr);
}

TEST(PropTemplateRecords, ConstructionWritesTheNameAndTheKindOnly) {
  const struct {
    PropTemplate* (*construct)(void*);
    uint32_t kind;
  } cases[] = {{prop_template_construct, 0}, {emitter_template_construct, 0}, {cross_template_construct, 1}};
  for (const auto& c : cases) {
    PropTemplate t = template_of(7, "loaded", 2, 3, 4);
    // The marker 7 differs from both kinds a constructor may write, so a kind left alone can be
    // told from one set to 0 or 1.
    t.kind = 7;
    EXPECT_EQ(c.construct(&t), &t);
    EXPECT_STREQ(t.name, prop_constants::kDefaultNameText);
    // prop_template_construct leaves the kind as it was, so the 0 in its row is not used and 7 is
    // expected; the other two write 0 and 1.
    EXPECT_EQ(t.kind, c.construct == prop_template_construct ? 7u : c.kind);
    EXPECT_EQ(t.size[2], 4.0f);
    EXPECT_EQ(c.construct(nullptr), nullptr);
  }
}

TEST(PropTemplateRecords, TheFourTypesRegisterOnceWithTheTableLast) {
  prop_template_types_register();
  // The count is taken after the first call, so the test holds whether or not an earlier test in
  // the process has already registered the types.
  const uint32_t count = global_table_count();
  prop_template_types_register();
  EXPECT_EQ(global_table_count(), count);
  EXPECT_STREQ(prop_template_descriptor(0)->name, "PropTemplate");
  EXPECT_STREQ(prop_template_descriptor(3)->name, "PropTemplateTable");
  EXPECT_EQ(prop_template_descriptor(4), nullptr);
}

TEST_F(PropTest, NoTableLoadedFindsNothingAndMakesNoProp) {
  EXPECT_EQ(prop_template_find("emitter_box"), nullptr);
  EXPECT_EQ(view_definition_find("view_tuned"), nullptr);
  // The counter is saved so that the failed make below can be shown to use up no id.
  const uint32_t ids = prop_id_counter;
  const int32_t words[3] = {};
  EXPECT_EQ(script_prop_make("emitter_box", 1, words, 0, 1, 1, 1, 0), nullptr);
  EXPECT_EQ(prop_id_counter, ids);
}

TEST_F(PropDataTest, TheSampleTablesLoadAsWrittenAndLetGoOnUnload) {
  FlskLoadResult* r = load(tools::prop_tables_file());
  ASSERT_NE(r, nullptr) << (reports.empty() ? "" : reports.back());
  // The streamed part is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(reports.empty()) << reports.front();
  for (const tools::SamplePropTemplate& s : tools::sample_prop_templates()) {
    const PropTemplate* t = prop_template_find(s.name.c_str());
    ASSERT_NE(t, nullptr) << s.name;
    EXPECT_EQ(t->kind, s.kind);
    EXPECT_EQ(t->lit, s.lit);
    EXPECT_EQ(t->style_word, s.style_word);
    // The vectors are compared as 16 raw bytes, which is stricter than comparing floats: 0.0 and
    // -0.0 would count as different.
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(std::memcmp(&t->style_vectors[i], s.styles[size_t(i)].data(), 16), 0) << s.name << " " << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(t->size[i], s.size[size_t(i)]) << s.name;
  }
  for (const tools::SampleViewDefinition& s : tools::sample_view_definitions()) {
    const ViewDefinition* d = view_definition_find(s.name.c_str());
    ASSERT_NE(d, nullptr) << s.name;
    EXPECT_EQ(d->kind, s.kind);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(d->values[i], s.values[size_t(i)]);
  }
  // The sample holds the name in lower case, so this shows that the search is case-sensitive on
  // loaded tables too.
  EXPECT_EQ(prop_template_find("EMITTER_BOX"), nullptr);
  // Both tables came from the one file, so a single unload must empty both lookups; a handle left
  // behind would point into data that has been let go.
  unload(r);
  EXPECT_EQ(prop_template_find("emitter_box"), nullptr);
  EXPECT_EQ(view_definition_find("view_tuned"), nullptr);
}

TEST_F(PropDataTest, ABlockWithoutTheTableLeavesTheHandleNull) {
  ASSERT_NE(load(tools::prop_tables_file()), nullptr);
  ASSERT_NE(prop_template_find("cross"), nullptr);
  prop_template_table_bind(1, nullptr, nullptr, nullptr);  // an unload event changes nothing
  EXPECT_NE(prop_template_find("cross"), nullptr);
  // With 0 as the first argument the call does bind, and a null block replaces the earlier handle
  // with null, so a template found a moment ago is no longer found.
  prop_template_table_bind(0, nullptr, nullptr, nullptr);
  EXPECT_EQ(prop_template_find("cross"), nullptr);
}

TEST_F(PropDataTest, TheTemplatesKindDecidesThePropAndIdsKeepRising) {
  ASSERT_NE(load(tools::prop_tables_file()), nullptr);
  const int32_t words[3] = {1, 2, 3};
  // The counter holds the last id given out, so the next prop gets one more. Working from its
  // current value keeps the test independent of props made earlier.
  const uint32_t first = prop_id_counter + 1;
  // The variant argument is 1, so the script's sizes 4, 5 and 6 replace the template's, and the
  // last argument 8 is divided by the first size: 8 / 4 gives the ratio 2 expected below.
  ScriptProp* box = script_prop_make("emitter_box", 2.5f, words, 1, 4, 5, 6, 8);
  ASSERT_NE(box, nullptr);
  auto* e = dynamic_cast<EmitterProp*>(box);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(box->id, int32_t(first));
  EXPECT_EQ(e->size[0], 4.0f);
  EXPECT_EQ(e->size[2], 6.0f);
  EXPECT_EQ(e->ratio, 2.0f);
  EXPECT_EQ(e->effect_scale, 2.5f);
  EXPECT_EQ(e->effect_words[2], 3);
  // Without the variant the template's sizes and the numerator itself.
  ScriptProp* plain = script_prop_make("emitter_box", 1, words, 0, 4, 5, 6, 8);
  // The unchecked cast relies on the dynamic_cast above, which established what this same template
  // makes.
  EXPECT_EQ(static_cast<EmitterProp*>(plain)->size[0], 3.0f);
  EXPECT_EQ(static_cast<EmitterProp*>(plain)->ratio, 8.0f);
  EXPECT_EQ(plain->id, int32_t(first + 1));
  // A cross takes nothing of the script's.
  ScriptProp* cross = script_prop_make("cross", 9, words, 1, 4, 5, 6, 8);
  auto* c = dynamic_cast<CrossProp*>(cross);
  ASSERT_NE(c, nullptr);
  // The bar measures come from the template. The script passed a scale of 9 and words starting
  // with 1, yet the cross keeps scale 1 and word 0.
  EXPECT_EQ(c->bar_half_width, 0.75f);
  EXPECT_EQ(c->bar_half_length, 4.0f);
  EXPECT_EQ(c->effect_scale, 1.0f);
  EXPECT_EQ(c->effect_words[0], 0);
  EXPECT_EQ(c->lit, 1);
  // The template's second and third vectors change places.
  const PropTemplate* t = prop_template_find("cross");
  EXPECT_EQ(std::memcmp(&cross->style_vectors[1], &t->style_vectors[2], 16), 0);
  EXPECT_EQ(std::memcmp(&cross->style_vectors[2], &t->style_vectors[1], 16), 0);
  // The cross is the third prop made here, after first and first + 1.
  EXPECT_EQ(prop_find(int32_t(first + 2)), cross);
  EXPECT_EQ(prop_find(0), nullptr);
  prop_list_clear();
  // The list is circular around its head, so it is empty when the head's next is the head itself.
  // The earlier prop pointers are not used again after the clear.
  EXPECT_EQ(prop_list().next, &prop_list());
  ScriptProp* later = script_prop_make("cross", 1, words, 0, 0, 0, 0, 0);
  // Clearing the list does not wind the counter back: three ids were used, so the fourth prop gets
  // first + 3 and no old id comes round again.
  EXPECT_EQ(later->id, int32_t(first + 3));
}

TEST_F(PropDataTest, AKindOutsideTheTwoMakesNothingAndTakesNoId) {
  std::vector<tools::SamplePropTemplate> templates = tools::sample_prop_templates();
  // The kinds that make a prop are 0 and 1, so 2 is the first value past them. The table still
  // loads with it; the refusal comes when the prop is made.
  templates[0].kind = 2;
  templates[0].name = "odd";
  ASSERT_NE(load(tools::prop_tables_file(templates)), nullptr);
  const uint32_t ids = prop_id_counter;
  const int32_t words[3] = {};
  // This name is found and refused for its kind, while the next one is not found at all. Both must
  // fail before an id is taken or the list is touched.
  EXPECT_EQ(script_prop_make("odd", 1, words, 0, 1, 1, 1, 0), nullptr);
  EXPECT_EQ(script_prop_make("missing", 1, words, 0, 1, 1, 1, 0), nullptr);
  EXPECT_EQ(prop_id_counter, ids);
  EXPECT_EQ(prop_list().next, &prop_list());
}

}  // namespace
}  // namespace vantor
