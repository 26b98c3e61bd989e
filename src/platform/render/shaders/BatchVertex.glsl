// Merged meshes arrive in world space with their colour per vertex.
#include "common/Shading.glsl"
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 6) in vec4 iColor;
layout(location = 7) in float iFlags;
layout(location = 8) in float iRipple;
uniform mat4 uViewProjection;
out vec2 vLocal;

void main() {
    Shade(aPosition, aNormal, iColor, iFlags, iRipple);
    vLocal = vec2(0.0);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
