// The sun's view of the shadow casters: depth only. Objects that cast none are sent outside the view.
#include "common/Instance.glsl"

void main() {
    gl_Position = (int(iFlags + 0.5) & 2) != 0 ? uViewProjection * InstanceModel() * vec4(aPosition, 1.0)
                                                : vec4(2.0, 2.0, 2.0, 1.0);
}
