/*
 * Draws the frame's UI quads over what the target already holds. Each quad becomes two triangles
 * in one vertex buffer, uploaded once per call, and neighbours with the same texture and blend
 * mode share a draw call. Only neighbours are joined, because overlapping quads must blend in list
 * order.
 */
#include "engine/render/gl/UiPass.h"

#include <algorithm>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/render/DrawLists.h"
#include "engine/render/gl/DrawState.h"

namespace engine::gl {
namespace {

const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A single-channel texture is read as coverage: its red value becomes the alpha of plain white, so
// the colour comes from the vertices alone.
const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform int uSingleChannel;
void main() {
  vec4 t = texture(uTexture, vUv);
  if (uSingleChannel == 1) t = vec4(1.0, 1.0, 1.0, t.r);
  fragColor = vColor * t;
}
)";

}  // namespace

UiPass::UiPass(GpuCache& cache)
    : ui_(std::make_unique<GlShader>("ui", kUiVertex, kUiFragment)), cache_(cache) {
  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  const GLsizei uiStride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, uiStride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, uiStride,
                        reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, uiStride,
                        reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);
}

UiPass::~UiPass() {
  glDeleteVertexArrays(1, &uiVao_);
  glDeleteBuffers(1, &uiVbo_);
}

void UiPass::draw(const Target& output, bool toOutput) {
  const auto& quads = DrawLists::ui();
  if (quads.empty()) return;
  std::vector<float> data;
  // Six corners of eight floats for each quad.
  data.reserve(quads.size() * 48);
  for (const UiQuad& q : quads) {
    const float x0 = q.min.x, y0 = q.min.y, x1 = q.max.x, y1 = q.max.y;
    // uv (0,0) is the texture's top left, and the top of the quad is max.y.
    const float corners[6][4] = {{x0, y0, q.uvMin.x, q.uvMax.y}, {x1, y0, q.uvMax.x, q.uvMax.y},
                                 {x1, y1, q.uvMax.x, q.uvMin.y}, {x0, y0, q.uvMin.x, q.uvMax.y},
                                 {x1, y1, q.uvMax.x, q.uvMin.y}, {x0, y1, q.uvMin.x, q.uvMin.y}};
    for (const auto& c : corners) {
      const float v[8] = {c[0], c[1], c[2], c[3], q.color.r, q.color.g, q.color.b, q.color.a};
      data.insert(data.end(), v, v + 8);
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, toOutput ? output.fbo : 0);
  glViewport(0, 0, output.width, output.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  ui_->use();
  // Quad positions are in screen units while the viewport has the target's size, so dividing by
  // the screen size fits the UI to the target when the two differ: on a screen 1920 wide, x = 960
  // lands in the middle of either. The floor of 1 keeps the shader from dividing by zero.
  ui_->set("uScreenSize", Vec2(std::max(1, Screen::width()), std::max(1, Screen::height())));
  ui_->set("uTexture", 0);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  size_t start = 0;
  while (start < quads.size()) {
    size_t end = start + 1;
    while (end < quads.size() && quads[end].texture == quads[start].texture &&
           quads[end].blend == quads[start].blend)
      ++end;
    // In the ordinary blend, alpha has factors of its own so that an opaque target stays opaque: a
    // source alpha of 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    if (quads[start].blend == BlendMode::Additive)
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const TexturePtr& t = quads[start].texture;
    glBindTexture(GL_TEXTURE_2D, cache_.texture(t, cache_.white()));
    ui_->set("uSingleChannel", t && t->singleChannel ? 1 : 0);
    // Counted in vertices, six to a quad: a run that starts at quad 2 begins at vertex 12.
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6),
                 static_cast<GLsizei>((end - start) * 6));
    countDraw(2 * (end - start));
    start = end;
  }
  // Depth testing and face culling stay off, so whatever draws next has to turn on what it needs.
  glDisable(GL_BLEND);
}

}  // namespace engine::gl
