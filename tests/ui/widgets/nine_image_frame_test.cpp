// The nine-image frame: the pieces a draw appends (order, rectangles,
// textures and colours) for a table of sizes, insets, scales and skins, the
// draw-when-empty switch, absent pieces, the plain border with a run-time
// texture, and the measured corners.
#include <gtest/gtest.h>

#include <vector>

#include "render/api/textures.h"
#include "ui/widgets/nine_image_frame.h"
#include "../ui_content_support.h"

namespace vantor {
namespace {

namespace uc = ui_constants;

// Checks a frame by reading back the draw commands it leaves in shared pools. dress puts
// separately made textures straight into the frame's slots, setters give size, inset and scale,
// and drawn clears the pools, draws and turns the commands into Quads in draw order. A piece is
// recognised by comparing its texture pointer with the slots, so a table row can name the piece it
// expects. The later tests look at the switch for empty frames, the colours, the measured corners
// and the texture use counts.
struct Quad {
  float x, y, w, h;
  int32_t slot;
};

// Corner, edge and centre textures of chosen sizes.
struct Skin {
  // Width, then height. The table fills a Skin by position, so the order of the members matters:
  // {..., 4, false} sets the edge to 4 and switches the edges off.
  float tl[2], tr[2], bl[2], br[2];
  float edge = 4.0f;  // thickness of all four edges
  bool edges = true;
  bool centre = true;
  bool corners = true;
};

class Frame : public UiTest {
 protected:
  // Writes only the slots the skin asks for and leaves the others as they were, so a piece is
  // absent only if its slot was null beforehand.
  void dress(UiFrame* f, const Skin& s) {
    auto make = [&](float w, float h) { return test_texture(w, h); };
    if (s.corners) {
      f->images[kFrameTopLeft] = make(s.tl[0], s.tl[1]);
      f->images[kFrameTopRight] = make(s.tr[0], s.tr[1]);
      f->images[kFrameBottomLeft] = make(s.bl[0], s.bl[1]);
      f->images[kFrameBottomRight] = make(s.br[0], s.br[1]);
    }
    if (s.edges) {
      // The thickness is the width of the side edges and the height of the top and bottom ones.
      // The 2 lies along the run and is stretched: in the first table row a top edge 2 wide covers
      // 84.
      f->images[kFrameLeft] = make(s.edge, 2);
      f->images[kFrameRight] = make(s.edge, 2);
      f->images[kFrameTop] = make(2, s.edge);
      f->images[kFrameBottom] = make(2, s.edge);
    }
    if (s.centre) f->images[kFrameCentre] = make(2, 2);
  }
  // The pieces the frame's draw appended, with their slots.
  std::vector<Quad> drawn(UiFrame* f) {
    draw_pools_clear();
    f->draw();
    std::vector<Quad> out;
    for (DrawCommand* c : pool_commands()) {
      // Stays -1 for a texture the frame does not hold, which matches no expected piece. The loop
      // runs on after a match, so among slots sharing one texture the highest index is reported.
      int32_t slot = -1;
      for (int32_t i = 0; i < kFrameSlots; ++i)
        if (f->images[i] == c->state.texture) slot = i;
      out.push_back({c->rect[0], c->rect[1], c->rect[2] - c->rect[0], c->rect[3] - c->rect[1], slot});
    }
    return out;
  }
  UiServicesScope services_{sample_game_root()};
};

// The inset shrinks the box, the scale shrinks it about its middle, and the corners keep their
// scaled texture size while the centre takes what is left. At half scale 100 x 60 becomes 50 x 30
// at (25, 15), the corners become 4 x 4, and the centre is 50 - 4 - 4 = 42 wide.
TEST_F(Frame, PiecesForSizesInsetsScalesAndSkins) {
  const Skin even{{8, 8}, {8, 8}, {8, 8}, {8, 8}};
  // At 40 x 20 this tells two rules for the least height apart: 8 + 8 = 16 leaves the frame 20
  // high with its bottom corners at 20 - 20 = 0, while 8 + 20 = 28 would push them down to 8. The
  // centre's height is then 20 - 8 - 20 = -8.
  const Skin tall_bottom{{8, 8}, {8, 8}, {8, 20}, {8, 20}};
  const Skin no_edges{{8, 8}, {8, 8}, {8, 8}, {8, 8}, 4, false};
  const Skin hollow{{8, 8}, {8, 8}, {8, 8}, {8, 8}, 4, true, false};
  const Skin no_corners{{0, 0}, {0, 0}, {0, 0}, {0, 0}, 4, true, true, false};
  struct Case {
    const char* what;
    Skin skin;
    float w, h, inset, scale;
    // In draw order, centre first, so the corners and edges are laid over it. An absent piece has
    // no entry, because the draw appends no command for it.
    std::vector<Quad> want;
  } cases[] = {
      {"covers its rectangle exactly", even, 100, 60, 0, 1,
       {{8, 8, 84, 44, kFrameCentre}, {0, 0, 8, 8, kFrameTopLeft}, {92, 0, 8, 8, kFrameTopRight},
        {0, 52, 8, 8, kFrameBottomLeft}, {92, 52, 8, 8, kFrameBottomRight}, {8, 0, 84, 4, kFrameTop},
        {8, 56, 84, 4, kFrameBottom}, {0, 8, 4, 44, kFrameLeft}, {96, 8, 4, 44, kFrameRight}}},
      {"inset on every side", even, 100, 60, 5, 1,
       {{13, 13, 74, 34, kFrameCentre}, {5, 5, 8, 8, kFrameTopLeft}, {87, 5, 8, 8, kFrameTopRight},
        {5, 47, 8, 8, kFrameBottomLeft}, {87, 47, 8, 8, kFrameBottomRight}, {13, 5, 74, 4, kFrameTop},
        {13, 51, 74, 4, kFrameBottom}, {5, 13, 4, 34, kFrameLeft}, {91, 13, 4, 34, kFrameRight}}},
      {"half scale about the centre", even, 100, 60, 0, 0.5f,
       {{29, 19, 42, 22, kFrameCentre}, {25, 15, 4, 4, kFrameTopLeft}, {71, 15, 4, 4, kFrameTopRight},
        {25, 41, 4, 4, kFrameBottomLeft}, {71, 41, 4, 4, kFrameBottomRight}, {29, 15, 42, 2, kFrameTop},
        {29, 43, 42, 2, kFrameBottom}, {25, 19, 2, 22, kFrameLeft}, {73, 19, 2, 22, kFrameRight}}},
      {"smaller than its corners grows right and down", even, 4, 4, 0, 1,
       {{8, 8, 0, 0, kFrameCentre}, {0, 0, 8, 8, kFrameTopLeft}, {8, 0, 8, 8, kFrameTopRight},
        {0, 8, 8, 8, kFrameBottomLeft}, {8, 8, 8, 8, kFrameBottomRight}, {8, 0, 0, 4, kFrameTop},
        {8, 12, 0, 4, kFrameBottom}, {0, 8, 4, 0, kFrameLeft}, {12, 8, 4, 0, kFrameRight}}},
      {"taller bottom corners: the top row's heights set the least height", tall_bottom, 40, 20, 0, 1,
       {{8, 8, 24, -8, kFrameCentre}, {0, 0, 8, 8, kFrameTopLeft}, {32, 0, 8, 8, kFrameTopRight},
        {0, 0, 8, 20, kFrameBottomLeft}, {32, 0, 8, 20, kFrameBottomRight}, {8, 0, 24, 4, kFrameTop},
        {8, 16, 24, 4, kFrameBottom}, {0, 8, 4, -8, kFrameLeft}, {36, 8, 4, -8, kFrameRight}}},
      {"no edges: centre and corners", no_edges, 30, 30, 0, 1,
       {{8, 8, 14, 14, kFrameCentre}, {0, 0, 8, 8, kFrameTopLeft}, {22, 0, 8, 8, kFrameTopRight},
        {0, 22, 8, 8, kFrameBottomLeft}, {22, 22, 8, 8, kFrameBottomRight}}},
      {"no centre: corners and edges", hollow, 30, 30, 0, 1,
       {{0, 0, 8, 8, kFrameTopLeft}, {22, 0, 8, 8, kFrameTopRight}, {0, 22, 8, 8, kFrameBottomLeft},
        {22, 22, 8, 8, kFrameBottomRight}, {8, 0, 14, 4, kFrameTop}, {8, 26, 14, 4, kFrameBottom},
        {0, 8, 4, 14, kFrameLeft}, {26, 8, 4, 14, kFrameRight}}},
      {"absent corners count as 0 x 0", no_corners, 30, 20, 0, 1,
       {{0, 0, 30, 20, kFrameCentre}, {0, 0, 30, 4, kFrameTop}, {0, 16, 30, 4, kFrameBottom},
        {0, 0, 4, 20, kFrameLeft}, {26, 0, 4, 20, kFrameRight}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiFrame frame;
    dress(&frame, c.skin);
    ui_frame_set_size(&frame, c.w, c.h);
    ui_frame_set_inset(&frame, c.inset);
    ui_frame_set_scale(&frame, c.scale);
    const std::vector<Quad> got = drawn(&frame);
    ASSERT_EQ(got.size(), c.want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(got[i].slot, c.want[i].slot);
      EXPECT_FLOAT_EQ(got[i].x, c.want[i].x);
      EXPECT_FLOAT_EQ(got[i].y, c.want[i].y);
      EXPECT_FLOAT_EQ(got[i].w, c.want[i].w);
      EXPECT_FLOAT_EQ(got[i].h, c.want[i].h);
    }
  }
}

// At scale 0 the pieces meet at the middle of the inset box: it is 100 - 2 * 5 = 90 wide and 60 -
// 10 = 50 high, so the point is (5 + 45, 5 + 25) = (50, 30).
TEST_F(Frame, ScaleZeroCollapsesToThePointAndEmptyFramesFollowTheirSwitch) {
  UiFrame frame;
  dress(&frame, Skin{{8, 8}, {8, 8}, {8, 8}, {8, 8}});
  ui_frame_set_size(&frame, 100, 60);
  ui_frame_set_inset(&frame, 5);
  ui_frame_set_scale(&frame, 0.0f);
  for (const Quad& q : drawn(&frame)) {
    EXPECT_EQ(q.w, 0.0f);
    EXPECT_EQ(q.h, 0.0f);
    EXPECT_EQ(q.x, 5.0f + 0.5f * 90.0f);
    EXPECT_EQ(q.y, 5.0f + 0.5f * 50.0f);
  }

  ui_frame_set_scale(&frame, 1.0f);
  ui_frame_set_inset(&frame, 0.0f);
  ui_frame_set_size(&frame, 0.0f, 60.0f);
  EXPECT_EQ(drawn(&frame).size(), 9u);  // drawn at its minimum width
  // The switch is one bit, not the whole value: a plain nonzero test would take 2 as on and still
  // draw nine pieces.
  ui_frame_set_draw_when_empty(&frame, 2);  // bit 0 clear
  EXPECT_TRUE(drawn(&frame).empty());
  ui_frame_set_size(&frame, 50.0f, 0.0f);
  EXPECT_TRUE(drawn(&frame).empty());
  ui_frame_set_size(&frame, 50.0f, 40.0f);
  EXPECT_EQ(drawn(&frame).size(), 9u);
}

TEST_F(Frame, CentreAndBorderColours) {
  UiFrame frame;
  dress(&frame, Skin{{8, 8}, {8, 8}, {8, 8}, {8, 8}});
  ui_frame_set_size(&frame, 40, 40);
  // Gives one colour per command in draw order, so index 0 is the centre and the rest are the
  // border.
  auto colours = [&] {
    draw_pools_clear();
    frame.draw();
    std::vector<Vec4> out;
    for (DrawCommand* c : pool_commands()) {
      EXPECT_EQ(c->colour0.x, c->colour1.x);
      out.push_back(c->colour0);
    }
    return out;
  };
  const Vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  ui_frame_set_colour(&frame, &red);
  for (const Vec4& c : colours()) EXPECT_EQ(c.x, 1.0f);
  ui_frame_set_centre_colour(&frame, &green);
  ui_frame_set_colour(&frame, &blue);  // no longer reaches the centre
  std::vector<Vec4> got = colours();
  EXPECT_EQ(got[0].y, 1.0f);
  for (size_t i = 1; i < got.size(); ++i) EXPECT_EQ(got[i].z, 1.0f);
  ui_frame_set_border_colour(&frame, &red);
  got = colours();
  EXPECT_EQ(got[0].y, 1.0f);
  for (size_t i = 1; i < got.size(); ++i) EXPECT_EQ(got[i].x, 1.0f);
}

TEST_F(Frame, NamedImagesThePlainBorderAndTheMeasuredCorners) {
  UiFrame frame;
  ui_frame_set_images(&frame, uc::kFrameSoftFill.names);
  for (Texture* t : frame.images) EXPECT_NE(t, nullptr);
  Texture* centre = frame.images[kFrameCentre];
  const char* corners_only[kFrameSlots] = {uc::kFrameSoftRim.names[0], uc::kFrameSoftRim.names[1],
                                           uc::kFrameSoftRim.names[2], uc::kFrameSoftRim.names[3]};
  ui_frame_set_images(&frame, corners_only);  // the null names leave their slots
  EXPECT_EQ(frame.images[kFrameCentre], centre);

  float m[2];
  ui_frame_measure_images(m, &frame);  // two 8 x 8 corners
  EXPECT_EQ(m[0], 16.0f);
  EXPECT_EQ(m[1], 16.0f);
  float b[4];
  ui_frame_set_size(&frame, 10, 30);
  ui_element_get_bounds(b, &frame);
  // Each side is the larger of the set size and the corners' 16: 10 grows to 16, while 30 stays.
  EXPECT_EQ(b[2], 16.0f);
  EXPECT_EQ(b[3], 30.0f);

  Texture* shown = test_texture(20, 10);
  // Read before the swap and compared by difference, because this test does not fix how many uses
  // a named image already has.
  const int32_t centre_uses = texture_ref_count(centre);
  ui_frame_set_texture(&frame, shown);
  // One use is the test's own from making the texture, the other is the frame's.
  EXPECT_EQ(texture_ref_count(shown), 2);
  EXPECT_EQ(texture_ref_count(centre), centre_uses - 1);
  Texture* border = frame.images[0];
  for (int32_t i = 0; i < kFrameCentre; ++i) EXPECT_EQ(frame.images[i], border);
  EXPECT_EQ(frame.images[kFrameCentre], shown);
  ui_frame_set_texture(&frame, nullptr);
  EXPECT_EQ(texture_ref_count(shown), 1);
  EXPECT_EQ(frame.images[kFrameCentre], nullptr);
  ui_frame_set_size(&frame, 40, 40);
  EXPECT_EQ(drawn(&frame).size(), 8u);  // no centre piece
  texture_release(&shown);
}

TEST_F(Frame, WithoutCornersItMeasuresNothingAndDrawsWithoutThem) {
  UiFrame frame;
  // Starting from -1 shows that the zeros were written, not left over.
  float m[2] = {-1, -1};
  ui_frame_measure_images(m, &frame);
  EXPECT_EQ(m[0], 0.0f);
  EXPECT_EQ(m[1], 0.0f);
  ui_frame_set_size(&frame, 20, 20);
  EXPECT_TRUE(drawn(&frame).empty());
}

}  // namespace
}  // namespace vantor
