in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uCoverage;  // 1 when the texture holds coverage in its red channel (the font atlas)
out vec4 fragColor;

void main() {
    vec4 texel = texture(uTexture, vUv);
    if (uCoverage == 1)
        texel = vec4(1.0, 1.0, 1.0, texel.r);
    vec4 color = vColor * texel;
    if (color.a < 0.002)
        discard;
    fragColor = color;
}
