#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// The 32 physics layers of the project: names and the collision matrix, as the scene settings author
// them. A scene object's Layer() is an index into this table; queries take masks of 1 << layer.
// Unnamed layers exist and collide like any other; they just cannot be found by name.
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUi = 5;

    // Index of the layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    // Name of the layer, or an empty text for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Mask with the bit of every named layer set; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <typename... Names>
    static int GetMask(Names... names) {
        return GetMask({std::string_view(names)...});
    }

    static void SetLayerName(int layer, std::string name);
    // Whether colliders on the two layers touch and report triggers; symmetric.
    static void SetCollision(int a, int b, bool collide);
    static bool GetCollision(int a, int b);
    // Layers a collider on `layer` collides with.
    static uint32_t CollisionMask(int layer);

    // Back to the engine defaults: "Default", "TransparentFX", "Ignore Raycast", "Water", "UI" on 0, 1,
    // 2, 4 and 5, every layer colliding with every other.
    static void Reset();

    // Bumps on every change of the matrix, so the physics world can refilter its pairs.
    static uint64_t MatrixVersion();
};

}  // namespace platform
