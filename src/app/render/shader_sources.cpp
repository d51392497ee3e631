/*
 * Holds the GLSL text of the mesh, line, particle, overlay, occluder, upscale and UI programs.
 * Neighbouring string literals are joined by the C++ compiler, which lets the fog and face-light
 * macros put matching varyings into both stages of a program. Optional define lines placed before
 * a body switch parts of it off. Attribute locations are fixed in the text, so vertex buffers must
 * be laid out to match them.
 */
#include "app/render/shader_sources.h"

namespace aq::ShaderSources {

// Linear fog by view depth, shared by every lit or coloured program. The depth (the clip
// position's w) is linear across a triangle, so the vertex program works out the unclamped
// fog and the fragment program only clamps and mixes: no distance per fragment.
#define AQ_FOG_VERTEX_GLSL                                        \
  "uniform float uFogStart;\n"                                    \
  "uniform float uFogInvRange;\n"                                 \
  "out float vFog;\n"                                             \
  "void SetFog(vec4 clip) { vFog = (clip.w - uFogStart) * uFogInvRange; }\n"
// Clamping has to wait until here. With a start of 50 and an inverse range of 0.01, depths 0 and
// 300 give -0.5 and 2.5, so depth 150 between them gets 1.0, fully fogged. Clamped at the corners
// to 0 and 1, the same point would get only 0.5.
#define AQ_FOG_FRAGMENT_GLSL                                      \
  "uniform vec3 uFogColour;\n"                                    \
  "in float vFog;\n"                                              \
  "vec3 Fogged(vec3 colour) { return mix(colour, uFogColour, clamp(vFog, 0.0, 1.0)); }\n"

// The lit colours of a face: interpolated across the triangle, or, with AQ_FLAT_FACES
// defined (for meshes whose faces are flat, so every corner of a face gets the same light),
// the one value of the triangle, which a software rasteriser then need not interpolate per
// fragment. The alpha is the item's own and never varies across a triangle.
#define AQ_FACE_LIGHT_GLSL     \
  "#ifdef AQ_FLAT_FACES\n"     \
  "#define AQ_FACE_LIGHT flat\n" \
  "#else\n"                    \
  "#define AQ_FACE_LIGHT\n"     \
  "#endif\n"

// The four aModel attributes are the columns of the model matrix, so their squared lengths are the
// squared scales; the 1e-12 floor avoids dividing by zero on a flattened axis. Ambient is scaled
// by 1.15 for a normal straight up and 0.85 straight down. A tiling of (0, 0) leaves the uv alone,
// but a single zero collapses that coordinate. With face scaling, a box scaled 4 by 2 by 1 and
// tiled (1, 1) repeats 4 by 1 on its top and 1 by 2 on its x sides.
const char* const kMeshVertex = AQ_FOG_VERTEX_GLSL AQ_FACE_LIGHT_GLSL R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColour;
layout(location = 8) in vec4 aParams;  // uv tiling (xy), emissive (z)

uniform mat4 uViewProjection;
uniform int uFaceScaledUv;
uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uAmbient;

AQ_FACE_LIGHT out vec3 vLight;        // light on an untinted texel
AQ_FACE_LIGHT out vec3 vTintedLight;  // the same light on the item colour
flat out float vAlpha;
out vec2 vUv;

void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // For rotation times scale, the inverse transpose is the model matrix over scale squared.
  vec3 scale2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz),
                     dot(aModel2.xyz, aModel2.xyz));
  vec3 n = normalize(mat3(model) * (aNormal / max(scale2, vec3(1e-12))));
  // Lit per vertex: the meshes' faces are flat or finely divided, so the light hardly
  // changes across a triangle, and the software rasteriser's cost is per fragment.
  float diffuse = max(dot(n, uToLight), 0.0);
  // Upright faces get the ambient as given; those turned to the sky a little more, to the ground less.
  vec3 light = uAmbient * (1.0 + 0.15 * n.y) + uLightColour * diffuse;
  // Emissive items show their own colour: mixing the light towards white here is the same
  // as mixing the lit colour towards the base colour per fragment.
  vLight = mix(light, vec3(1.0), clamp(aParams.z, 0.0, 1.0));
  // The colour is the same all over the item, so tinting the light here gives every
  // fragment the same product it would work out itself, one multiply and (untextured)
  // four interpolated values fewer.
  vTintedLight = vLight * aColour.rgb;
  vAlpha = aColour.a;
  vec2 uv = aUv;
  if (aParams.x != 0.0 || aParams.y != 0.0) {
    vec2 tiling = aParams.xy;
    if (uFaceScaledUv == 1) {
      // Repeat by the face's world size so a stretched box keeps square texels.
      vec3 s = sqrt(scale2);
      vec3 an = abs(aNormal);
      vec2 face = an.x > 0.5 ? s.zy : (an.y > 0.5 ? s.xz : s.xy);
      tiling *= face;
    }
    uv *= tiling;
  }
  vUv = uv;
  gl_Position = uViewProjection * world;
#ifndef AQ_NO_FOG
  SetFog(gl_Position);
#endif
}
)";

// With AQ_UNTEXTURED defined the program skips the texture: untextured items would only
// sample the one white texel.
const char* const kMeshFragment = AQ_FACE_LIGHT_GLSL R"(
AQ_FACE_LIGHT in vec3 vLight;
AQ_FACE_LIGHT in vec3 vTintedLight;
flat in float vAlpha;
in vec2 vUv;

uniform sampler2D uTexture;
)" AQ_FOG_FRAGMENT_GLSL R"(
out vec4 fragColour;

void main() {
#ifdef AQ_UNTEXTURED
  vec3 lit = vTintedLight;
#else
  vec4 tex = texture(uTexture, vUv);
  // Texture alpha is a tint mask: the item colour tints only where it is 1.
  vec3 lit = tex.rgb * mix(vLight, vTintedLight, tex.a);
#endif
#ifdef AQ_NO_FOG
  fragColour = vec4(lit, vAlpha);
#else
  fragColour = vec4(Fogged(lit), vAlpha);
#endif
}
)";

// A white texel with alpha 1 makes the textured path yield vTintedLight as well, so both variants
// give the same colour.
const char* const kUntexturedDefine = "#define AQ_UNTEXTURED 1\n";
// Both stages need it because the flat qualifier on a varying must agree between them for the
// program to link.
const char* const kFlatFacesDefine = "#define AQ_FLAT_FACES 1\n";
// Defined for the vertex stage alone, it would leave vFog unwritten while the fragment stage still
// mixed by it.
const char* const kNoFogDefine = "#define AQ_NO_FOG 1\n";

// There is no model matrix, so positions must already be in world space.
const char* const kLineVertex = AQ_FOG_VERTEX_GLSL R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
uniform mat4 uViewProjection;
out vec4 vColour;
void main() {
  vColour = aColour;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
  SetFog(gl_Position);
}
)";

// Fog changes the colour but not the alpha, so a see-through line stays as see-through at a
// distance.
const char* const kLineFragment = R"(
in vec4 vColour;
)" AQ_FOG_FRAGMENT_GLSL R"(out vec4 fragColour;
void main() {
  fragColour = vec4(Fogged(vColour.rgb), vColour.a);
}
)";

// The corner is scaled by half the size along the camera's own axes, so the sprite faces the view.
// With a size of 2, corner (1, 1) lands one unit right and one unit up from the centre, which
// makes the size a full side for corners at -1 and 1.
const char* const kParticleVertex = AQ_FOG_VERTEX_GLSL R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColour;
void main() {
  vec3 world = aCentreSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * (0.5 * aCentreSize.w);
  vCorner = aCorner;
  vColour = aColour;
  gl_Position = uViewProjection * vec4(world, 1.0);
  SetFog(gl_Position);
}
)";

// The disc has its full alpha out to radius 0.55 and fades to nothing at 1; at 0.775 it is at
// half. The square's corners, at about 1.41, are discarded, as are fragments under about 1/255
// alpha, which would hardly show.
const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColour;
)" AQ_FOG_FRAGMENT_GLSL R"(out vec4 fragColour;
void main() {
  float r = length(vCorner);
  float alpha = vColour.a * (1.0 - smoothstep(0.55, 1.0, r));
  if (alpha < 0.004) discard;
  fragColour = vec4(Fogged(vColour.rgb), alpha);
}
)";

// Takes no attributes, so a draw of three vertices with an empty vertex array is enough. The parts
// beyond the screen are clipped, leaving vNdc running from -1 to 1 across the target.
// kOverlayFragment and kUpscaleFragment both read vNdc.
const char* const kOverlayVertex = R"(
out vec2 vNdc;
void main() {
  // One triangle that covers the screen: (-1,-1), (3,-1), (-1,3).
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// A vignette of 0 gives an even tint. At 1 the middle is clear up to radius 0.35, the midpoint of
// a side gets about 0.72 of the alpha and the corners get all of it. Distance is measured in NDC,
// so the clear area is an ellipse on a target that is not square.
const char* const kOverlayFragment = R"(
in vec2 vNdc;
uniform vec4 uColour;
uniform float uVignette;
out vec4 fragColour;
void main() {
  float edge = smoothstep(0.35, 1.35, length(vNdc));
  fragColour = vec4(uColour.rgb, uColour.a * mix(1.0, edge, clamp(uVignette, 0.0, 1.0)));
}
)";

// For a target 800 pixels wide, an x scale of 0.0025 and an offset of -1 put pixel 400 at 0. A z
// of -1 with w 1 is depth 0 under the default depth range, in front of the scene.
const char* const kOccluderVertex = R"(
layout(location = 0) in vec2 aPixel;
uniform vec4 uPixelToNdc;  // x scale, x offset, y scale, y offset
void main() {
  gl_Position = vec4(aPixel.x * uPixelToNdc.x + uPixelToNdc.y, aPixel.y * uPixelToNdc.z + uPixelToNdc.w, -1.0, 1.0);
}
)";

// Depth comes from the rasterised position without any code here. No colour is written, which GL
// treats as undefined, so colour writes must be masked off while this runs.
const char* const kDepthOnlyFragment = R"(
void main() {}
)";

// Maps -1..1 to texture coordinates 0..1. Alpha is forced to 1, so whatever alpha the scene's
// blending left behind does not reach the output.
const char* const kUpscaleFragment = R"(
in vec2 vNdc;
uniform sampler2D uScene;
out vec4 fragColour;
void main() {
  fragColour = vec4(texture(uScene, vNdc * 0.5 + 0.5).rgb, 1.0);
}
)";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColour;
void main() {
  vUv = aUv;
  vColour = aColour;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// The vertex colour multiplies all four channels, so a texture's alpha shapes glyphs and a white
// texel gives the plain colour, the same as the untextured variant.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
#ifdef AQ_UNTEXTURED
  fragColour = vColour;
#else
  fragColour = vColour * texture(uTexture, vUv);
#endif
}
)";

#undef AQ_FACE_LIGHT_GLSL
#undef AQ_FOG_VERTEX_GLSL
#undef AQ_FOG_FRAGMENT_GLSL

}  // namespace aq::ShaderSources
