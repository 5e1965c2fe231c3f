// The font registry and current-font stack.
#include "core/text/font_stack.h"

#include <gtest/gtest.h>

#include <iterator>
#include <new>
#include <random>
#include <set>
#include <string_view>

#include "core/objects/hashes.h"
#include "platform/system/service_registry.h"
#include "support/fixture_fonts.h"

namespace vantor {
namespace {

using test::FixtureFont;

class FontStack : public testing::Test {
 protected:
  void SetUp() override { font_maker_set(&test::fixture_font_make); }
  void TearDown() override {
    name_stack_destroy(&stack);
    font_maker_set(nullptr);
    EXPECT_EQ(FixtureFont::live, 0);
  }
  Font* reg(const char* name, const char* path) {
    FontDefinition d;
    d.name = name;
    d.path = path;
    font_register(&stack, &d);
    return stack.table[string_hash31(name)];
  }
  void push(const char* name) { name_stack_push(&stack, &name); }

  NameStack stack;
};

TEST_F(FontStack, PushPopAndRefresh) {
  EXPECT_EQ(stack.current, nullptr);
  name_stack_pop(&stack);  // empty stays empty
  EXPECT_EQ(stack.current, nullptr);
  EXPECT_EQ(stack.current_value, nullptr);
  name_stack_refresh(&stack);  // no current name: nothing, not even an entry
  EXPECT_TRUE(stack.table.empty());

  Font* a = reg("title", "fonts/title.fnt");
  Font* b = reg("body", "fonts/body.FNT");  // the extension in any case
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(*a->named_base_name(), "title");
  push("title");
  push("body");
  EXPECT_EQ(stack.current_value, b);
  EXPECT_EQ(*stack.current, stack.names.back());
  name_stack_pop(&stack);
  EXPECT_STREQ(*stack.current, "title");
  EXPECT_EQ(stack.current_value, a);
  name_stack_pop(&stack);
  EXPECT_EQ(stack.current, nullptr);
  EXPECT_EQ(stack.current_value, nullptr);

  // A name never registered gets a null entry; registering it later fills
  // the entry, and a refresh picks it up.
  push("later");
  EXPECT_EQ(stack.current_value, nullptr);
  ASSERT_EQ(stack.table.count(string_hash31("later")), 1u);
  EXPECT_EQ(font_stack_current_texture(&stack), nullptr);
  Font* later = reg("later", "later.fnt");
  EXPECT_EQ(stack.current_value, nullptr);
  name_stack_refresh(&stack);
  EXPECT_EQ(stack.current_value, later);
  EXPECT_EQ(font_stack_current_texture(&stack), font_texture(later));
  EXPECT_NE(font_texture(later), nullptr);
  // Pushing a name held in the stack itself.
  name_stack_push(&stack, &stack.names[0]);
  EXPECT_STREQ(*stack.current, "later");
  EXPECT_EQ(stack.names.size(), 2u);
}

// Seeded runs of pushes (with the hash given or not), pops, refreshes,
// registrations and names put on the stack behind its back: the current name
// and font are always the top name's table entry, looked up afresh.
TEST_F(FontStack, TheTopFontIsAlwaysItsNamesTableEntry) {
  static const char* const kNames[] = {"title", "body", "Aa", "BB", "never", "later", ""};
  constexpr int kCount = int(std::size(kNames));
  for (uint32_t seed = 1; seed <= 24; ++seed) {
    std::mt19937 random(seed);
    for (int op = 0; op < 200; ++op) {
      const char* name = kNames[random() % kCount];
      switch (random() % 8) {
        case 0: case 1: push(name); break;
        case 2: case 3: name_stack_push_hashed(&stack, &name, string_hash31(name)); break;
        case 4: case 5: name_stack_pop(&stack); break;
        case 6: random() % 4 == 0 ? stack.names.push_back(name) : name_stack_refresh(&stack); break;
        default: reg(name, random() % 2 ? "f.fnt" : "f.txt"); name_stack_refresh(&stack); break;
      }
      if (stack.names.empty()) {
        ASSERT_EQ(stack.current, nullptr) << seed << " " << op;
        continue;
      }
      if (stack.current != &stack.names.back()) continue;  // the names changed behind its back
      const auto entry = stack.table.find(string_hash31(stack.names.back()));
      ASSERT_NE(entry, stack.table.end()) << seed << " " << op;
      ASSERT_EQ(stack.current_value, entry->second) << seed << " " << op;
    }
    name_stack_destroy(&stack);
    ASSERT_TRUE(stack.hashes.empty());
  }
}

TEST_F(FontStack, RegistrationMakesFontsOnlyForFontFiles) {
  EXPECT_EQ(reg("a", "fonts/a.png"), nullptr);
  EXPECT_EQ(reg("b", "fonts/no_extension"), nullptr);
  EXPECT_EQ(reg("c", "fonts.fnt/c"), nullptr);
  font_maker_set(nullptr);
  EXPECT_EQ(reg("d", "d.fnt"), nullptr);
  EXPECT_EQ(stack.table.size(), 4u);
  font_maker_set(&test::fixture_font_make);
  // Each new font lays out the warm-up text once; the output is not kept.
  auto* f = static_cast<FixtureFont*>(reg("e", "e.fnt"));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->layouts, 1);
  const std::string_view warm = kFontWarmUpText;
  EXPECT_EQ(f->cache.size(), std::set<char>(warm.begin(), warm.end()).size());
}

TEST_F(FontStack, ReplacedFontsAreDestroyedAndNothingNamesThem) {
  // "Aa" and "BB" share one hash: the later registration wins.
  ASSERT_EQ(string_hash31("Aa"), string_hash31("BB"));
  Font* first = reg("Aa", "one.fnt");
  push("Aa");
  EXPECT_EQ(stack.current_value, first);
  EXPECT_EQ(FixtureFont::live, 1);
  Font* second = reg("BB", "two.fnt");
  EXPECT_EQ(FixtureFont::live, 1);
  EXPECT_EQ(stack.table.size(), 1u);
  EXPECT_EQ(stack.current_value, second);
  EXPECT_EQ(*second->named_base_name(), "BB");
  // A null registration under the same name also ends the font.
  reg("Aa", "plain.txt");
  EXPECT_EQ(FixtureFont::live, 0);
  EXPECT_EQ(stack.current_value, nullptr);
  reg("x", "x.fnt");
  reg("y", "y.fnt");
  EXPECT_EQ(FixtureFont::live, 2);
  name_stack_destroy(&stack);
  EXPECT_EQ(FixtureFont::live, 0);
  EXPECT_TRUE(stack.table.empty());
  EXPECT_TRUE(stack.names.empty());
  EXPECT_EQ(stack.current, nullptr);
}

TEST_F(FontStack, TheCurrentFontLaysOutOrNothingDoes) {
  std::vector<Glyph*> out;
  font_stack_current_layout(&stack, &out, "A A", 0, -1);
  EXPECT_TRUE(out.empty());
  reg("f", "f.fnt");
  push("f");
  font_stack_current_layout(&stack, &out, "A A", 1, -1);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[1]->flags, kGlyphSpaceFlags);
  out.clear();
  font_stack_current_layout(&stack, &out, "A\n\tA", 1, 2);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1]->flags, kGlyphNewlineFlags);
}

TEST_F(FontStack, TheDeletingFormFreesOnlyWithBitZero) {
  FontDefinition d;
  d.name = "a name longer than the short buffer";
  alignas(FixtureFont) unsigned char memory[sizeof(FixtureFont)];
  Font* in_place = new (memory) FixtureFont(d);
  EXPECT_EQ(FixtureFont::live, 1);
  named_base_delete(in_place, 0);
  EXPECT_EQ(FixtureFont::live, 0);
  named_base_delete(new FixtureFont(d), 1);
  EXPECT_EQ(FixtureFont::live, 0);
  named_base_delete(nullptr, 1);
}

TEST_F(FontStack, TheRegisteredStackIsFoundThroughTheRegistry) {
  ServiceRegistry* saved = service_registry;
  service_registry = nullptr;
  NameStack* found = &stack;
  font_stack_get(&found);
  EXPECT_EQ(found, nullptr);
  service_registry_create();
  ASSERT_LT(ui_service_slot_a, service_registry->slots.size());
  ASSERT_NE(ui_service_slot_a, ui_service_slot_b);
  service_registry->slots[ui_service_slot_a] = &stack;
  font_stack_get(&found);
  EXPECT_EQ(found, &stack);
  delete service_registry;
  service_registry = saved;
  font_stack_hook();
}

}  // namespace
}  // namespace vantor
