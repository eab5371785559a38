/*
 * Holds the GLSL text of the surface programs and builds each variant's fragment source from it.
 * The vertex stage is one fixed string with its own version line; the two fragment bodies have
 * none and can't compile until litFragment or unlitFragment has put the version and the defines in
 * front. The lit body sums diffuse light and highlights from the sun, then from the calls
 * generated here, multiplies only the diffuse sum by the albedo, adds emission and fogs the
 * result. Both bodies declare the same two outputs.
 */
#include "engine/render/gl/SurfaceShaders.h"

#include <string>

namespace engine::gl {

// A mat4 attribute fills four locations, so aModel takes 4 to 7 and the tint sits at 8. The
// inverse transpose keeps normals square to the surface under uneven scale: with a scale of (2, 1,
// 1) the normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the tangent (1, -1, 0),
// which becomes (2, -1, 0). The normal's length can change here, so the lit fragment normalises
// it. vShadow stays in clip space; the fragment divides by w.
const char* const kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aTint;  // the instance's material colour
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
  vec4 world = aModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(aModel))) * aNormal;
  vUv = aUv;
  vColor = aColor * aTint;
  vShadow = uShadowMatrix * world;
  gl_Position = uViewProj * world;
}
)";

namespace {

// Sun with a filtered shadow map, up to 8 further lights, up to 8 projected
// pools, ambient, emission and exponential-squared fog; output is linear HDR.
// Compiled once per use of SHADOW_MODE (0 none, 1 hard, 2 soft), MAIN_TEX,
// EMISSION_MAP and a few counts of light and projector slots: a software rasteriser
// runs both sides of every branch for every pixel, so a surface's program holds only
// what that surface uses.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
layout(location = 0) out vec4 fragColor;
// Albedo and gloss, for the static lamp pools drawn over the opaque surfaces.
layout(location = 1) out vec4 surfaceOut;
uniform vec4 uColor;
uniform vec4 uEmission;
uniform float uGloss;
uniform float uShininess;     // the highlight's exponent
uniform float uSpecularScale;  // its strength, normalised for the exponent
uniform vec2 uTiling;
uniform sampler2D uMainTex;
uniform sampler2D uEmissionMap;
uniform vec3 uCameraPos;
uniform vec3 uAmbient;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
uniform vec4 uLightPos[8];
uniform vec4 uLightColor[8];
uniform vec4 uLightSpot[8];
uniform mat4 uProjMatrix[8];
uniform vec4 uProjColor[8];
uniform vec4 uProjPos[8];
uniform vec3 uFogColor;
uniform float uFogDensity;

float sunShadow() {
#if SHADOW_MODE == 0
  return 1.0;
#else
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#if SHADOW_MODE == 1
  float lit = texture(uShadowMap, p);
#else
  // Four filtered taps (each already a 2x2 comparison) give a soft edge.
  float lit = 0.0;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x)
      lit += texture(uShadowMap, p + vec3((vec2(x, y) - 0.5) * uShadowTexel * 2.0, 0.0));
  lit *= 0.25;
#endif
  return mix(1.0, lit, uShadowStrength);
#endif
}

// The highlight is cos^shininess, written as exp(-shininess * -ln(cos)) with a short
// series for the logarithm and (1 - y/32)^32 for the exponential: both are exact
// where a highlight shows, and a software rasteriser pays for a general power per
// pixel and light.
float specular(vec3 n, vec3 l, vec3 v) {
  float t = 1.0 - max(dot(n, normalize(l + v)), 0.0);
  float y = uShininess * t * (1.0 + t * (0.5 + t * (1.0 / 3.0)));
  float b = max(1.0 - y * (1.0 / 32.0), 0.0);
  b *= b;
  b *= b;
  b *= b;
  b *= b;
  b *= b;
  return b * uSpecularScale;
}

void addLight(vec3 c, vec3 dir, vec3 n, vec3 v, inout vec3 diffuse, inout vec3 shine) {
  diffuse += c * max(dot(n, dir), 0.0);
  shine += c * specular(n, dir, v);
}

// A point, spot or further directional light (each packed as a spot): its falloff to
// nothing at its range, and its cone. A spare slot holds no light and adds nothing.
void localLight(int i, vec3 n, vec3 v, inout vec3 diffuse, inout vec3 shine) {
  vec3 d = uLightPos[i].xyz - vWorld;
  float len2 = dot(d, d);
  vec3 dir = d * inversesqrt(max(len2, 1e-8));
  float r = max(1.0 - len2 / (uLightColor[i].w * uLightColor[i].w), 0.0);
  float att = r * r;
  att *= smoothstep(uLightSpot[i].w, mix(uLightSpot[i].w, 1.0, 0.3), dot(-dir, uLightSpot[i].xyz));
  addLight(uLightColor[i].rgb * att, dir, n, v, diffuse, shine);
}

// A pool of light projected onto whatever lies inside the projector's frustum.
void projector(int i, vec3 n, vec3 v, inout vec3 diffuse, inout vec3 shine) {
  vec4 clip = uProjMatrix[i] * vec4(vWorld, 1.0);
  if (clip.w <= 0.0) return;
  vec3 p = clip.xyz / clip.w;
  if (abs(p.x) >= 1.0 || abs(p.y) >= 1.0 || abs(p.z) >= 1.0) return;
  vec3 dir = normalize(uProjPos[i].xyz - vWorld);
  float facing = max(dot(n, dir), 0.0);
  float pool = pow(clamp(1.0 - length(p.xy), 0.0, 1.0), uProjPos[i].w);
  float t = clip.w / uProjColor[i].w;
  float reach = clamp(1.0 - t * t * t, 0.0, 1.0);
  vec3 c = uProjColor[i].rgb * pool * reach;
  diffuse += c * facing;
  shine += c * specular(n, dir, v) * 0.5;
}

void main() {
  vec2 uv = vUv * uTiling;
  vec4 albedo = uColor * vColor;
#if MAIN_TEX
  albedo *= texture(uMainTex, uv);
#endif
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toCamera = uCameraPos - vWorld;
  float distance = length(toCamera);
  vec3 v = toCamera / max(distance, 1e-4);

  vec3 diffuse = uAmbient;
  vec3 shine = vec3(0.0);
  vec3 l = -uSunDir;
  float ndl = max(dot(n, l), 0.0);
  if (ndl > 0.0) {
    float s = sunShadow();
    diffuse += uSunColor * ndl * s;
    shine += uSunColor * specular(n, l, v) * s;
  }
  // One call per light, written out when the program is made (LOCAL_LIGHTS): with
  // fixed indices the light's uniforms are read once, not once per pixel.
  LOCAL_LIGHTS
  vec3 emission = uEmission.rgb;
#if EMISSION_MAP
  emission *= texture(uEmissionMap, uv).rgb;
#endif
  vec3 color = albedo.rgb * diffuse + shine + emission;
  float fog = exp(-pow(uFogDensity * distance, 2.0));
  fragColor = vec4(mix(uFogColor, color, fog), albedo.a);
  surfaceOut = vec4(albedo.rgb, uGloss);
}
)";

const char* const kUnlitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 surfaceOut;  // glowing things take no pool light
uniform vec4 uColor;
uniform vec2 uTiling;
uniform sampler2D uMainTex;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform float uFogDensity;
void main() {
  vec4 c = uColor * vColor;
#if MAIN_TEX
  c *= texture(uMainTex, vUv * uTiling);
#endif
  float distance = length(uCameraPos - vWorld);
  // Glowing things keep some of their light through the fog.
  float fog = exp(-pow(uFogDensity * distance * 0.6, 2.0));
  fragColor = vec4(mix(uFogColor, c.rgb, fog), c.a);
  surfaceOut = vec4(0.0);
}
)";

}  // namespace

// Turns the counts into code: two lights and one projector give localLight(0, ...), localLight(1,
// ...) and projector(0, ...), which the lit main runs after the sun. The calls name main's own n,
// v, diffuse and shine, so those names must match on both sides. Each count may be 8 at most, the
// size of the uniform arrays. A shadowMode other than 0 or 1 compiles as the soft one.
std::string litFragment(const LitVariant& v) {
  std::string calls;
  int index = 0;
  const auto add = [&](const char* function, int count) {
    for (int i = 0; i < count; ++i, ++index)
      calls +=
          std::string(" ") + function + "(" + std::to_string(index) + ", n, v, diffuse, shine);";
  };
  add("localLight", v.lights);
  // Projectors have uniform arrays of their own, so their slots count from 0 again; without the
  // reset, the first one after two lights would read uProjMatrix[2].
  index = 0;
  add("projector", v.projectors);
  // The version line has to come first, and the defines before the #if lines that test them. The
  // calls all stay on one line because a define ends at its line break. With no lights or
  // projectors the macro is empty and vanishes from main.
  return std::string("#version 330 core\n#define SHADOW_MODE ") + std::to_string(v.shadowMode) +
         "\n#define MAIN_TEX " + (v.mainTex ? "1" : "0") + "\n#define EMISSION_MAP " +
         (v.emissionMap ? "1" : "0") + "\n#define LOCAL_LIGHTS" + calls + "\n" + kLitFragment;
}

// The unlit body tests MAIN_TEX alone, so two sources cover every unlit surface.
std::string unlitFragment(bool mainTex) {
  return std::string("#version 330 core\n#define MAIN_TEX ") + (mainTex ? "1" : "0") + "\n" +
         kUnlitFragment;
}

}  // namespace engine::gl
