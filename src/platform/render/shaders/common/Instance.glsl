// What an instanced draw feeds each instance, shared by the frame's and the shadow pass's shaders.
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in float iFlags;
layout(location = 8) in float iRipple;
uniform mat4 uViewProjection;

mat4 InstanceModel() {
    return mat4(iModel0, iModel1, iModel2, iModel3);
}
