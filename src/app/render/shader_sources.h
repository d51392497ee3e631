#pragma once
// GLSL bodies of the renderer's programs; ShaderProgram puts the version line in front,
// so every body is valid GLSL 330 core and GLSL ES 300.

namespace aq::ShaderSources {

/// Instanced lit meshes: per-instance model matrix, colour and (uv tiling, emissive).
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
/// Put before kMeshFragment (or kUiFragment) for the program of untextured items.
extern const char* const kUntexturedDefine;
/// Put before both kMeshVertex and kMeshFragment for the programs of meshes with flat faces.
extern const char* const kFlatFacesDefine;
/// Put before both kMeshVertex and kMeshFragment for the programs of items the fog cannot
/// reach: the fragments then skip it (a varying and a mix fewer).
extern const char* const kNoFogDefine;
/// Unlit coloured triangles (line ribbons).
extern const char* const kLineVertex;
extern const char* const kLineFragment;
/// Instanced camera-facing round sprites.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
/// Full-screen triangle from gl_VertexID, tinted with an optional vignette.
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;
/// Screen triangles given in pixels, put on the near plane and writing depth alone: the
/// scene is then not drawn where something opaque will cover it.
extern const char* const kOccluderVertex;
extern const char* const kDepthOnlyFragment;
/// Full-screen triangle that shows a texture stretched over the target (bilinear).
extern const char* const kUpscaleFragment;
/// Dear ImGui's vertices (position, uv, colour) under an orthographic projection; the
/// fragment program samples the texture unless AQ_UNTEXTURED is defined.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace aq::ShaderSources
