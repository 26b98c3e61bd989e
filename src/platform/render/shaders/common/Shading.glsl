// Lighting and fog are worked out per vertex: the primitives are low-poly anyway, and the fragment
// stage is what a software rasteriser pays for most. The fragment stage only adds the sun where the
// shadow map sees it, and the water's drifting light.
// A vertex's flags: 1 lit, 2 casts a shadow.
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uCameraPosition;
uniform vec3 uFog;
uniform mat4 uShadowMatrix;
out vec3 vAmbient;
out vec3 vDirect;
out float vAlpha;
out float vFogAmount;
out vec3 vShadowCoord;
out vec3 vWorld;
out float vRipple;

void Shade(vec3 world, vec3 normal, vec4 color, float flags, float ripple) {
    vec3 n = normalize(normal);
    if ((int(flags + 0.5) & 1) != 0) {
        vAmbient = color.rgb * mix(uGround, uSky, n.y * 0.5 + 0.5);
        vDirect = color.rgb * uLightColor * max(dot(n, -uLightDirection), 0.0);
    } else {
        vAmbient = color.rgb;
        vDirect = vec3(0.0);
    }
    vAlpha = color.a;
    float distance = length(world - uCameraPosition);
    vFogAmount = uFog.z * clamp((distance - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    vShadowCoord = (uShadowMatrix * vec4(world + n * 0.04, 1.0)).xyz;
    vWorld = world;
    vRipple = ripple;
}
