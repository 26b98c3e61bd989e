layout(location = 0) in vec3 aPosition;
layout(location = 7) in float iFlags;
uniform mat4 uViewProjection;

void main() {
    gl_Position = (int(iFlags + 0.5) & 2) != 0 ? uViewProjection * vec4(aPosition, 1.0) : vec4(2.0, 2.0, 2.0, 1.0);
}
