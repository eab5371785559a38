/*
 * Mirrors meshes and textures into GL objects, keyed by the address of their source. A lookup
 * compares the entry's weak reference and version with the source and uploads only if either
 * differs, keeping the same GL names. Entries hold no ownership, so a source can die while its
 * upload remains; dropUnused() then frees it. Everything here, the destructor included, issues GL
 * calls and needs the context current.
 */
#include "engine/render/gl/GpuCache.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace engine::gl {
namespace {

constexpr int kVertexFloats = 12;  // position 3, normal 3, uv 2, colour 4

// Alpha is 255 whatever the value, so the black texel is opaque too. The new texture is left bound
// on the active unit.
GLuint solidTexture(uint8_t value) {
  GLuint id = 0;
  const uint8_t px[4] = {value, value, value, 255};
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return id;
}

}  // namespace

GpuCache::GpuCache() {
  white_ = solidTexture(255);
  black_ = solidTexture(0);
}

GpuCache::~GpuCache() {
  for (auto& [key, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  }
  for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
  glDeleteTextures(1, &white_);
  glDeleteTextures(1, &black_);
}

GpuCache::GpuMesh& GpuCache::mesh(const MeshPtr& mesh) {
  // A new mesh may be allocated at the address of a freed one and find its entry here. The weak
  // reference tells them apart even when their versions match. The mesh must not be null, and the
  // returned reference holds until dropUnused() erases the entry.
  GpuMesh& g = meshes_[mesh.get()];
  const bool sameSource = !g.source.expired() && g.source.lock() == mesh;
  if (sameSource && g.version == mesh->version()) return g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    // The vertex array records the layout, the vertex buffer behind each attribute and the index
    // buffer, so this setup runs once per entry and later uploads only refill the buffers.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    const GLsizei stride = kVertexFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(8 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  }
  g.source = mesh;
  // Recorded before the validity check, so a broken mesh is warned about once per version and not
  // at every lookup.
  g.version = mesh->version();
  const Mesh& m = *mesh;
  if (!m.valid()) {
    g.indexCount = 0;
    Log::warning("mesh '" + m.name + "' has mismatched arrays and is not drawn");
    return g;
  }
  // Vertices are interleaved: vertex 2 starts at float 24, with its normal at 27, uv at 30 and
  // colour at 32. A missing array gives every vertex an up normal, a zero uv or white.
  std::vector<float> data(m.vertices.size() * kVertexFloats);
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    float* v = &data[i * kVertexFloats];
    const Vec3 n = m.normals.empty() ? kVecUp : m.normals[i];
    const Vec2 uv = m.uv.empty() ? Vec2(0.f) : m.uv[i];
    const Color c = m.colors.empty() ? Color(1.f) : m.colors[i];
    const float values[kVertexFloats] = {m.vertices[i].x,
                                         m.vertices[i].y,
                                         m.vertices[i].z,
                                         n.x,
                                         n.y,
                                         n.z,
                                         uv.x,
                                         uv.y,
                                         c.r,
                                         c.g,
                                         c.b,
                                         c.a};
    std::copy(values, values + kVertexFloats, v);
  }
  // The index buffer binding belongs to the vertex array, so this must be bound before the index
  // upload below, or that would go to another mesh's buffer.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  const GLenum usage = m.isDynamic() ? GL_STREAM_DRAW : GL_STATIC_DRAW;
  const size_t bytes = data.size() * sizeof(float);
  // Writing in place needs storage of exactly this size: 100 vertices take 100 * 12 * 4 = 4800
  // bytes. An entry taken over from another mesh gets new storage instead.
  if (m.isDynamic() && g.vertexCapacity == m.vertices.size() && sameSource) {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data.data());
  } else {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.triangles.size() * 4),
                 m.triangles.data(), usage);
  }
  g.vertexCapacity = m.vertices.size();
  g.indexCount = static_cast<GLsizei>(m.triangles.size());
  glBindVertexArray(0);
  return g;
}

GLuint GpuCache::texture(const TexturePtr& tex, GLuint fallback) {
  // Checked before an entry is made, because GL would read past the end of a short pixel array. At
  // 4 bytes per pixel a 4 by 2 texture needs 32 bytes. The cast comes first so that the product is
  // computed as size_t.
  if (!tex || tex->width <= 0 || tex->height <= 0 ||
      tex->rgba.size() < static_cast<size_t>(tex->width) * tex->height * tex->bytesPerPixel())
    return fallback;
  GpuTexture& g = textures_[tex.get()];
  const bool sameSource = !g.source.expired() && g.source.lock() == tex;
  if (sameSource && g.version == tex->version) return g.id;
  if (!g.id) glGenTextures(1, &g.id);
  g.source = tex;
  g.version = tex->version;
  glBindTexture(GL_TEXTURE_2D, g.id);
  // Rows are packed tightly. With GL's default alignment of 4, a single-channel row of 5 pixels
  // would be read as 8 bytes and the image would shear.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (tex->singleChannel)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, tex->width, tex->height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 tex->rgba.data());
  else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width, tex->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 tex->rgba.data());
  const GLint wrap = tex->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // Only smooth, repeating textures get mipmaps, rebuilt after each upload of the base level. The
  // others have just that level, so their minifying filter must not ask for mipmaps.
  if (tex->filterLinear && tex->repeat) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    tex->filterLinear ? GL_LINEAR : GL_NEAREST);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, tex->filterLinear ? GL_LINEAR : GL_NEAREST);
  return g.id;
}

// Goes by whether the source still exists, not by when it was last drawn. The GL names are deleted
// before their entry is erased, as nothing else remembers them.
void GpuCache::dropUnused() {
  std::erase_if(meshes_, [](auto& kv) {
    if (!kv.second.source.expired()) return false;
    glDeleteVertexArrays(1, &kv.second.vao);
    glDeleteBuffers(1, &kv.second.vbo);
    glDeleteBuffers(1, &kv.second.ebo);
    return true;
  });
  std::erase_if(textures_, [](auto& kv) {
    if (!kv.second.source.expired()) return false;
    glDeleteTextures(1, &kv.second.id);
    return true;
  });
}

}  // namespace engine::gl
