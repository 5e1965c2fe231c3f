// The front end's gamer pictures over the sample data root: one entry and
// one platform request per identity (a second identity with the same hash
// gets its own), the placeholder's use given back when the picture arrives,
// eviction of the least recently drawn unused pictures past the limit, and
// the picture element and user row swapping to the picture at their poll.
#include <gtest/gtest.h>

#include <vector>

#include "render/api/textures.h"
#include "ui/bars/layout_presets.h"
#include "ui/constants.h"
#include "ui/elements/gamer_picture_element.h"
#include "ui/elements/user_picture_cache.h"
#include "ui/elements/user_row_element.h"
#include "ui/widgets/ui_stack.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/nine_image_frame.h"
#include "ui/text/ui_text.h"
#include "support/null_ui_services.h"
#include "../ui_content_support.h"

namespace vantor {
namespace {

namespace uc = ui_constants;

class Requests : public test::NullUiGameServices {
 public:
  void gamer_picture_request(const UserIdItem& item, PictureListener* listener) override {
    asked.push_back({user_id_hash(item.identity), listener});
  }
  void gamer_picture_cancel(PictureListener* listener) override { ++cancelled; }
  std::vector<std::pair<uint32_t, PictureListener*>> asked;
  int cancelled = 0;
};

UserIdItem item_of(uint8_t first, uint8_t second) {
  UserIdItem item;
  item.identity.block[0] = first;
  item.identity.block[1] = second;
  item.identity.length = 2;
  return item;
}

class GamerPictures : public UiContentTest {
 protected:
  void SetUp() override {
    UiContentTest::SetUp();
    ui_game_services_set(&requests);
  }
  void TearDown() override {
    user_picture_cache_release();
    UiContentTest::TearDown();
  }
  // What the platform's registry does: hand over a made texture, keep none.
  void deliver(size_t request) {
    Texture* picture = test_texture(32, 32);
    requests.asked[request].second->picture_ready(picture, UserIdBlob{});
    texture_release(&picture);
  }
  Requests requests;
};

TEST_F(GamerPictures, OneEntryPerIdentityAndThePlaceholdersUseGivenBack) {
  UserPictureCache* cache = user_picture_cache_get();
  Texture* placeholder = user_picture_get(cache, item_of(1, 0), uc::kGamerPicturePlaceholder, false);
  ASSERT_NE(placeholder, nullptr);
  const int32_t base = texture_ref_count(placeholder);
  EXPECT_EQ(user_picture_get(cache, item_of(1, 0), uc::kGamerPicturePlaceholder, false), placeholder);
  // {0, 31} hashes like {1, 0}: its own entry and request.
  EXPECT_EQ(user_picture_get(cache, item_of(0, 31), uc::kGamerPicturePlaceholder, false), placeholder);
  ASSERT_EQ(requests.asked.size(), 2u);
  EXPECT_EQ(requests.asked[0].first, requests.asked[1].first);
  EXPECT_EQ(cache->size(), 2u);
  EXPECT_EQ(texture_ref_count(placeholder), base + 1);

  deliver(1);
  EXPECT_TRUE(user_picture_is_ready(cache, item_of(0, 31)));
  EXPECT_FALSE(user_picture_is_ready(cache, item_of(1, 0)));
  Texture* picture = user_picture_get(cache, item_of(0, 31), uc::kGamerPicturePlaceholder, false);
  EXPECT_NE(picture, placeholder);
  EXPECT_EQ(texture_ref_count(picture), 1);              // the entry's use only
  EXPECT_EQ(texture_ref_count(placeholder), base);       // given back
  EXPECT_EQ(requests.cancelled, 1);                      // the spent request left
}

TEST_F(GamerPictures, PastTheLimitTheLeastRecentlyDrawnUnusedPicturesGo) {
  UserPictureCache* cache = user_picture_cache_get();
  std::vector<Texture*> pictures;
  for (uint8_t i = 0; i < uc::kPictureCacheLimit; ++i) {
    (void)user_picture_get(cache, item_of(10, i), uc::kGamerPicturePlaceholder, false);
    deliver(i);
    pictures.push_back(user_picture_get(cache, item_of(10, i), uc::kGamerPicturePlaceholder, false));
    texture_set_last_used_frame(pictures.back(), 100 - i);  // the last made were drawn longest ago
  }
  // One of the oldest is still shown by an element.
  Texture* shown = user_picture_get(cache, item_of(10, 59), uc::kGamerPicturePlaceholder, true);
  (void)user_picture_get(cache, item_of(20, 0), uc::kGamerPicturePlaceholder, false);
  EXPECT_EQ(cache->size(), uc::kPictureCacheLimit + 1 - uc::kPictureCacheTrim);
  EXPECT_TRUE(user_picture_is_ready(cache, item_of(10, 59)));
  for (uint8_t i = 54; i < 59; ++i) EXPECT_FALSE(user_picture_is_ready(cache, item_of(10, i))) << int(i);
  EXPECT_TRUE(user_picture_is_ready(cache, item_of(10, 53)));
  texture_release(&shown);
}

TEST_F(GamerPictures, ARowShowsThePlaceholderUntilThePictureThenSwapsAtItsPoll) {
  auto* row = new UserRowElement;
  UserRef person;
  UserIdBlob id = item_of(3, 4).identity;
  user_ref_assign(&person, id, "Someone");
  ui_composite_row_build(row, person, 1, 0, 0, 200.0f);
  GamerPictureElement* picture = row->picture;
  ASSERT_NE(picture, nullptr);
  Texture* placeholder = picture->picture;
  EXPECT_EQ(picture->image->image, placeholder);
  EXPECT_EQ(picture->width, uc::kGamerPictureModeScale[0]);
  // The manager updates every element of the tree: the row, then its picture.
  auto update = [&] {
    row->update(0.0f);
    picture->update(0.0f);
  };
  update();
  EXPECT_EQ(picture->picture, placeholder);
  ASSERT_EQ(requests.asked.size(), 1u);
  deliver(0);
  update();
  EXPECT_NE(picture->picture, placeholder);
  EXPECT_EQ(picture->image->image, picture->picture);
  EXPECT_EQ(picture->ready, 1);
  // The same person again changes nothing.
  const int32_t uses = texture_ref_count(picture->picture);
  user_row_set_user(row, row->user);
  EXPECT_EQ(texture_ref_count(picture->picture), uses);
  // Framed shows the frame instead of the image.
  user_row_set_picture_framed(row, 1);
  EXPECT_EQ(picture->frame->visible, 1);
  EXPECT_EQ(picture->image->visible, 0);
  // A user event for another index leaves the row alone.
  row->on_user_changed(0);
  EXPECT_EQ(row->refresh_pending, 0);
  user_row_set_value_text(row, "one");
  UiText* value = row->value_text;
  user_row_set_value_text(row, "two");
  EXPECT_EQ(row->value_text, value);
  ui_element_release(row);
}

TEST_F(GamerPictures, ARowPlacesTheNameBesideThePictureNotOverIt) {
  auto* row = new UserRowElement;
  UserRef person;
  user_ref_assign(&person, item_of(5, 6).identity, "Someone");
  ui_composite_row_build(row, person, 1, 0, 0, 200.0f);
  ASSERT_NE(row->picture, nullptr);
  ASSERT_NE(row->vstack, nullptr);
  const float width = uc::kGamerPictureModeScale[0];
  EXPECT_EQ(ui_element_bounds_width(row->picture), width);
  EXPECT_EQ(ui_element_bounds_height(row->picture), width);
  // The name's column starts past the picture.
  EXPECT_GE(row->vstack->local_transform.m[3][0], row->picture->local_transform.m[3][0] + width);
  ui_element_release(row);
}

TEST_F(GamerPictures, ARowHandsItsWidthsAndStylesToItsTexts) {
  struct Case {
    float width;
    bool below_reserved;  // narrower than the picture and its gap
  };
  for (const Case& c : {Case{200.0f, false}, Case{1.0f, true}}) {
    auto* row = new UserRowElement;
    UserRef person;
    user_ref_assign(&person, item_of(7, 8).identity, "Someone");
    ui_composite_row_build(row, person, 1, 0, 0, c.width);
    ASSERT_NE(row->name_text, nullptr);
    const float expected = c.below_reserved ? 0.0f : c.width - row->reserved_width;
    EXPECT_EQ(row->name_text->line_width, expected) << c.width;
    EXPECT_EQ(row->name_text->max_width, 0.0f);
    user_row_set_name_style(row, 12);
    EXPECT_EQ(row->name_text->char_limit, 12);
    user_row_set_value_text(row, "value");
    ASSERT_NE(row->value_text, nullptr);
    EXPECT_EQ(row->value_text->markup, 0);
    EXPECT_EQ(row->value_text->line_width, c.width);
    EXPECT_EQ(row->value_text->text, "value");
    user_row_set_value_text(row, nullptr);  // no text leaves the shown one
    EXPECT_EQ(row->value_text->text, "value");
    ui_element_release(row);
  }
}

// The font picks the gap and is the name's and the value text's font; the
// name shows no markup and takes the style word set before the build; a
// second build keeps the row as it was and only applies the person.
TEST_F(GamerPictures, ARowIsBuiltOnceWithTheGapAndFontsOfItsFont) {
  struct Case {
    int32_t font;
    float gap;
  };
  float preset[2];
  ui_preset_pair_select_keep(preset);
  for (const Case& c : {Case{3, preset[0]}, Case{1, uc::kUserRowGap}, Case{4, 0.0f}}) {
    auto* row = new UserRowElement;
    UserRef person;
    user_ref_assign(&person, item_of(9, 1).identity, "Someone");
    user_row_set_name_style(row, 5);
    ui_composite_row_build(row, person, c.font, 0, nullptr, 200.0f);
    ASSERT_NE(row->name_text, nullptr);
    EXPECT_EQ(dynamic_cast<UiSpacer*>(ui_element_get_child(row->hstack, 1))->bounds[2], c.gap) << c.font;
    EXPECT_EQ(row->reserved_width, row->picture->width + c.gap) << c.font;
    EXPECT_EQ(row->value_font, c.font);
    EXPECT_EQ(row->name_text->font, c.font);
    EXPECT_EQ(row->name_text->markup, 0);
    EXPECT_EQ(row->name_text->char_limit, 5);
    EXPECT_EQ(row->fixed_width, 0);
    EXPECT_EQ(row->name_text->text, "Someone");
    UiText* name = row->name_text;
    UserRef other;
    user_ref_assign(&other, item_of(9, 2).identity, "Another");
    ui_composite_row_build(row, other, 1, 0, nullptr, 10.0f);
    EXPECT_EQ(row->name_text, name);
    EXPECT_EQ(row->value_font, c.font);
    EXPECT_EQ(row->width, 200.0f);
    EXPECT_EQ(row->name_text->text, "Another");
    ui_element_release(row);
  }
}

}  // namespace
}  // namespace vantor
