/*
 * Keeps one process-wide table of layer names and a collision matrix with one 32-bit mask per
 * layer. Out-of-range layers read as an empty name, false or a zero mask, and writes to them are
 * dropped. The version rises with each change of the matrix, so a caller can compare it with a
 * stored one.
 */
#include "platform/physics/Layers.h"

#include <array>

namespace platform {

namespace {

struct LayerTable {
    std::array<std::string, Layers::kCount> names;
    std::array<uint32_t, Layers::kCount> collides;
    uint64_t version = 0;

    LayerTable() { Reset(); }

    void Reset() {
        names = {};
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[Layers::kUi] = "UI";
        collides.fill(~0u);
        // Counts on instead of restarting, so a reset shows as a change too.
        ++version;
    }
};

LayerTable& Table() {
    static LayerTable table;
    return table;
}

bool InRange(int layer) {
    return layer >= 0 && layer < Layers::kCount;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Without this check an empty name would match the first unnamed layer, which is 3 after a
    // reset.
    if (name.empty())
        return -1;
    const auto& names = Table().names;
    for (int layer = 0; layer < kCount; ++layer) {
        if (names[layer] == name)
            return layer;
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return InRange(layer) ? Table().names[layer] : std::string();
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // "Default" and "Water" on layers 0 and 4 give 1 | 16 = 17.
        if (layer >= 0)
            mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

void Layers::SetLayerName(int layer, std::string name) {
    if (InRange(layer))
        Table().names[layer] = std::move(name);
}

void Layers::SetCollision(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b) || GetCollision(a, b) == collide)
        return;
    auto& collides = Table().collides;
    // Both rows are written, which keeps the matrix symmetric.
    if (collide) {
        collides[a] |= 1u << b;
        collides[b] |= 1u << a;
    } else {
        collides[a] &= ~(1u << b);
        collides[b] &= ~(1u << a);
    }
    ++Table().version;
}

bool Layers::GetCollision(int a, int b) {
    return InRange(a) && InRange(b) && (Table().collides[a] >> b & 1u) != 0;
}

uint32_t Layers::CollisionMask(int layer) {
    return InRange(layer) ? Table().collides[layer] : 0u;
}

void Layers::Reset() {
    Table().Reset();
}

uint64_t Layers::MatrixVersion() {
    return Table().version;
}

}  // namespace platform
