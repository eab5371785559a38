/*
 * Holds the forward renderer's GLSL as string constants and builds the programs that come in
 * several forms. Stages written whole open with their own #version line; the lit, unlit, blur and
 * composite bodies have none and compile only through the builder functions, which put the version
 * and the #define switches in front. The lit, unlit and sky stages write unclamped light, the
 * bright filter and the blur turn its peaks into glow, and the composite brings both into display
 * range.
 */
#include "engine/render/ShaderSources.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine::ShaderSources {

// The model matrix is an instance attribute that fills locations 4 to 7, a column each. Normals go
// through the inverse transpose of its 3x3 part, which keeps them square to the surface under
// uneven scale: where x is stretched by 2, a normal's x is halved. A zero scale has no inverse.
// kLitFragment normalises vNormal and divides vShadow by w.
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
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
  vColor = aColor;
  vShadow = uShadowMatrix * world;
  gl_Position = uViewProj * world;
}
)";

// Sun with a filtered shadow map, up to 8 further lights, up to 16 projected
// pools, ambient, emission and exponential-squared fog; output is linear HDR.
// Compiled once per use of SHADOW_MODE (0 none, 1 hard, 2 soft), MAIN_TEX and
// EMISSION_MAP: a software rasteriser runs both sides of every branch for every
// pixel, so a surface's program holds only what that surface uses.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec4 uEmission;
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
uniform mat4 uProjMatrix[16];
uniform vec4 uProjColor[16];
uniform vec4 uProjPos[16];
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

// A point or spot light's falloff to nothing at its range, and the way to it.
float localAttenuation(int i, out vec3 dir) {
  vec3 d = uLightPos[i].xyz - vWorld;
  float len2 = dot(d, d);
  dir = d * inversesqrt(max(len2, 1e-8));
  float r = max(1.0 - len2 / (uLightColor[i].w * uLightColor[i].w), 0.0);
  return r * r;
}

void directionalLight(int i, vec3 n, vec3 v, inout vec3 diffuse, inout vec3 shine) {
  addLight(uLightColor[i].rgb, -uLightPos[i].xyz, n, v, diffuse, shine);
}

void pointLight(int i, vec3 n, vec3 v, inout vec3 diffuse, inout vec3 shine) {
  vec3 dir;
  float att = localAttenuation(i, dir);
  addLight(uLightColor[i].rgb * att, dir, n, v, diffuse, shine);
}

void spotLight(int i, vec3 n, vec3 v, inout vec3 diffuse, inout vec3 shine) {
  vec3 dir;
  float att = localAttenuation(i, dir);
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
}
)";

// Scaling the distance by 0.6 thins the fog: at a density of 0.01 and 100 metres the surface keeps
// exp(-0.36), about 70 percent, where the lit program keeps exp(-1), about 37. Fog leaves alpha
// alone. The inputs repeat those of kLitFragment, used or not, so kLitVertex can feed either
// program.
const char* const kUnlitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
out vec4 fragColor;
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
}
)";

// Unrolls the local lights into source text: 2 directional lights, 1 point light and 1 projector
// give directionalLight(0, ...), directionalLight(1, ...), pointLight(2, ...) and projector(0,
// ...). The counts are not checked here and must stay within the shader's arrays: 8 lights over
// the three kinds together, and 16 projectors.
std::string litFragment(const LitVariant& v) {
  std::string calls;
  // Runs on across the three kinds of light, because they share the uLight arrays; the uniforms
  // must follow the same order.
  int index = 0;
  // The calls name n, v, diffuse and shine, which are variables in main() of kLitFragment and must
  // keep those names.
  const auto add = [&](const char* function, int count) {
    for (int i = 0; i < count; ++i, ++index)
      calls +=
          std::string(" ") + function + "(" + std::to_string(index) + ", n, v, diffuse, shine);";
  };
  add("directionalLight", v.directionalLights);
  add("pointLight", v.pointLights);
  add("spotLight", v.spotLights);
  // Projectors have arrays of their own, so their numbering starts again at 0.
  index = 0;
  add("projector", v.projectors);
  // GLSL wants #version first. Each switch is written as 0 or 1, not left out, because GLSL does
  // not read an unknown name in #if as 0 the way C does. The calls stay on one line, as a newline
  // would end the macro; with no local lights it is empty.
  return std::string("#version 330 core\n#define SHADOW_MODE ") + std::to_string(v.shadowMode) +
         "\n#define MAIN_TEX " + (v.mainTex ? "1" : "0") + "\n#define EMISSION_MAP " +
         (v.emissionMap ? "1" : "0") + "\n#define LOCAL_LIGHTS" + calls + "\n" + kLitFragment;
}

// MAIN_TEX is the one switch the unlit body tests, so two programs cover it.
std::string unlitFragment(bool mainTex) {
  return std::string("#version 330 core\n#define MAIN_TEX ") + (mainTex ? "1" : "0") + "\n" +
         kUnlitFragment;
}

// Uses the same attribute locations as kLitVertex, so the same mesh and instance buffers can feed
// it; uViewProj is the matrix of whichever view needs the depth.
const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * aModel * vec4(aPos, 1.0); }
)";

// Writes no colour: the pipeline stores each fragment's depth by itself, so main() can be empty.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// One triangle covers the screen without a vertex buffer: vertex ids 0, 1 and 2 give p = (0,0),
// (2,0) and (0,2), hence corners (-1,-1), (3,-1) and (-1,3). What lies beyond the screen is
// clipped, and vUv runs from 0 to 1 over the rest. Depth is 1, the far plane.
const char* const kFullscreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Three layers of sky, each a zenith colour over a horizon colour; the two upper
// layers are blended over the base by their weights. Stars fade with layer A.
const char* const kSkyFragment = R"(#version 330 core
in vec3 vRay;
out vec4 fragColor;
// The three layers blended by their opacities, a zenith and a horizon colour
// worked out once a frame: each layer is a blend of its own two by the same height.
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform float uOpacA;
uniform float uStars;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
uniform float uHasFog;

float hash(vec3 p) {
  p = fract(p * 0.3183099 + 0.1);
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
void main() {
  vec3 dir = normalize(vRay);
  float h = dir.y;
  // The horizon's colour hugs the horizon: 1 - (1 - h)^5.
  float x = 1.0 - clamp(h, 0.0, 1.0);
  float x2 = x * x;
  float k = 1.0 - x2 * x2 * x;
  vec3 c = mix(uHorizon, uZenith, k);
  if (h > 0.0 && uStars > 0.0) {
    vec3 cell = floor(dir * 420.0);
    float s = hash(cell);
    float twinkle = step(1.0 - 0.004 * uStars, s) * smoothstep(0.05, 0.4, h);
    c += vec3(0.8, 0.85, 1.0) * twinkle * (s - 0.996) * 180.0 * (1.0 - uOpacA);
  }
  // The moon (or the low sun) sits where the sun's light comes from.
  float m = dot(dir, -uSunDir);
  // The halo is m^200, by squaring: a general power costs a software rasteriser far more.
  float m8 = max(m, 0.0);
  m8 *= m8;
  m8 *= m8;
  m8 *= m8;
  float m64 = m8 * m8;
  m64 *= m64;
  m64 *= m64;
  float halo = m64 * m64 * m64 * m8;
  c += uSunColor * (smoothstep(0.99965, 0.99985, m) * 5.0 + halo * 0.3);
  // Below the horizon and toward it, the fog takes over, so the road's end melts in.
  float f = 1.0 - clamp(h * 4.0, 0.0, 1.0);
  if (uHasFog > 0.5) c = mix(c, uFogColor, f * f * f);
  fragColor = vec4(c, 1.0);
}
)";

// The sky's own vertex stage: each corner's view ray, interpolated across the screen.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
out vec3 vRay;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
  vRay = b.xyz / b.w - a.xyz / a.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Averages four taps, then passes the light above the threshold, with a soft knee from half the
// threshold to one and a half times it. At a threshold of 1, brightness 0.5 passes nothing, 1.0 an
// eighth of its colour, 1.5 a third and 3.0 two thirds. Brightness is the largest channel, so pure
// blue glows as readily as white. The 1e-4 terms prevent a division by zero for a zero threshold
// or a black pixel.
const char* const kBrightFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uThreshold;
void main() {
  vec3 c = vec3(0.0);
  c += texture(uSource, vUv + uTexel * vec2(-0.5, -0.5)).rgb;
  c += texture(uSource, vUv + uTexel * vec2(0.5, -0.5)).rgb;
  c += texture(uSource, vUv + uTexel * vec2(-0.5, 0.5)).rgb;
  c += texture(uSource, vUv + uTexel * vec2(0.5, 0.5)).rgb;
  c *= 0.25;
  float brightness = max(c.r, max(c.g, c.b));
  float knee = uThreshold * 0.5;
  float soft = clamp(brightness - uThreshold + knee, 0.0, 2.0 * knee);
  soft = soft * soft / (4.0 * knee + 1e-4);
  float contribution = max(soft, brightness - uThreshold) / max(brightness, 1e-4);
  fragColor = vec4(c * contribution, 1.0);
}
)";

// A 9x9 Gaussian in one pass: 5x5 filtered taps, each between two texels. One pass
// instead of a horizontal and a vertical one saves the software rasteriser a whole
// round of waiting for its threads.
const char* const kBlurFragment = R"(
in vec2 vUv;
layout(location = 0) out vec4 fragColor;
#if ADD_WIDE
// With the wide glow added, for the composite, which then reads one glow, not
// two; and the near glow alone, for the next frame's wide glow.
layout(location = 1) out vec4 nearColor;
uniform sampler2D uWide;
#endif
uniform sampler2D uSource;
uniform vec2 uStep;
const float kOffset[5] = float[](-3.2307692, -1.3846154, 0.0, 1.3846154, 3.2307692);
const float kWeight[5] = float[](0.0702703, 0.3162162, 0.2270270, 0.3162162, 0.0702703);
void main() {
  vec3 c = vec3(0.0);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x)
      c += texture(uSource, vUv + vec2(kOffset[x], kOffset[y]) * uStep).rgb *
           (kWeight[x] * kWeight[y]);
#if ADD_WIDE
  fragColor = vec4(c * 0.6 + texture(uWide, vUv).rgb * 0.8, 1.0);
  nearColor = vec4(c, 1.0);
#else
  fragColor = vec4(c, 1.0);
#endif
}
)";

// SCALED: the scene is drawn at another size than the window and is filtered;
// at the window's own size each pixel reads its one texel.
const char* const kCompositeFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uScene;
uniform sampler2D uGlow;  // the near and the wide glow, weighted and added
uniform float uBloom;
uniform float uExposure;
vec3 aces(vec3 x) {
  return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
void main() {
#if SCALED
  vec3 c = texture(uScene, vUv).rgb;
#else
  vec3 c = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb;
#endif
  c += texture(uGlow, vUv).rgb * uBloom;
  c = aces(c * uExposure);
  vec2 q = vUv - 0.5;
  c *= 1.0 - dot(q, q) * 0.45;
  // Gamma 1/2.2 from two square roots, within half a step of 8-bit output: a general
  // power costs a software rasteriser three times as much.
  vec3 r = sqrt(c);
  c = r * 1.00819122 + sqrt(r) * 0.06972604 - c * 0.07981749;
  // A little noise keeps the dark gradients of the night sky from banding.
  float n = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
  fragColor = vec4(c + (n - 0.5) / 255.0, 1.0);
}
)";

// Builds the quad from gl_VertexID, so a draw needs 6 vertices per instance and attributes that
// advance per instance. Motion is first flattened onto the plane facing the camera, which needs a
// unit uCamForward. Size 0.2, speed 10 and uStreakSeconds 0.02 give a half length of 0.1 + 0.1: a
// streak 0.4 long and 0.2 wide. Motion straight along the view leaves no axis to stretch on, so
// that quad is turned by aStretchRot.w degrees instead.
const char* const kBillboardVertex = R"(#version 330 core
layout(location = 4) in vec4 aPosSize;
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec4 aStretchRot;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform vec3 uCamForward;
uniform float uStreakSeconds;
out vec2 vUv;
out vec4 vColor;
void main() {
  const vec2 corners[6] = vec2[](vec2(-1, -1), vec2(1, -1), vec2(1, 1),
                                 vec2(-1, -1), vec2(1, 1), vec2(-1, 1));
  vec2 c = corners[gl_VertexID];
  float halfSize = aPosSize.w * 0.5;
  vec3 right = uCamRight;
  vec3 up = uCamUp;
  vec3 along = aStretchRot.xyz - uCamForward * dot(aStretchRot.xyz, uCamForward);
  float speed = length(along);
  vec3 offset;
  if (speed > 1e-3) {
    // A streak: long along its motion on screen, as wide as its size.
    vec3 axis = along / speed;
    vec3 side = normalize(cross(uCamForward, axis));
    offset = side * c.x * halfSize + axis * c.y * (halfSize + speed * uStreakSeconds * 0.5);
  } else {
    float a = radians(aStretchRot.w);
    vec2 r = vec2(c.x * cos(a) - c.y * sin(a), c.x * sin(a) + c.y * cos(a));
    offset = (right * r.x + up * r.y) * halfSize;
  }
  vUv = c * 0.5 + 0.5;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosSize.xyz + offset, 1.0);
}
)";

// Without a texture it draws a round glow: alpha falls as a Gaussian, to about 0.42 halfway out,
// and the smoothstep takes it to zero at the rim so the quad's edges do not show. With one, v is
// flipped, because vUv.y grows upwards and picture rows run from the top.
const char* const kBillboardFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform int uHasTexture;
void main() {
  vec4 c = vColor;
  if (uHasTexture == 1) {
    c *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
  } else {
    vec2 d = vUv * 2.0 - 1.0;
    c.a *= exp(-dot(d, d) * 3.5) * (1.0 - smoothstep(0.8, 1.0, length(d)));
  }
  fragColor = c;
}
)";

// Maps positions from 0 to uScreenSize onto the clip square, origin at the bottom left and y
// upwards: on an 800 by 600 screen, (400, 300) lands at the centre. uScreenSize must not be zero.
// aUv is not flipped here, unlike in kBillboardFragment.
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

// A single-channel texture has its coverage in red. Moving that to alpha over white lets vColor
// alone set the colour; sampled plainly it would give (r, 0, 0, 1), opaque and red.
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

// With addWide the program needs a texture in uWide and a second colour attachment to receive
// nearColor; without it there is one output, the plain blur.
std::string blurFragment(bool addWide) {
  return std::string("#version 330 core\n#define ADD_WIDE ") + (addWide ? "1" : "0") + "\n" +
         kBlurFragment;
}

// The unscaled form fetches the texel under gl_FragCoord, so it needs a scene texture of the
// window's size and a viewport that starts at the window's corner.
std::string compositeFragment(bool scaled) {
  return std::string("#version 330 core\n#define SCALED ") + (scaled ? "1" : "0") + "\n" +
         kCompositeFragment;
}

}  // namespace engine::ShaderSources
