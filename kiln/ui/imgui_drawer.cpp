/*
 * Connects Dear ImGui to a window, a presenter and an immediate drawer. Window events are written
 * into the toolkit's input state as they arrive; when the presenter asks for a draw, one toolkit
 * frame runs over the registered dialogs and its draw lists are replayed through the immediate
 * drawer. Each drawer owns its own toolkit context, which is made current only for the length of a
 * call. Dialogs are held as plain pointers that they add and remove themselves.
 */
#include "kiln/ui/imgui_drawer.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <array>

#include "kiln/ui/immediate_drawer.h"
#include "kiln/ui/window.h"

namespace kiln::ui {
namespace {

// The keys the toolkit's text fields and navigation need, as its key map
// slots (index into KeysDown).
struct KeySlot {
  ImGuiKey key;
  int32_t code;
};
// An entry's position is its index in KeysDown. Tab is entry 0, so KeyMap[ImGuiKey_Tab] holds 0
// and pressing Tab sets KeysDown[0]. SDL codes cannot serve as indices themselves, since those of
// keys such as the arrows have bit 30 set.
constexpr std::array<KeySlot, 21> kKeySlots{{
    {ImGuiKey_Tab, SDLK_TAB},         {ImGuiKey_LeftArrow, SDLK_LEFT},
    {ImGuiKey_RightArrow, SDLK_RIGHT}, {ImGuiKey_UpArrow, SDLK_UP},
    {ImGuiKey_DownArrow, SDLK_DOWN},  {ImGuiKey_PageUp, SDLK_PAGEUP},
    {ImGuiKey_PageDown, SDLK_PAGEDOWN}, {ImGuiKey_Home, SDLK_HOME},
    {ImGuiKey_End, SDLK_END},         {ImGuiKey_Insert, SDLK_INSERT},
    {ImGuiKey_Delete, SDLK_DELETE},   {ImGuiKey_Backspace, SDLK_BACKSPACE},
    {ImGuiKey_Space, SDLK_SPACE},     {ImGuiKey_Enter, SDLK_RETURN},
    {ImGuiKey_Escape, SDLK_ESCAPE},   {ImGuiKey_A, SDLK_a},
    {ImGuiKey_C, SDLK_c},             {ImGuiKey_V, SDLK_v},
    {ImGuiKey_X, SDLK_x},             {ImGuiKey_Y, SDLK_y},
    {ImGuiKey_Z, SDLK_z},
}};

// Follows the toolkit's button order of left, right, middle. Any other button gives -1, which
// callers must test before indexing MouseDown.
int MouseIndex(MouseButton b) {
  switch (b) {
    case MouseButton::kLeft: return 0;
    case MouseButton::kRight: return 1;
    case MouseButton::kMiddle: return 2;
    case MouseButton::kX1: return 3;
    case MouseButton::kX2: return 4;
    default: return -1;
  }
}

}  // namespace

// Makes the drawer's toolkit context current and restores the previous one.
class ImGuiDrawer::ContextScope {
 public:
  // Scopes may nest, as each one puts back the context it found.
  explicit ContextScope(ImGuiContext* context) : previous_(ImGui::GetCurrentContext()) {
    ImGui::SetCurrentContext(context);
  }
  ~ContextScope() { ImGui::SetCurrentContext(previous_); }

 private:
  ImGuiContext* previous_;
};

ImGuiDrawer::ImGuiDrawer(Window* window, size_t z_order, FontsCallback fonts,
                         StyleCallback style)
    : window_(window), z_order_(z_order) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini next to the game
  io.LogFilename = nullptr;
  io.BackendPlatformName = "kiln";
  io.BackendRendererName = "kiln_immediate";
  // Lets one draw list hold more than 65,536 vertices despite 16-bit indices. RenderDrawData keeps
  // the promise by passing each command's vertex offset as base_vertex.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  for (size_t i = 0; i < kKeySlots.size(); ++i) io.KeyMap[kKeySlots[i].key] = static_cast<int>(i);

  if (fonts) fonts(io.Fonts);
  // The default font is added only when the hook left the atlas empty.
  if (io.Fonts->Fonts.empty()) io.Fonts->AddFontDefault();

  ImGuiStyle& s = ImGui::GetStyle();
  ImGui::StyleColorsDark(&s);
  s.Alpha = 1.0f;
  // Runs after the dark colours and alpha are set, so the hook has the last word on both.
  if (style) style(s, overlay_style_);
  ImGui::SetCurrentContext(previous);

  // Comes last, when the context and key map are ready for input events.
  if (window_) window_->AddInputListener(this, z_order_);
}

ImGuiDrawer::~ImGuiDrawer() {
  // Window and presenter let go first, so neither can call into a drawer that is being torn down.
  if (window_) window_->RemoveInputListener(this);
  SetPresenter(nullptr);
  font_texture_.reset();
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::DestroyContext(context_);
  // If this context was itself the current one, restoring it would leave a dangling pointer.
  if (previous != context_) ImGui::SetCurrentContext(previous);
}

void ImGuiDrawer::SetPresenter(Presenter* presenter) {
  // The early return keeps the drawer from being registered twice with the same presenter.
  if (presenter_ == presenter) return;
  if (presenter_) presenter_->RemoveUIDrawer(this);
  presenter_ = presenter;
  if (presenter_) presenter_->AddUIDrawer(this, z_order_);
}

void ImGuiDrawer::SetImmediateDrawer(ImmediateDrawer* drawer) {
  if (immediate_drawer_ == drawer) return;
  // Textures belong to the drawer that made them.
  font_texture_.reset();
  ContextScope scope(context_);
  // The atlas must not keep the address of the freed texture. The next Draw uploads the font again
  // through the new drawer.
  ImGui::GetIO().Fonts->SetTexID(nullptr);
  immediate_drawer_ = drawer;
}

ImGuiIO& ImGuiDrawer::GetIO() {
  // The reference outlives the scope because the IO block is part of the context, not of the
  // current-context setting.
  ContextScope scope(context_);
  return ImGui::GetIO();
}

void ImGuiDrawer::AddDialog(ImGuiDialog* dialog) {
  // Null and repeated pointers are ignored, so a dialog is drawn once a frame.
  if (dialog && std::find(dialogs_.begin(), dialogs_.end(), dialog) == dialogs_.end()) {
    dialogs_.push_back(dialog);
  }
}

void ImGuiDrawer::RemoveDialog(ImGuiDialog* dialog) {
  std::erase(dialogs_, dialog);
  // Draw returns early without dialogs and would never refresh the flag, leaving WantsInputCapture
  // stuck at true.
  if (dialogs_.empty()) wants_capture_.store(false, std::memory_order_release);
}

// Expects the drawer's context to be current, as Draw arranges. It does nothing once the texture
// exists, so the upload happens once per immediate drawer.
void ImGuiDrawer::EnsureFontTexture() {
  if (font_texture_ || !immediate_drawer_) return;
  ImGuiIO& io = ImGui::GetIO();
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  if (!pixels || width <= 0 || height <= 0) return;
  font_texture_ = immediate_drawer_->CreateTexture(static_cast<uint32_t>(width),
                                                   static_cast<uint32_t>(height), pixels);
  // The texture's address serves as its ID; RenderDrawData casts it back to a pointer.
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(font_texture_.get()));
}

void ImGuiDrawer::Draw(UIDrawContext& context) {
  // drawing_ stops a dialog that triggers another Draw from starting a second toolkit frame inside
  // the first.
  if (dialogs_.empty() || drawing_) return;
  if (context.render_target_width == 0 || context.render_target_height == 0) return;
  drawing_ = true;
  ContextScope scope(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(context.render_target_width),
                          static_cast<float>(context.render_target_height));
  auto now = std::chrono::steady_clock::now();
  float dt = 1.0f / 60.0f;
  if (frame_count_ != 0) {
    dt = std::chrono::duration<float>(now - last_frame_).count();
    // The toolkit needs a positive time step. Two draws on the same clock tick would give 0, so 1
    // ms is used; the first frame, with nothing to measure from, takes 1/60 s.
    if (!(dt > 0.0f)) dt = 1.0f / 1000.0f;
  }
  last_frame_ = now;
  io.DeltaTime = dt;
  EnsureFontTexture();
  // Without a texture the atlas must still be built for the frame to start.
  if (!io.Fonts->IsBuilt()) {
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  }

  ImGui::NewFrame();
  // A dialog may add or remove dialogs while it draws, which would invalidate iterators into
  // dialogs_. The copy fixes the order, the lookup below skips those removed meanwhile, and those
  // added wait for the next frame.
  auto snapshot = dialogs_;
  for (ImGuiDialog* d : snapshot) {
    if (std::find(dialogs_.begin(), dialogs_.end(), d) != dialogs_.end()) d->Draw(io);
  }
  ImGui::Render();
  RenderDrawData(context, ImGui::GetDrawData());
  ++frame_count_;
  // Published through an atomic so other threads can read the toolkit's wish without touching its
  // context.
  wants_capture_.store(!dialogs_.empty() && (io.WantCaptureKeyboard || io.WantCaptureMouse),
                       std::memory_order_release);
  drawing_ = false;
}

void ImGuiDrawer::RenderDrawData(UIDrawContext& context, ImDrawData* data) {
  if (!immediate_drawer_ || !data || data->CmdListsCount == 0) return;
  immediate_drawer_->Begin(context, data->DisplaySize.x, data->DisplaySize.y);
  // Reused for each list. It is resized only between batches, so the pointer given to a batch
  // stays valid until EndDrawBatch.
  std::vector<ImmediateVertex> vertices;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    vertices.resize(static_cast<size_t>(list->VtxBuffer.Size));
    for (int i = 0; i < list->VtxBuffer.Size; ++i) {
      const ImDrawVert& v = list->VtxBuffer[i];
      vertices[static_cast<size_t>(i)] = ImmediateVertex{v.pos.x, v.pos.y, v.uv.x, v.uv.y, v.col};
    }
    ImmediateDrawBatch batch;
    batch.vertices = vertices.data();
    batch.vertex_count = list->VtxBuffer.Size;
    batch.indices = list->IdxBuffer.Data;
    batch.index_count = list->IdxBuffer.Size;
    immediate_drawer_->BeginDrawBatch(batch);
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback) {
        // ImDrawCallback_ResetRenderState is a marker value, not a function, and calling it would
        // crash. It can be skipped because every draw below carries its own texture and scissor.
        if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
        continue;
      }
      ImmediateDraw draw;
      draw.primitive_type = ImmediatePrimitiveType::kTriangles;
      draw.count = static_cast<int>(cmd.ElemCount);
      draw.index_offset = static_cast<int>(cmd.IdxOffset);
      draw.base_vertex = static_cast<int>(cmd.VtxOffset);
      draw.texture = reinterpret_cast<ImmediateTexture*>(cmd.GetTexID());
      draw.scissor = true;
      // ClipRect holds left, top, right and bottom, not a size. It is shifted to the window's
      // origin and clamped to the display: with the origin at 0, a clip from -10 to 50 becomes
      // left 0 and width 50.
      float left = std::max(cmd.ClipRect.x - data->DisplayPos.x, 0.0f);
      float top = std::max(cmd.ClipRect.y - data->DisplayPos.y, 0.0f);
      float right = std::min(cmd.ClipRect.z - data->DisplayPos.x, data->DisplaySize.x);
      float bottom = std::min(cmd.ClipRect.w - data->DisplayPos.y, data->DisplaySize.y);
      // A clip that is empty or wholly outside the window draws nothing, and would otherwise give
      // a zero or negative scissor size.
      if (right <= left || bottom <= top) continue;
      draw.scissor_left = static_cast<int32_t>(left);
      draw.scissor_top = static_cast<int32_t>(top);
      draw.scissor_width = static_cast<int32_t>(right - left);
      draw.scissor_height = static_cast<int32_t>(bottom - top);
      immediate_drawer_->Draw(draw);
    }
    immediate_drawer_->EndDrawBatch();
  }
  immediate_drawer_->End();
}

void ImGuiDrawer::UpdateKey(int32_t key_code, bool down, bool shift, bool ctrl, bool alt) {
  ContextScope scope(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.KeyShift = shift;
  io.KeyCtrl = ctrl;
  io.KeyAlt = alt;
  // A key outside the table changes only the modifier state above.
  for (size_t i = 0; i < kKeySlots.size(); ++i) {
    if (kKeySlots[i].code == key_code) io.KeysDown[i] = down;
  }
}

// Keys are never consumed: the overlay bindings must keep working while a
// dialog has focus.
void ImGuiDrawer::OnKeyDown(KeyEvent& e) { UpdateKey(e.key_code, true, e.shift, e.ctrl, e.alt); }
void ImGuiDrawer::OnKeyUp(KeyEvent& e) { UpdateKey(e.key_code, false, e.shift, e.ctrl, e.alt); }

void ImGuiDrawer::OnKeyChar(TextEvent& e) {
  ContextScope scope(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.AddInputCharactersUTF8(e.text.c_str());
  if (io.WantTextInput && !dialogs_.empty()) e.handled = true;
}

void ImGuiDrawer::OnMouseDown(MouseEvent& e) {
  ContextScope scope(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = ImVec2(static_cast<float>(e.x), static_cast<float>(e.y));
  int i = MouseIndex(e.button);
  // The position is stored before the button, so the click lands where the event happened even
  // without a move event before it.
  if (i >= 0) io.MouseDown[i] = true;
  if (io.WantCaptureMouse && !dialogs_.empty()) e.handled = true;
}

void ImGuiDrawer::OnMouseMove(MouseEvent& e) {
  ContextScope scope(context_);
  // Moves are never marked handled, so they leave the event as it came.
  ImGui::GetIO().MousePos = ImVec2(static_cast<float>(e.x), static_cast<float>(e.y));
}

void ImGuiDrawer::OnMouseUp(MouseEvent& e) {
  ContextScope scope(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = ImVec2(static_cast<float>(e.x), static_cast<float>(e.y));
  int i = MouseIndex(e.button);
  if (i >= 0) io.MouseDown[i] = false;
  if (io.WantCaptureMouse && !dialogs_.empty()) e.handled = true;
}

void ImGuiDrawer::OnMouseWheel(MouseEvent& e) {
  ContextScope scope(context_);
  ImGuiIO& io = ImGui::GetIO();
  // Added up, not assigned, because several wheel events can arrive between two frames; the
  // toolkit clears the sums when a frame ends.
  io.MouseWheelH += e.wheel_x;
  io.MouseWheel += e.wheel_y;
  if (io.WantCaptureMouse && !dialogs_.empty()) e.handled = true;
}

ImGuiDialog::ImGuiDialog(ImGuiDrawer* drawer) : drawer_(drawer) {
  // Runs before the derived part exists, so the drawer may only store the pointer here; calling
  // Draw now would reach the pure virtual OnDraw.
  if (drawer_) drawer_->AddDialog(this);
}

ImGuiDialog::~ImGuiDialog() {
  // The drawer must therefore outlive its dialogs. Removal during a frame is allowed for by the
  // lookup in ImGuiDrawer::Draw.
  if (drawer_) drawer_->RemoveDialog(this);
}

}  // namespace kiln::ui
