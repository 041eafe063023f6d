/*
 * Paints the laid-out widgets through Dear ImGui's background draw list and its OpenGL back end.
 * The constructor creates a private context and fills its font atlas before the back end starts;
 * Draw then sends each placed widget through the painter and submits the result. ImGui keeps its
 * current context in a global, so each method switches to context_ and afterwards puts the earlier
 * one back.
 */
#include "engine/gl/screen_pass.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <stdexcept>

#include "engine/gl/screen_layout.h"

namespace engine {
namespace {

// Widget painting straight into the widget library's draw list, whose texture is the atlas.
class DrawListTarget : public PaintTarget {
 public:
  explicit DrawListTarget(ImDrawList& list) : list_(list) {}

  void Triangle(const PaintVertex& a, const PaintVertex& b, const PaintVertex& c) override {
    list_.PrimReserve(3, 3);
    // Read after PrimReserve, which may start a new vertex offset and set this index back to 0,
    // and read once, since each vertex written advances it.
    const auto first = static_cast<ImDrawIdx>(list_._VtxCurrentIdx);
    list_.PrimWriteIdx(first);
    list_.PrimWriteIdx(static_cast<ImDrawIdx>(first + 1));
    list_.PrimWriteIdx(static_cast<ImDrawIdx>(first + 2));
    for (const PaintVertex* v : {&a, &b, &c}) {
      list_.PrimWriteVtx(ImVec2(v->position.x, v->position.y), ImVec2(v->uv.x, v->uv.y), v->color);
    }
  }

 private:
  ImDrawList& list_;
};

// Makes a context current for a block and restores the previous one on each way out, exceptions
// included.
class ContextScope {
 public:
  explicit ContextScope(ImGuiContext* context) : previous_(ImGui::GetCurrentContext()) {
    ImGui::SetCurrentContext(context);
  }
  ~ContextScope() { ImGui::SetCurrentContext(previous_); }

 private:
  ImGuiContext* previous_;
};

}  // namespace

ScreenPass::ScreenPass(SpriteAtlas& atlas, const std::vector<std::string>& fontFiles) : painter_(atlas) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // The program keeps no widget-library settings or logs between runs.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // The pixels must be complete before the device objects are created, since those upload them as
  // the font texture.
  atlas.Build(*io.Fonts, fontFiles);
  const bool ready = ImGui_ImplOpenGL3_Init("#version 330 core") && ImGui_ImplOpenGL3_CreateDeviceObjects();
  ImGui::SetCurrentContext(previous);
  if (!ready) {
    // The destructor does not run when a constructor throws, so the context is freed here.
    ImGui::DestroyContext(context_);
    throw std::runtime_error("the widget library's OpenGL renderer cannot start");
  }
}

ScreenPass::~ScreenPass() {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(context_);
  // Restoring the context just destroyed would leave ImGui pointing at freed memory.
  ImGui::SetCurrentContext(previous == context_ ? nullptr : previous);
}

GLuint ScreenPass::AtlasTexture() const {
  ContextScope scope(context_);
  return static_cast<GLuint>(reinterpret_cast<intptr_t>(ImGui::GetIO().Fonts->TexID));
}

int ScreenPass::Draw(const ScreenLayout& layout, Vector2 screenSize, float deltaTime) {
  if (screenSize.x <= 0.f || screenSize.y <= 0.f) return 0;
  ContextScope scope(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(screenSize.x, screenSize.y);
  // ImGui requires a positive time step, so a frame in which no time passed counts as a sixtieth
  // of a second.
  io.DeltaTime = deltaTime > 0.f ? deltaTime : 1.f / 60.f;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  // NewFrame resets this list and Render closes it, so the painting has to fall between the two.
  DrawListTarget target(*ImGui::GetBackgroundDrawList());
  for (const PlacedWidget& placed : layout.Widgets()) {
    painter_.PaintWidget(target, *placed.widget, placed.rect, placed.scale);
  }
  ImGui::Render();
  ImDrawData* data = ImGui::GetDrawData();
  ImGui_ImplOpenGL3_RenderDrawData(data);
  int draws = 0;
  for (int i = 0; i < data->CmdListsCount; ++i) {
    for (const ImDrawCmd& command : data->CmdLists[i]->CmdBuffer) {
      if (command.ElemCount > 0 && !command.UserCallback) ++draws;
    }
  }
  return draws;
}

}  // namespace engine
