in vec3 vAmbient;
in vec3 vDirect;
in float vAlpha;
in float vFogAmount;
in vec3 vShadowCoord;
in vec3 vWorld;
in float vRipple;
in vec2 vLocal;
uniform int uBlob;
uniform vec3 uFogColor;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadow;  // on, strength
uniform float uTime;
out vec4 fragColor;

// Four filtered comparisons on the diagonals a texel out. Each linear comparison is already a 2x2
// percentage-closer filter, so together they weigh a 4x4 block and a shadow's edge fades over about three
// texels instead of stepping from one to the next. Every tap costs a software rasteriser, so no more.
float Sunlit() {
    if (uShadow.x < 0.5 || any(greaterThan(abs(vShadowCoord.xy - 0.5), vec2(0.5))) || vShadowCoord.z > 1.0)
        return 1.0;
    // Offsets added to the coordinates: a software rasteriser runs this faster than textureOffset.
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float depth = vShadowCoord.z;
    float lit = texture(uShadowMap, vec3(vShadowCoord.xy - texel, depth)) +
                texture(uShadowMap, vec3(vShadowCoord.xy + vec2(texel.x, -texel.y), depth)) +
                texture(uShadowMap, vec3(vShadowCoord.xy + vec2(-texel.x, texel.y), depth)) +
                texture(uShadowMap, vec3(vShadowCoord.xy + texel, depth));
    return mix(1.0, lit * 0.25, uShadow.y);
}

void main() {
    vec3 rgb = vAmbient;
    if (dot(vDirect, vDirect) > 0.0)
        rgb += vDirect * Sunlit();
    if (vRipple > 0.0) {
        float wave = sin(vWorld.x * 0.9 + uTime * 0.8) + sin(vWorld.z * 1.3 - uTime * 0.6) +
                     sin((vWorld.x + vWorld.z) * 0.5 + uTime * 0.4);
        rgb *= 1.0 + vRipple * 0.06 * wave;
    }
    vec4 color = vec4(mix(rgb, uFogColor, vFogAmount), vAlpha);
    if (uBlob == 1) {
        // A soft disc: the quad's local coordinates run from -0.5 to 0.5.
        color.a *= 1.0 - smoothstep(0.3, 1.0, length(vLocal) * 2.0);
        if (color.a < 0.004)
            discard;
    }
    fragColor = color;
}
