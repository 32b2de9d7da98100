/*
 * GLSL source text for drawing meshes, depth, the sky and the UI, kept as raw strings that are
 * compiled at run time. The mesh vertex shader feeds both the lit and the unlit fragment shader,
 * while depth, sky and UI each pair a vertex shader with their own fragment shader. An out
 * variable reaches the next stage by name and type, so a rename or retype must be made on both
 * sides or the program will not link. The strings carry no version line and no default precision,
 * so that header has to be put in front of them, together with SOFT where it is wanted. Attribute
 * locations are written in the text, so vertex arrays must be laid out to match.
 */
#include "engine/render/internal/gl_shaders.h"

namespace engine::render_internal {

// aModel is a mat4 and takes locations 4 to 7, one per column, which is why the instance colour
// starts at 8. With a scale of 2 along x, the first column has squared length 4, so a normal's x
// part is multiplied by 2/4 = 1/2, as the inverse-transpose would do. A scale of 0 on an axis
// divides by zero. The normal leaves here without unit length and the lit shader normalizes it.
// vEmission.w is no colour: below 0.5 it makes the lit shader skip shadows. vShadowPosition stays
// undivided, and the fragment stage divides by w.
const char* const kMeshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aInstanceColor;
layout(location = 9) in vec4 aInstanceEmission;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec4 uMainTexST;
out vec3 vNormal;
out vec3 vWorldPosition;
out vec2 vUv;
out vec4 vColor;
out vec4 vEmission;
out vec4 vShadowPosition;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // Inverse-transpose of rotation * scale without an inverse: divide by the squared scale.
    mat3 m = mat3(aModel);
    vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (aNormal / scale2);
    vWorldPosition = world.xyz;
    vUv = aUv * uMainTexST.xy + uMainTexST.zw;
    vColor = aColor * aInstanceColor;
    vEmission = aInstanceEmission;
    vShadowPosition = uShadowMatrix * world;
    gl_Position = uViewProjection * world;
}
)";

// Built twice: as it stands (Basic) and with SOFT defined (hemisphere ambient, filtered
// shadows, rim, fog). World-space tiling works in both.
const char* const kLitFragmentShader = R"(
in vec3 vNormal;
in vec3 vWorldPosition;
in vec2 vUv;
in vec4 vColor;
in vec4 vEmission;
in vec4 vShadowPosition;
uniform sampler2D uMainTex;
uniform sampler2D uEmissionMap;
uniform sampler2DShadow uShadowMap;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uAmbientGround;
uniform vec4 uFog;
uniform vec3 uCameraPosition;
uniform int uShadows;
uniform float uShadowStrength;
uniform float uShadowBias;
uniform float uShadowTexel;
uniform float uMetallic;
uniform float uGlossiness;
uniform float uRim;
uniform float uWorldUvScale;
uniform vec4 uMainTexST;
out vec4 fragColor;
float ShadowTerm() {
    if (uShadows == 0 || vEmission.w < 0.5) {
        return 1.0;
    }
    vec3 p = vShadowPosition.xyz / vShadowPosition.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) {
        return 1.0;
    }
    float z = p.z - uShadowBias;
#ifdef SOFT
    // Four bilinear comparisons on a rotated grid: a 4x4-texel tent without jagged steps.
    float t = uShadowTexel;
    float lit = 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-0.5, -1.5) * t, z)) +
                        texture(uShadowMap, vec3(p.xy + vec2(1.5, -0.5) * t, z)) +
                        texture(uShadowMap, vec3(p.xy + vec2(0.5, 1.5) * t, z)) +
                        texture(uShadowMap, vec3(p.xy + vec2(-1.5, 0.5) * t, z)));
    // Fade out towards the map's edge instead of ending on a line.
    vec2 edge = min(p.xy, 1.0 - p.xy);
    lit = mix(1.0, lit, clamp(min(edge.x, edge.y) * 20.0, 0.0, 1.0));
#else
    float lit = texture(uShadowMap, vec3(p.xy, z));
#endif
    return mix(1.0, lit, uShadowStrength);
}
vec2 SurfaceUv(vec3 n) {
    if (uWorldUvScale <= 0.0) {
        return vUv;
    }
    // Box mapping: project on the plane the surface faces most.
    vec3 a = abs(n);
    vec3 w = vWorldPosition * uWorldUvScale;
    vec2 uv = a.y >= max(a.x, a.z) ? w.xz : (a.x >= a.z ? w.zy : w.xy);
    return uv * uMainTexST.xy + uMainTexST.zw;
}
void main() {
    vec3 n = normalize(vNormal);
    vec4 albedo = texture(uMainTex, SurfaceUv(n)) * vColor;
    vec3 l = -uLightDirection;
    float diffuse = max(dot(n, l), 0.0);
    float shadow = ShadowTerm();
    vec3 v = normalize(uCameraPosition - vWorldPosition);
    vec3 h = normalize(l + v);
    float power = mix(8.0, 128.0, uGlossiness);
    float highlight = diffuse > 0.0 ? pow(max(dot(n, h), 0.0), power) : 0.0;
    vec3 specularColor = mix(vec3(0.04), albedo.rgb, uMetallic);
#ifdef SOFT
    vec3 ambient = mix(uAmbientGround, uAmbient, n.y * 0.5 + 0.5);
#else
    vec3 ambient = uAmbient;
#endif
    vec3 lit = albedo.rgb * (ambient + uLightColor * diffuse * shadow) * (1.0 - 0.5 * uMetallic)
             + specularColor * uLightColor * highlight * shadow * uGlossiness;
    vec3 emission = vEmission.rgb * texture(uEmissionMap, vUv).rgb;
    vec3 c = lit + emission;
#ifdef SOFT
    float facing = 1.0 - max(dot(n, v), 0.0);
    c += uRim * facing * facing * facing * (0.6 * uAmbient + 0.4 * uLightColor);
    float fogDistance = uFog.a * length(uCameraPosition - vWorldPosition);
    c = mix(c, uFog.rgb, 1.0 - exp(-fogDistance * fogDistance));
#endif
    fragColor = vec4(c, albedo.a);
}
)";

// Light, shadow and fog play no part, and vEmission.w is ignored. vUv already includes uMainTexST,
// so applying it again here would tile twice; world-space tiling is not supported. Emission is
// added after the vertex colour has multiplied the texture, so a dark tint does not dim it: texel
// 0.5, colour 0.5 and emission 0.25 through a white map give 0.5. Alpha comes from texture and
// colour alone.
const char* const kUnlitFragmentShader = R"(
in vec3 vNormal;
in vec3 vWorldPosition;
in vec2 vUv;
in vec4 vColor;
in vec4 vEmission;
in vec4 vShadowPosition;
uniform sampler2D uMainTex;
uniform sampler2D uEmissionMap;
out vec4 fragColor;
void main() {
    vec4 c = texture(uMainTex, vUv) * vColor;
    fragColor = vec4(c.rgb + vEmission.rgb * texture(uEmissionMap, vUv).rgb, c.a);
}
)";

// Reads only position and model matrix, at the same locations as kMeshVertexShader, so one vertex
// array can serve both. The position is computed the same way too: a change that moves vertices
// there must be repeated here, or the depth drawn will not match the visible shape.
const char* const kDepthVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

// The body is empty because depth is written from gl_Position without any shader output, but GLES
// will not link a program that lacks a fragment shader. No texture is read, so transparent texels
// write depth like solid ones.
const char* const kDepthFragmentShader = R"(
void main() {
}
)";

// Needs a draw of three vertices starting at index 0, and no vertex attributes. Indices 0, 1 and 2
// give (-1, -1), (3, -1) and (-1, 3), a triangle whose clipped part is exactly the viewport. z = 0
// lies midway through clip depth, not at the far plane, so a depth test alone would not keep the
// sky behind the scene.
const char* const kSkyVertexShader = R"(
out vec2 vNdc;
void main() {
    // One triangle covering the viewport, from the vertex index alone.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// With SOFT, a sun glow and disc where the light comes from.
const char* const kSkyFragmentShader = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - uCameraPosition);
    float y = direction.y;
    vec3 c = y >= 0.0 ? mix(uHorizonColor, uSkyColor, pow(y, 0.6))
                      : mix(uHorizonColor, uGroundColor, pow(-y, 0.6));
#ifdef SOFT
    float toSun = max(dot(direction, -uLightDirection), 0.0);
    c += uLightColor * (0.35 * pow(toSun, 12.0) + smoothstep(0.9985, 0.9992, toSun));
#endif
    fragColor = vec4(c, 1.0);
}
)";

// On an 800 by 600 screen, the vertex (200, 150) lands at (-0.5, 0.5). uScreenSize must not be
// zero; DrawUi returns early for such a list. aSample is passed flat, so a triangle takes it from
// a single vertex, while the v flip is decided at each vertex: all three must carry the same
// value, or the image coordinates bend across the triangle.
const char* const kUiVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSample;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
flat out float vSample;
void main() {
    // Pixels with y down to clip space with y up.
    vec2 ndc = vec2(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0);
    // Texture rows are stored bottom first, so an image's top row sits at v = 1; the font
    // atlas is stored top row first.
    vUv = vec2(aUv.x, aSample < 0.5 ? 1.0 - aUv.y : aUv.y);
    vColor = aColor;
    vSample = aSample;
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// Per vertex (UiSample): 0 multiplies the command's texture, 1 is the colour alone, 2 is text.
// The font atlas is a one-channel distance field swizzled to (1, 1, 1, distance): text
// thresholds it at the outline (0.5) over about one screen pixel, so glyphs stay sharp and
// smooth at any size. Both textures are read outside the branches so fwidth stays defined.
const char* const kUiFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
flat in float vSample;
uniform sampler2D uMainTex;
uniform sampler2D uFontAtlas;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uMainTex, vUv);
    float d = texture(uFontAtlas, vUv).a;
    float w = max(fwidth(d) * 0.7, 1.0 / 255.0);
    if (vSample > 1.5) {
        fragColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, d));
    } else if (vSample > 0.5) {
        fragColor = vColor;
    } else {
        fragColor = texel * vColor;
    }
}
)";

}  // namespace engine::render_internal
