/*
 * Draws a render list with OpenGL in a fixed order: occluders into depth alone, opaque items,
 * blended items, lines, particles, then overlays. Draw sets the viewport, clears, and derives the
 * camera state that the passes on Impl read. Items are culled, given a packed 32-bit key and
 * ordered so that neighbours with equal keys share one instanced draw call. Passes rely on depth
 * and GL state left by earlier ones, so their order matters. Create builds the shader programs and
 * buffers and needs a current GL context.
 */
#include "app/render/renderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "app/render/box_faces.h"
#include "app/render/frustum.h"
#include "app/render/growing_buffer.h"
#include "app/render/mesh_library.h"
#include "app/render/opaque_order.h"
#include "app/render/shader_program.h"
#include "app/render/shader_sources.h"
#include "app/render/texture_library.h"
#include "platform/core/log.h"

namespace aq {

namespace {

// Per-instance record of the mesh shader (locations 3..8).
struct InstanceData {
  float model[16];
  float colour[4];
  float params[4];  // uv tiling u, v; emissive; unused
};
// 64 + 16 + 16 bytes without padding, so the records can be uploaded as raw memory.
static_assert(sizeof(InstanceData) == 96);

constexpr GLuint kInstanceModel = 3, kInstanceColour = 7, kInstanceParams = 8;

struct LineVertex {
  Vector3 position;
  Color colour;
};

// Position and size are read together as one four-float attribute, so size must stay right after
// position.
struct ParticleInstance {
  Vector3 position;
  float size;
  Color colour;
};

bool Finite(const glm::mat4& m) {
  const float* p = glm::value_ptr(m);
  for (int i = 0; i < 16; ++i) {
    if (!std::isfinite(p[i])) return false;
  }
  return true;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

InstanceData Pack(const RenderItem& item) {
  InstanceData d{};
  std::copy_n(glm::value_ptr(item.model), 16, d.model);
  d.colour[0] = item.colour.r;
  d.colour[1] = item.colour.g;
  d.colour[2] = item.colour.b;
  d.colour[3] = item.colour.a;
  d.params[0] = item.uvTiling.x;
  d.params[1] = item.uvTiling.y;
  d.params[2] = item.emissive;
  return d;
}

// Batch key, low bits first: detail (3), mirrored winding (1), box faces (6), mesh (3),
// texture slot + 1 (the rest).
constexpr std::uint32_t kDetailMask = 7u, kMirroredBit = 8u;
constexpr int kFacesShift = 4, kMeshShift = 10, kSlotShift = 13;
static_assert(kMeshKindCount <= 8 && kMeshDetailCount <= 8);

// Slot -1 is stored as 0, so untextured items have the smallest keys. Slot 2, mesh 1, unmirrored,
// detail 0 and faces 63 give (3 << 13) + (1 << 10) + (63 << 4) = 24576 + 1024 + 1008 = 26608.
constexpr std::uint32_t MakeKey(int slot, int mesh, bool mirrored, MeshDetail detail, std::uint8_t faces) {
  return (static_cast<std::uint32_t>(slot + 1) << kSlotShift) | (static_cast<std::uint32_t>(mesh) << kMeshShift) |
         (static_cast<std::uint32_t>(faces & kAllBoxFaces) << kFacesShift) | (mirrored ? kMirroredBit : 0u) |
         static_cast<std::uint32_t>(detail);
}

// A round mesh whose curves are at most this many pixels in radius on screen is drawn at the
// detail beside it: its coarser outline is then under a pixel off the fine one.
constexpr std::pair<float, MeshDetail> kDetailByPixels[] = {
    {3.0f, MeshDetail::Speck}, {12.0f, MeshDetail::Tiny}, {20.0f, MeshDetail::Low}, {48.0f, MeshDetail::Medium}};

// The largest radius of curvature of a round mesh under a model's axis scales: how far its
// outline can stray from the polygon of its corners. A sphere's or capsule's curves (the
// round ends of a capsule are stretched along its axis) reach half the largest scale; a
// cylinder is round only about its axis.
float CurveRadius(MeshKind kind, const Vector3& axisScales) {
  // The cylinder's axis is y, so only x and z widen its round section. Scales (0.2, 5, 0.3) give a
  // cylinder 0.15 but a capsule 2.5.
  const float across = std::max(axisScales.x, axisScales.z);
  return 0.5f * (kind == MeshKind::Cylinder ? across : std::max(across, axisScales.y));
}

// Undoes the + 1 of MakeKey, so a stored 0 comes back as -1, untextured.
constexpr int KeySlot(std::uint32_t key) { return static_cast<int>(key >> kSlotShift) - 1; }
constexpr int KeyMesh(std::uint32_t key) { return static_cast<int>((key >> kMeshShift) & 7u); }
constexpr std::uint8_t KeyFaces(std::uint32_t key) { return static_cast<std::uint8_t>((key >> kFacesShift) & kAllBoxFaces); }
constexpr bool KeyMirrored(std::uint32_t key) { return (key & kMirroredBit) != 0; }
constexpr MeshDetail KeyDetail(std::uint32_t key) { return static_cast<MeshDetail>(key & kDetailMask); }
constexpr bool IsPlaneKey(std::uint32_t key) { return KeyMesh(key) == static_cast<int>(MeshKind::Plane); }

// The mesh programs, one for each way an item can be drawn.
constexpr int kFlatFacesBit = 1, kTexturedBit = 2, kFoggedBit = 4, kMeshProgramCount = 8;
// Create fills meshPrograms by the same bits, so the two must agree: flat and fogged without a
// texture is 1 + 4 = 5.
constexpr int MeshProgramIndex(bool flatFaces, bool textured, bool fogged) {
  return (flatFaces ? kFlatFacesBit : 0) | (textured ? kTexturedBit : 0) | (fogged ? kFoggedBit : 0);
}

// A NaN or infinite limit counts as fog off. The strict comparison also keeps a zero range out of
// the division in SetFog.
bool FogOn(const Fog& fog) { return std::isfinite(fog.start) && std::isfinite(fog.end) && fog.end > fog.start; }

}  // namespace

// Owns the GL objects and carries the frame's state from one pass to the next. Its members
// generate buffers and vertex arrays as they are initialised, so it may only be constructed while
// a GL context is current.
struct Renderer::Impl {
  std::array<ShaderProgram, kMeshProgramCount> meshPrograms;
  ShaderProgram lineProgram, particleProgram, overlayProgram, occluderProgram;
  MeshLibrary meshes;
  TextureLibrary textures;
  GlHandle instanceBuffer = GlHandle::Generate(GlObjectKind::Buffer);
  GlHandle lineArray = GlHandle::Generate(GlObjectKind::VertexArray);
  GlHandle lineBuffer = GlHandle::Generate(GlObjectKind::Buffer);
  GlHandle particleArray = GlHandle::Generate(GlObjectKind::VertexArray);
  GlHandle particleCorners = GlHandle::Generate(GlObjectKind::Buffer);
  GlHandle particleBuffer = GlHandle::Generate(GlObjectKind::Buffer);
  // Overlays draw without vertex data, but a core profile still needs some vertex array bound.
  GlHandle emptyArray = GlHandle::Generate(GlObjectKind::VertexArray);
  GlHandle occluderArray = GlHandle::Generate(GlObjectKind::VertexArray);
  GlHandle occluderBuffer = GlHandle::Generate(GlObjectKind::Buffer);
  size_t instanceCapacity = 0, lineCapacity = 0, particleCapacity = 0, occluderCapacity = 0;  // bytes
  RenderStats stats;

  // Frame scratch, kept to avoid allocating every frame.
  std::vector<OpaqueItem> opaque;
  // One record per drawn item, opaque ones first, then blended; batches refer to it by first index
  // and count.
  std::vector<InstanceData> staging;
  std::vector<ItemBatch> batches;
  struct Blended {
    float depth;
    std::uint32_t index, key;
    bool fogged;
  };
  std::vector<Blended> blended;
  // GL texture names by slot + 1, 0 meaning not looked up yet. DrawItems resets them, as slots
  // belong to the list being drawn.
  std::vector<GLuint> slotTextures;
  std::vector<LineVertex> lineVertices;
  std::vector<ParticleInstance> particles;

  // Frame state.
  glm::mat4 viewProjection{1.0f};
  glm::mat4 view{1.0f};
  Vector3 cameraPosition{0, 0, 0};
  GLenum frontFace = GL_CW;
  bool perspective = true;
  float pixelsPerUnit = 0;  // on-screen pixels of one world unit at view depth 1
  // The mesh program last bound, so DrawBatch can skip a repeated bind. Meaningful only within
  // DrawItems, since the other passes bind programs without updating it.
  const ShaderProgram* currentMeshProgram = nullptr;

  [[nodiscard]] const ShaderProgram& MeshProgram(bool flatFaces, bool textured, bool fogged) const {
    return meshPrograms[static_cast<size_t>(MeshProgramIndex(flatFaces, textured, fogged))];
  }
  void SetupBuffers();
  void SetFog(const ShaderProgram& program, const RenderList& list) const;
  void DrawItems(const RenderList& list);
  void DrawBatch(const RenderList& list, const ItemBatch& batch);
  void DrawLines(const RenderList& list);
  void DrawParticles(const RenderList& list);
  void DrawOverlays(const RenderList& list);
  void DrawOccluders(const RenderList& list, glm::ivec2 target, const Viewport& viewport);
};

// Records the attribute layouts once in the vertex arrays. glVertexAttribPointer captures the
// buffer bound at that moment, so each glBindBuffer must come before the pointers that read from
// it. The mesh instance attributes are set in DrawBatch instead, because their offset changes with
// the batch.
void Renderer::Impl::SetupBuffers() {
  glBindVertexArray(lineArray.Id());
  glBindBuffer(GL_ARRAY_BUFFER, lineBuffer.Id());
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                        reinterpret_cast<const void*>(offsetof(LineVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                        reinterpret_cast<const void*>(offsetof(LineVertex, colour)));

  glBindVertexArray(particleArray.Id());
  const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glBindBuffer(GL_ARRAY_BUFFER, particleCorners.Id());
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer.Id());
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                        reinterpret_cast<const void*>(offsetof(ParticleInstance, position)));
  // Advances once per instance, not per vertex, so the four corners of a particle share its
  // position and size.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                        reinterpret_cast<const void*>(offsetof(ParticleInstance, colour)));
  glVertexAttribDivisor(2, 1);

  glBindVertexArray(occluderArray.Id());
  glBindBuffer(GL_ARRAY_BUFFER, occluderBuffer.Id());
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Callers bind the program first. Start 10 and end 60 give an inverse range of 0.02; with fog off,
// start and inverse range are both 0 and the division is not made.
void Renderer::Impl::SetFog(const ShaderProgram& program, const RenderList& list) const {
  const Fog& fog = list.fog;
  const bool on = FogOn(fog);
  program.Set("uFogColour", glm::vec3(fog.colour.r, fog.colour.g, fog.colour.b));
  program.Set("uFogStart", on ? fog.start : 0.0f);
  program.Set("uFogInvRange", on ? 1.0f / (fog.end - fog.start) : 0.0f);
}

// Works in three stages: split the visible items into opaque and blended, turn both into batches
// over one instance buffer, then set the uniforms and draw. Opaque batches must precede blended
// ones in the list, because the switch to blending happens once, at the first blended batch.
void Renderer::Impl::DrawItems(const RenderList& list) {
  const Frustum frustum = Frustum::FromViewProjection(viewProjection);
  const int slots = list.TextureSlotCount();
  opaque.clear();
  blended.clear();

  // The fog grows with the clip position's w, which is linear in the world position: over a
  // sphere the largest w is the centre's plus the radius times the length of w's gradient.
  // Items wholly nearer than the fog's start draw with a program that leaves the fog out.
  const Vector3 wGradient(viewProjection[0][3], viewProjection[1][3], viewProjection[2][3]);
  const float wAtOrigin = viewProjection[3][3], wSlope = glm::length(wGradient);
  const bool fogOn = FogOn(list.fog);
  auto fogReaches = [&](const Vector3& centre, float radius) {
    // A negated <= rather than >, so that a NaN keeps the fog on. With start 50, a centre at w 40,
    // radius 5 and slope 1 reach 45, so the item can do without fog.
    return fogOn && !(glm::dot(wGradient, centre) + wAtOrigin + radius * wSlope <= list.fog.start);
  };

  const std::span<const RenderItem> items = list.Items();
  for (std::uint32_t i = 0; i < items.size(); ++i) {
    const RenderItem& item = items[i];
    int mesh = static_cast<int>(item.mesh);
    if (mesh < 0 || mesh >= kMeshKindCount) mesh = 0;
    const auto kind = static_cast<MeshKind>(mesh);
    // A slot the list does not know draws untextured; it would otherwise index past slotTextures.
    const int slot = item.textureSlot >= 0 && item.textureSlot < slots ? item.textureSlot : -1;
    const Vector3 centre(item.model[3]);
    const Vector3 axisScales(glm::length(Vector3(item.model[0])), glm::length(Vector3(item.model[1])),
                             glm::length(Vector3(item.model[2])));
    const float scale = std::max({axisScales.x, axisScales.y, axisScales.z});
    // The largest scale keeps the sphere around the mesh under uneven scaling: radius 1 scaled by
    // (1, 4, 2) becomes 4.
    const float radius = meshes.Get(kind).boundingRadius * scale;
    // The finite tests also keep a NaN depth out of the sorts below, whose comparisons need a
    // consistent order.
    if (!Finite(centre) || !std::isfinite(radius) || !frustum.IntersectsSphere(centre, radius)) {
      ++stats.itemsCulled;
      continue;
    }
    // A negative determinant means an odd number of axes is flipped, as with scale (-1, 1, 1).
    // Such items need the opposite front face, hence their own bit in the key.
    const bool mirrored = glm::determinant(glm::mat3(item.model)) < 0;
    const float viewDepth = (view * glm::vec4(centre, 1.0f)).z;
    MeshDetail detail = MeshDetail::Full;
    // Centres at view depth 0 or less keep full detail, as the on-screen size has no meaning
    // there.
    if (IsRound(kind) && viewDepth > 0) {
      // Over the view depth, the curves' radius in pixels.
      const float onScreen = CurveRadius(kind, axisScales) * pixelsPerUnit;
      // Takes the first level whose limit is not reached, so the table must stay in rising order.
      // Curve radius 0.5 at 600 pixels per unit makes onScreen 300; at depth 10 that is 30 pixels,
      // over 20 but under 48, so Medium.
      const auto coarsest = std::find_if(std::begin(kDetailByPixels), std::end(kDetailByPixels),
                                         [&](const auto& level) { return onScreen < level.first * viewDepth; });
      if (coarsest != std::end(kDetailByPixels)) detail = coarsest->second;
    }
    // A box draws only the faces turned to the camera (under an orthographic camera, where
    // that depends on the view direction alone, all of them).
    const std::uint8_t faces = kind == MeshKind::Box && perspective
                                   ? BoxFacesTowards(item.model, cameraPosition)
                                   : kAllBoxFaces;
    if (faces == 0) {  // the camera is inside the box: every face would be culled
      ++stats.itemsCulled;
      continue;
    }
    const std::uint32_t key = MakeKey(slot, mesh, mirrored, detail, faces);
    // Alpha this close to 1 counts as opaque: the item writes depth and needs no back-to-front
    // place.
    if (item.colour.a < 0.999f) {
      blended.push_back({viewDepth, i, key, fogReaches(centre, radius)});
    } else {
      const bool plane = kind == MeshKind::Plane;
      opaque.push_back({key, OpaqueDepth(item.model, plane, centre, viewDepth, cameraPosition), i,
                        fogReaches(centre, radius)});
    }
  }
  stats.itemsDrawn = static_cast<int>(opaque.size() + blended.size());
  if (stats.itemsDrawn == 0) return;

  // Each batch covers a run of consecutive entries in opaque, so the instance records are packed
  // only afterwards, in the final order.
  OrderOpaque(opaque, batches, IsPlaneKey);
  // A draw call has one program, so a single item that the fog reaches makes its whole batch draw
  // with fog.
  for (ItemBatch& batch : batches) {
    const auto first = opaque.begin() + batch.first;
    batch.fogged = std::any_of(first, first + batch.count, [](const OpaqueItem& o) { return o.fogged; });
  }
  staging.resize(opaque.size() + blended.size());
  for (size_t k = 0; k < opaque.size(); ++k) staging[k] = Pack(items[opaque[k].index]);
  stats.opaqueBatches = static_cast<int>(batches.size());

  // Blended items go back to front; neighbours that share a key still draw together.
  std::stable_sort(blended.begin(), blended.end(),
                   [](const Blended& a, const Blended& b) { return a.depth > b.depth; });
  // Also keeps a blended item from joining the last opaque batch when their keys are equal, since
  // alpha is not part of the key.
  const size_t firstBlendedBatch = batches.size();
  for (size_t k = 0; k < blended.size(); ++k) {
    const auto at = static_cast<std::uint32_t>(opaque.size() + k);
    staging[at] = Pack(items[blended[k].index]);
    // Only the batch just before may be joined, or the back-to-front order would break: keys A, A,
    // B, A make three batches.
    if (batches.size() > firstBlendedBatch && batches.back().key == blended[k].key) {
      ++batches.back().count;
      batches.back().fogged = batches.back().fogged || blended[k].fogged;
    } else {
      batches.push_back({blended[k].key, at, 1, 0.0f, blended[k].fogged});
    }
  }

  UploadToGrowingBuffer(GL_ARRAY_BUFFER, instanceBuffer.Id(), instanceCapacity, staging.data(),
                        staging.size() * sizeof(InstanceData));

  // One entry more than there are slots, because slot -1 uses index 0.
  slotTextures.assign(static_cast<size_t>(slots + 1), 0);
  Vector3 toLight = -Math::Normalized(list.light.direction);
  // A unit vector has squared length 1, so less than 0.5 means no usable direction came back; the
  // light then comes from straight above.
  if (glm::dot(toLight, toLight) < 0.5f) toLight = Vec3::up;
  const float intensity = std::isfinite(list.light.intensity) ? std::max(list.light.intensity, 0.0f) : 0.0f;
  for (const ShaderProgram& program : meshPrograms) {
    program.Use();
    program.Set("uViewProjection", viewProjection);
    program.Set("uTexture", 0);
    program.Set("uToLight", toLight);
    program.Set("uLightColour", glm::vec3(list.light.colour.r, list.light.colour.g, list.light.colour.b) * intensity);
    program.Set("uAmbient", glm::vec3(list.light.ambient.r, list.light.ambient.g, list.light.ambient.b));
    SetFog(program, list);
  }
  // The loop above left the last program bound, and this must say so: a wrong value would make
  // DrawBatch skip a bind it needs.
  currentMeshProgram = &meshPrograms.back();
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (size_t b = 0; b < batches.size(); ++b) {
    // Blended items still test depth but stop writing it, so one translucent surface does not cut
    // away another that crosses it.
    if (b == firstBlendedBatch) {
      glEnable(GL_BLEND);
      // Alpha has its own factors, so that blending onto an opaque target keeps it opaque: source
      // 0.5 over 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    DrawBatch(list, batches[b]);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Draws one run of instances. Mesh, detail, texture, winding and faces are read back from the key,
// so items may share a batch only if all of these match. The instance buffer must already be
// uploaded, and currentMeshProgram must name the program that is bound.
void Renderer::Impl::DrawBatch(const RenderList& list, const ItemBatch& batch) {
  const auto kind = static_cast<MeshKind>(KeyMesh(batch.key));
  const int slot = KeySlot(batch.key);
  const GpuMesh& gpu = meshes.Get(kind, KeyDetail(batch.key));
  const bool flatFaces = !IsRound(kind);  // boxes and planes
  const ShaderProgram& program = MeshProgram(flatFaces, slot >= 0, batch.fogged);
  if (&program != currentMeshProgram) {
    program.Use();
    currentMeshProgram = &program;
  }
  if (slot >= 0) {
    GLuint& texture = slotTextures[static_cast<size_t>(slot + 1)];
    if (texture == 0) texture = textures.Get(list.TextureName(slot));
    glBindTexture(GL_TEXTURE_2D, texture);
  }
  program.Set("uFaceScaledUv", flatFaces ? 1 : 0);
  // A mirroring model matrix turns the winding round.
  const bool flip = KeyMirrored(batch.key);
  glFrontFace(flip ? (frontFace == GL_CW ? GL_CCW : GL_CW) : frontFace);

  // The pointers below are stored in this mesh's vertex array, so it is bound first. They are set
  // anew for each batch, because batches of the same mesh start at different records.
  glBindVertexArray(gpu.vertexArray.Id());
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.Id());
  // glDrawElementsInstanced takes no base instance, so the batch's start goes into the pointers as
  // a byte offset: a batch starting at record 10 reads from byte 960.
  const size_t base = static_cast<size_t>(batch.first) * sizeof(InstanceData);
  const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  for (GLuint c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(kInstanceModel + c);
    glVertexAttribPointer(kInstanceModel + c, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(InstanceData, model) + c * 4 * sizeof(float)));
    glVertexAttribDivisor(kInstanceModel + c, 1);
  }
  glEnableVertexAttribArray(kInstanceColour);
  glVertexAttribPointer(kInstanceColour, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(base + offsetof(InstanceData, colour)));
  glVertexAttribDivisor(kInstanceColour, 1);
  glEnableVertexAttribArray(kInstanceParams);
  glVertexAttribPointer(kInstanceParams, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(base + offsetof(InstanceData, params)));
  glVertexAttribDivisor(kInstanceParams, 1);
  const IndexRange indices = gpu.Indices(KeyFaces(batch.key));
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indices.count), GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(static_cast<std::size_t>(indices.first) * sizeof(std::uint32_t)),
                          static_cast<GLsizei>(batch.count));
  stats.meshTriangles += static_cast<int>(indices.count / 3) * static_cast<int>(batch.count);
  ++stats.drawCalls;
}

// Turns the strips into one vertex list on the CPU, two triangles per segment, so they share a
// single draw call. Neighbouring segments use the same side vector at their common point, which
// closes the ribbon at bends. A strip of 4 points gives 3 segments and 18 vertices.
void Renderer::Impl::DrawLines(const RenderList& list) {
  lineVertices.clear();
  for (const LineStrip& strip : list.Lines()) {
    const size_t n = strip.points.size();
    const float half = std::isfinite(strip.width) ? std::max(strip.width, 0.0f) * 0.5f : 0.0f;
    if (n < 2 || half <= 0) continue;
    // Half-width offset at a point, at right angles to the line and to the way to the camera. The
    // line's direction runs from the previous point to the next, and an end point stands in for
    // its missing neighbour: of 4 points, point 0 uses 1 - 0, point 2 uses 3 - 1 and point 3 uses
    // 3 - 2.
    auto side = [&](size_t i) {
      const Vector3& p = strip.points[i];
      const Vector3 dir = strip.points[std::min(i + 1, n - 1)] - strip.points[i > 0 ? i - 1 : 0];
      Vector3 s = glm::cross(dir, cameraPosition - p);
      // The cross product vanishes where the line points at the camera or the neighbours coincide.
      // World up is tried next, then a fixed axis, so the ribbon keeps its width.
      if (glm::dot(s, s) < 1e-12f) s = glm::cross(dir, Vec3::up);
      if (glm::dot(s, s) < 1e-12f) s = Vec3::right;
      return Math::Normalized(s) * half;
    };
    Vector3 prevSide = side(0);
    for (size_t i = 0; i + 1 < n; ++i) {
      const Vector3 nextSide = side(i + 1);
      const Vector3& a = strip.points[i];
      const Vector3& b = strip.points[i + 1];
      if (!Finite(a) || !Finite(b)) {
        prevSide = nextSide;
        continue;
      }
      const LineVertex quad[6] = {{a - prevSide, strip.colour}, {a + prevSide, strip.colour},
                                  {b + nextSide, strip.colour}, {a - prevSide, strip.colour},
                                  {b + nextSide, strip.colour}, {b - nextSide, strip.colour}};
      lineVertices.insert(lineVertices.end(), std::begin(quad), std::end(quad));
      prevSide = nextSide;
    }
  }
  stats.lineVertices = static_cast<int>(lineVertices.size());
  if (lineVertices.empty()) return;
  UploadToGrowingBuffer(GL_ARRAY_BUFFER, lineBuffer.Id(), lineCapacity, lineVertices.data(),
                        lineVertices.size() * sizeof(LineVertex));
  lineProgram.Use();
  lineProgram.Set("uViewProjection", viewProjection);
  SetFog(lineProgram, list);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Lines test the scene's depth without writing it, so they do not cut into each other or into
  // the particles drawn later.
  glDepthMask(GL_FALSE);
  glBindVertexArray(lineArray.Id());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lineVertices.size()));
  ++stats.drawCalls;
  glDepthMask(GL_TRUE);
}

// Filters, sorts back to front and draws the particles as instances of one four-corner strip.
// Filtering comes first, as a NaN position would make the sort's comparison inconsistent.
void Renderer::Impl::DrawParticles(const RenderList& list) {
  particles.clear();
  for (const Particle& p : list.Particles()) {
    if (!Finite(p.position) || !std::isfinite(p.size) || p.size <= 0 || p.colour.a <= 0) continue;
    particles.push_back({p.position, p.size, p.colour});
  }
  stats.particles = static_cast<int>(particles.size());
  if (particles.empty()) return;
  // The third row of the view matrix. Its dot product with a position is the view depth less the
  // translation, which is the same for every particle and so does not affect the order.
  const glm::vec3 viewZ(view[0][2], view[1][2], view[2][2]);
  std::stable_sort(particles.begin(), particles.end(), [&](const ParticleInstance& a, const ParticleInstance& b) {
    return glm::dot(viewZ, a.position) > glm::dot(viewZ, b.position);
  });
  UploadToGrowingBuffer(GL_ARRAY_BUFFER, particleBuffer.Id(), particleCapacity, particles.data(),
                        particles.size() * sizeof(ParticleInstance));
  // The first two columns of the inverse view are the camera's right and up in world space;
  // normalising them keeps any scale in the view out of the sprite size.
  const glm::mat4 cameraWorld = glm::inverse(view);
  particleProgram.Use();
  particleProgram.Set("uViewProjection", viewProjection);
  particleProgram.Set("uCameraRight", Math::Normalized(Vector3(cameraWorld[0])));
  particleProgram.Set("uCameraUp", Math::Normalized(Vector3(cameraWorld[1])));
  SetFog(particleProgram, list);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glBindVertexArray(particleArray.Id());
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles.size()));
  ++stats.drawCalls;
  glDepthMask(GL_TRUE);
}

// Depth testing goes off so that the tints cover whatever the scene left in the depth buffer. This
// pass reads no camera state, so Draw can run it even when the camera is unusable.
void Renderer::Impl::DrawOverlays(const RenderList& list) {
  if (list.Overlays().empty()) return;
  overlayProgram.Use();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(emptyArray.Id());
  for (const Overlay& overlay : list.Overlays()) {
    if (!(overlay.colour.a > 0)) continue;
    overlayProgram.Set("uColour", glm::vec4(overlay.colour.r, overlay.colour.g, overlay.colour.b,
                                            std::min(overlay.colour.a, 1.0f)));
    overlayProgram.Set("uVignette", std::isfinite(overlay.vignette) ? overlay.vignette : 0.0f);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
  }
}

// At the nearest depth, the occluders fail the depth test of every scene fragment under
// them, so a software rasteriser shades none of those.
void Renderer::Impl::DrawOccluders(const RenderList& list, glm::ivec2 target, const Viewport& viewport) {
  // Rounds down to whole triangles: 8 corners give 6.
  const std::size_t corners = list.screenOccluders.size() / 3 * 3;
  if (corners == 0) return;
  UploadToGrowingBuffer(GL_ARRAY_BUFFER, occluderBuffer.Id(), occluderCapacity, list.screenOccluders.data(),
                        corners * sizeof(glm::vec2));
  // Target pixels from the top left to the viewport's normalised coordinates.
  const auto w = static_cast<float>(viewport.width), h = static_cast<float>(viewport.height);
  occluderProgram.Use();
  // Scale and offset for x, then for y, which is flipped. For a viewport 800 wide at x 100, pixel
  // 100 gives 0.25 - 1.25 = -1 and pixel 900 gives 2.25 - 1.25 = 1.
  occluderProgram.Set("uPixelToNdc", glm::vec4(2.0f / w, -2.0f * static_cast<float>(viewport.x) / w - 1.0f, -2.0f / h,
                                               2.0f * static_cast<float>(target.y - viewport.y) / h - 1.0f));
  // Only depth may change here; with colour writes on, the occluders would paint over the
  // background.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // Depth is written whatever is there already. Draw sets GL_LEQUAL straight after this pass,
  // which the scene needs.
  glDepthFunc(GL_ALWAYS);
  glBindVertexArray(occluderArray.Id());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners));
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  stats.occluderTriangles = static_cast<int>(corners / 3);
  ++stats.drawCalls;
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined where Impl is complete, because destroying the unique_ptr needs the full type.
Renderer::~Renderer() = default;

// Returns null, with the error filled in and logged, when no GL context is current or a program
// fails to build; impl then releases what was made so far. The context check has to come before
// Impl is constructed, as that already calls GL.
std::unique_ptr<Renderer> Renderer::Create(std::string& error) {
  struct Source {
    const char* name;
    std::string vertex, fragment;
    ShaderProgram Impl::*slot;
  };
  using namespace ShaderSources;
  const Source sources[] = {
      {"line", kLineVertex, kLineFragment, &Impl::lineProgram},
      {"particle", kParticleVertex, kParticleFragment, &Impl::particleProgram},
      {"overlay", kOverlayVertex, kOverlayFragment, &Impl::overlayProgram},
      {"occluder", kOccluderVertex, kDepthOnlyFragment, &Impl::occluderProgram},
  };
  // Without a current context the GL loader would abort on the first call.
  if (SDL_GL_GetCurrentContext() == nullptr) {
    error = "Renderer: no current GL context; create the GlContext first";
    LogError(error);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  auto build = [&](const std::string& name, const std::string& vertex, const std::string& fragment) {
    std::optional<ShaderProgram> program = ShaderProgram::Build(name, vertex, fragment, error);
    if (!program) {
      error = "Renderer: " + error;
      LogError(error);
    }
    return program;
  };
  for (int i = 0; i < kMeshProgramCount; ++i) {
    const bool flat = (i & kFlatFacesBit) != 0, textured = (i & kTexturedBit) != 0, fogged = (i & kFoggedBit) != 0;
    // The defines go in front of the shared shader text to select the variant. Flat faces and fog
    // affect both stages, the missing texture only the fragment stage.
    const std::string both = std::string(flat ? kFlatFacesDefine : "") + (fogged ? "" : kNoFogDefine);
    const std::string name = std::string(flat ? "flat " : "") + (textured ? "" : "untextured ") + "mesh" +
                             (fogged ? "" : " without fog");
    std::optional<ShaderProgram> program =
        build(name, both + kMeshVertex, both + (textured ? "" : kUntexturedDefine) + kMeshFragment);
    if (!program) return nullptr;
    impl->meshPrograms[static_cast<size_t>(i)] = std::move(*program);
  }
  for (const Source& s : sources) {
    std::optional<ShaderProgram> program = build(s.name, s.vertex, s.fragment);
    if (!program) return nullptr;
    (*impl).*(s.slot) = std::move(*program);
  }
  impl->SetupBuffers();
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

// Draws one frame into the framebuffer that is bound. An empty target returns with zeroed
// statistics and no GL calls.
void Renderer::Draw(const RenderList& list, glm::ivec2 targetSize) {
  Impl& r = *impl_;
  r.stats = {};
  if (targetSize.x <= 0 || targetSize.y <= 0) return;
  Viewport vp = list.camera.viewport;
  if (vp.width <= 0 || vp.height <= 0) vp = {0, 0, targetSize.x, targetSize.y};
  glViewport(vp.x, vp.y, vp.width, vp.height);
  glEnable(GL_SCISSOR_TEST);
  // glClear ignores the viewport but obeys the scissor; without it, a camera covering part of the
  // target would clear all of it.
  glScissor(vp.x, vp.y, vp.width, vp.height);
  if (list.camera.clear) {
    const Color& c = list.camera.clearColour;
    glClearColor(c.r, c.g, c.b, c.a);
    // Clearing obeys the write masks, so a mask left off by other drawing would keep old colour or
    // depth.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    // Nothing draws with the stencil, but depth and stencil share their words: clearing
    // both lets the driver fill them instead of keeping the stencil bits of each one (a
    // software rasteriser's read-modify-write pass over the whole depth buffer).
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }

  r.view = list.camera.view;
  r.viewProjection = list.camera.projection * list.camera.view;
  // A view that cannot be inverted gives no camera position, so the scene is skipped and only the
  // overlays draw.
  const bool cameraOk = Finite(r.viewProjection) && std::abs(glm::determinant(r.view)) > 1e-12f;
  if (cameraOk) {
    r.cameraPosition = Vector3(glm::inverse(r.view)[3]);
    // A perspective projection carries -1 (or 1) into w from the view depth; an orthographic one 0.
    r.perspective = list.camera.projection[2][3] != 0.0f;
    // For a perspective camera projection[1][1] is 1 / tan(fov / 2): 90 degrees and a height of
    // 1080 give 1 * 1080 * 0.5 = 540.
    r.pixelsPerUnit = std::abs(list.camera.projection[1][1]) * static_cast<float>(vp.height) * 0.5f;
    // Triangles face outward by the right-hand cross product; under a left-handed camera
    // they appear clockwise on screen, under a right-handed one counter-clockwise.
    r.frontFace = glm::determinant(glm::mat3(r.viewProjection)) > 0 ? GL_CW : GL_CCW;
    glEnable(GL_DEPTH_TEST);
    // Has to precede the scene, as its depth only stops fragments drawn after it.
    r.DrawOccluders(list, targetSize, vp);
    glDepthFunc(GL_LEQUAL);
    r.DrawItems(list);
    // Lines and particles follow the items because they test against the depth that opaque items
    // have written.
    r.DrawLines(list);
    r.DrawParticles(list);
  }
  r.DrawOverlays(list);

  // Leave GL as other drawing (the UI) expects it.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glUseProgram(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CCW);
}

const RenderStats& Renderer::LastStats() const { return impl_->stats; }

TextureLibrary& Renderer::Textures() { return impl_->textures; }

}  // namespace aq
