/*
 * Builds the sign-in prompt out of toolkit elements and animates it frame by frame. Local helpers
 * make the images, panels, texts and animators and add each to the screen; build keeps the
 * pointers that update uses without a null test, so build has to run first. Every update takes one
 * pulse value from the running phase and feeds it to both the text's colours and its size, while
 * the user state and the focus flag decide the wording and whether it shows.
 */
#include "frontend/start_screens/signin_prompt_screen.h"

#include <cmath>

#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "frontend/flow/startup_state.h"
#include "frontend/screens/screen_pattern.h"
#include "game/flow/flow_services.h"
#include "game/flow/front_focus_flag.h"
#include "game/flow/game_object.h"
#include "online/platform/frontend_users.h"
#include "ui/animation/ui_animator.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_image.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {

UiImage* prompt_image(SigninPromptScreen* screen, const char* name, const char* texture, float x, float y,
                      int32_t blend) {
  auto* image = new UiImage(name);
  ui_image_set_texture(image, texture, 0);
  ui_element_set_centre(image, x, y);
  RenderState* state = ui_image_render_state(image);
  render_state_set_program(state, ui_image_program_one());
  render_state_set_blend_bits(state, blend);
  screen->add_child(image);
  return image;
}

UiFramedWidgetA* prompt_panel(SigninPromptScreen* screen, float width, float height) {
  auto* panel = new UiFramedWidgetA(fc::kSigninPanelName, fc::kSigninPanelStyle);
  panel->set_size(width, height);
  screen->add_child(panel);
  return panel;
}

UiText* prompt_line(SigninPromptScreen* screen) {
  auto* text = new UiText(fc::kSigninTextName);
  ui_text_set_halign(text, 2);
  ui_text_set_valign(text, 1);
  screen->add_child(text);
  return text;
}

// The start-up state takes every event of the screen.
int32_t to_startup(void*, UiElement*, int32_t, const UiInputEvent*) { return startup_accept_event(); }

// build passes the same x and y here as for the image's centre, so moving an image means changing
// both calls.
void bind_animator(SigninPromptScreen* screen, UiImage* image, float x, float y, float amplitude) {
  auto* animator = new UiAnimator;
  ui_animator_set_target(animator, image, x, y);
  ui_animator_set_amplitude(animator, amplitude);
  screen->add_child(animator);
}

}  // namespace

SigninPromptScreen::SigninPromptScreen(int32_t)
    : UiScreen(nullptr, fc::kSigninPromptName, ScreenRecord(0, 0).get()) {}

void SigninPromptScreen::build() {
  ui_screen_prepare(this);
  image_a = prompt_image(this, fc::kSigninImageNameA, fc::kSigninTextureA, fc::kSigninImageAX, fc::kSigninImageAY, 3);
  image_b = prompt_image(this, fc::kSigninImageNameB, fc::kSigninTextureB, fc::kSigninImageBX, fc::kSigninImageBY, 1);
  panel_a = prompt_panel(this, fc::kSigninPanelWidth, fc::kSigninPanelHeight);
  prompt_text = prompt_line(this);
  // Modes 7 and 8 alone get the second panel and text. The two pointers are set together or both
  // stay null, and update relies on that: it tests fixed_text and then uses panel_b as well.
  const uint32_t mode = game_object_get()->startup_word0;
  if (mode == 8 || mode == 7) {
    panel_b = prompt_panel(this, fc::kSigninFixedPanelWidth, fc::kSigninPanelHeight);
    fixed_text = prompt_line(this);
    ui_text_set_string(fixed_text, get_message_text(fc::kSigninFixedMessage));
    ui_element_set_scale(fixed_text, fc::kSigninFixedScale);
  }
  pulse_phase = 0.0f;
  // to_startup drops its arguments, so the start-up state learns that an event came, not which
  // one.
  ui_element_set_handler(this, new UiHandlerAdaptor(startup_current, &to_startup));
  bind_animator(this, image_a, fc::kSigninImageAX, fc::kSigninImageAY, fc::kSigninAnimatorA);
  bind_animator(this, image_b, fc::kSigninImageBX, fc::kSigninImageBY, fc::kSigninAnimatorB);
  flow_services().sound_track_start(fc::kFrontTrackFirst, 0);
}

void SigninPromptScreen::update(float dt) {
  UiScreen::update(dt);
  // The value rises and falls once per pi of phase: 0 at phase 0, 1 at about 1.57, 0 again at
  // about 3.14. It is taken before dt is added, so the first frame starts from 0.
  const float s = std::fabs(std::sin(pulse_phase));
  // These are copies, so writing w leaves the shared palette entries untouched.
  Vec4 first = ui_colour_palette[0];
  Vec4 second = ui_colour_palette[1];
  first.w = s;
  second.w = s;
  ui_text_set_colour_only(prompt_text, &first);
  ui_text_set_colour2(prompt_text, &second);
  pulse_phase += dt;
  const int32_t status = frontend_user_state_get();
  // Status 1 shows the wait message, 2 and 3 the press message; other values hide text and panel.
  // Even for 1 to 3 both stay hidden while the focus flag is 0.
  if (status == 1 || status == 2 || status == 3) {
    ui_text_set_string(prompt_text, get_message_text(status == 1 ? fc::kSigninWaitMessage : fc::kSigninPressMessage));
    const uint8_t shown = front_focus_flag() != 0 ? 1 : 0;
    ui_element_set_visible(prompt_text, shown);
    ui_element_set_visible(panel_a, shown);
  } else {
    ui_element_set_visible(prompt_text, 0);
    ui_element_set_visible(panel_a, 0);
  }
  // The prompt breathes between 1 - c and 1 about its centre.
  const float k = 1.0f - fc::kSigninPulseDepth + fc::kSigninPulseDepth * s;
  // The matrix starts from identity every frame, so the scale can't pile up. With a depth of 0.2,
  // for example, k would run from 0.8 at s = 0 to 1 at s = 1. The panel behind keeps its full
  // size.
  Mat44 m;
  mat44_identity(&m);
  m.m[0][0] = k;
  m.m[1][1] = k;
  m.m[3][0] = fc::kSigninPulseX;
  m.m[3][1] = fc::kSigninPulseY;
  ui_element_set_matrix(prompt_text, &m);
  ui_element_set_centre(panel_a, fc::kSigninPulseX, fc::kSigninPulseY);
  panel_a->set_size(fc::kSigninPanelWidth, fc::kSigninPanelHeight);
  // build gives these two no position; they get it here.
  if (fixed_text != nullptr) {
    ui_element_set_centre(panel_b, fc::kSigninFixedX, fc::kSigninFixedY);
    ui_element_set_centre(fixed_text, fc::kSigninFixedX, fc::kSigninFixedY);
  }
}

SigninPromptScreen* signin_screen_create(int32_t owner) { return screen_create<SigninPromptScreen>(owner); }
SigninPromptScreen* signin_screen_show(int32_t owner) { return screen_show<SigninPromptScreen>(owner); }

}  // namespace vantor
