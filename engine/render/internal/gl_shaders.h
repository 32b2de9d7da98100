// The GLSL of every program, written once for GLSL 330 core and GLSL 300 es: the body has no
// version line; the device prepends the one its context needs (and ES precisions).
#pragma once

namespace engine::render_internal {

// Vertex attributes: mesh 0-3, per instance 4-9 (model matrix 4-7, colour 8, emission 9).
extern const char* const kMeshVertexShader;
extern const char* const kLitFragmentShader;
extern const char* const kUnlitFragmentShader;
extern const char* const kDepthVertexShader;
extern const char* const kDepthFragmentShader;
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;
// The UI pass: screen-pixel vertices (position 0, uv 1, colour 2), one texture per command.
extern const char* const kUiVertexShader;
extern const char* const kUiFragmentShader;

}  // namespace engine::render_internal
