#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <epoxy/gl.h>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine::gl {

// The meshes and textures on the GPU: uploaded when first drawn and again when
// their version changes, dropped once their source is gone.
class GpuCache {
 public:
  struct GpuMesh {
    std::weak_ptr<Mesh> source;
    uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    size_t vertexCapacity = 0;
  };

  GpuCache();
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  // The mesh's buffers, current; an invalid mesh has no indices (and one warning).
  GpuMesh& mesh(const MeshPtr& mesh);
  // The texture, current; `fallback` for none or one without its pixels. Uploading
  // binds it on the active unit.
  GLuint texture(const TexturePtr& texture, GLuint fallback);
  // Plain white and black texels, for samplers with nothing to read.
  GLuint white() const { return white_; }
  GLuint black() const { return black_; }
  // Frees the uploads whose meshes and textures are gone.
  void dropUnused();

 private:
  struct GpuTexture {
    std::weak_ptr<Texture> source;
    uint64_t version = 0;
    GLuint id = 0;
  };

  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<const Texture*, GpuTexture> textures_;
  GLuint white_ = 0, black_ = 0;
};

}  // namespace engine::gl
