#include "common/Shading.glsl"
#include "common/Instance.glsl"
layout(location = 1) in vec3 aNormal;
out vec2 vLocal;

void main() {
    mat4 model = InstanceModel();
    vec4 world = model * vec4(aPosition, 1.0);
    // Inverse-transpose for rotation times scale, without an inverse per vertex.
    vec3 scale2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                       dot(model[2].xyz, model[2].xyz));
    vec3 normal = mat3(model) * (aNormal / max(scale2, vec3(1e-8)));
    Shade(world.xyz, normal, iColor, iFlags, iRipple);
    vLocal = aPosition.xy;
    gl_Position = uViewProjection * world;
}
