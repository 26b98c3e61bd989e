/*
 * Turns a seed and a site into a list of props, then turns that list into coloured mesh parts for
 * one merged renderer. LayOutTileProps takes its numbers from a single generator, burrows first,
 * then the scattered kinds, then fences, so an added or removed draw changes whatever is drawn
 * after it. BuildTilePropParts draws nothing at random: shapes and colours follow from each prop's
 * stored size, turn and variant. The same list can therefore be built muted and bright with
 * matching geometry.
 */
#include "land/TilePropLayout.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/mesh/Mesh.h"

using platform::MergedMeshRenderer;
using platform::Mesh;
using platform::PrimitiveType;

namespace {

// A small generator of our own: the standard distributions differ between libraries, and a tile must look
// the same on every build.
class PropRandom {
public:
    // The product is taken in 64 bits and wraps harmlessly, being unsigned. The added constant
    // keeps seed 0 from starting at state 0.
    explicit PropRandom(uint32_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E5ull) {}

    // SplitMix64: the state steps by an odd constant, so it runs through all 2^64 values before
    // repeating, and the shifts and multiplications scramble a copy of it. Changing a constant or
    // a shift gives every existing seed a different tile.
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [low, high).
    float Range(float low, float high) {
        // The top 24 bits are used because a float holds them exactly, which keeps the fraction
        // below 1. Range(3, 6) with a draw of 2^23 gives 3 + 3 * 0.5 = 4.5.
        return low + (high - low) * static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
    }
    // In [low, high].
    int Between(int low, int high) {
        // Needs high >= low; high == low - 1 would make the modulus zero. Between(2, 4) takes a
        // remainder of 0 to 2 and so returns 2, 3 or 4.
        return low + static_cast<int>(Next() % static_cast<uint64_t>(high - low + 1));
    }

private:
    uint64_t state_;
};

// How far from the tile's edge each kind keeps (the walls stand on the edge), and its footprint.
struct KindRule {
    PropKind kind;
    // Bounds of the number attempted, both included. Fewer may stand in the end, as a prop that
    // finds no room is dropped.
    int fewest;
    int most;
    // At size 1; the layout multiplies it by the prop's own size.
    float radius;
    // Kept free inside the edge, in addition to half the prop's scaled radius.
    float inset;
};
// The widest footprints come first, while the tile is still open, and the small tufts last, to fit
// the gaps. Reordering the rows also changes which draws each kind receives.
constexpr KindRule kScattered[] = {
    {PropKind::Tree, 1, 2, 1.0f, 1.3f},  {PropKind::Pine, 0, 1, 0.8f, 1.2f},
    {PropKind::Rock, 2, 4, 0.55f, 0.9f}, {PropKind::Flowers, 2, 4, 0.6f, 0.9f},
    {PropKind::Tuft, 3, 5, 0.45f, 0.7f},
};
// Bounds the search on a crowded tile: after this many misses the prop is given up.
constexpr int kTriesPerProp = 24;

// Tests a circle against the clearings and the props placed so far. Circles that just touch are
// accepted: a prop of radius 1 beside a clearing of radius 1.5 needs its centre at least 2.5 away.
bool Clear(glm::vec2 at, float radius, const TilePropSite& site, const std::vector<TileProp>& placed) {
    for (const PropSpot& spot : site.clearings) {
        if (glm::distance(at, spot.centre) < spot.radius + radius)
            return false;
    }
    for (const TileProp& prop : placed) {
        // A fence's radius is half its length and it stands outside the tile, so as a circle it
        // would wrongly block land inside the edge.
        if (prop.kind != PropKind::Fence && glm::distance(at, prop.position) < prop.radius + radius)
            return false;
    }
    return true;
}

// Places one stretch parallel to the given edge, which must be 0 to 3 as it indexes kEdgeOutward.
void AddFence(PropRandom& random, const TilePropSite& site, int edge, std::vector<TileProp>& props) {
    const glm::vec2 outward = kEdgeOutward[edge];
    const glm::vec2 along(-outward.y, outward.x);
    TileProp fence;
    fence.kind = PropKind::Fence;
    fence.length = random.Range(3.0f, 6.0f);
    // How far the middle may slide while both ends stay half a unit short of the tile's corners.
    // With halfSize 6 and length 4 it is 6 - 2 - 0.5 = 3.5.
    const float slack = site.halfSize - fence.length * 0.5f - 0.5f;
    fence.position = outward * (site.halfSize + 0.9f) + along * random.Range(-slack, slack);
    fence.along = along;
    fence.radius = fence.length * 0.5f;
    props.push_back(fence);
}

}  // namespace

// Rejected positions use up draws too, so moving a clearing can change not only the prop it
// displaces but also those laid out after it.
std::vector<TileProp> LayOutTileProps(uint32_t seed, const TilePropSite& site) {
    PropRandom random(seed);
    std::vector<TileProp> props;
    // Burrows skip the Clear test, since they stand in a clearing by intent. Being first in the
    // list, they are then avoided by the scattered props.
    for (const PropSpot& spot : site.clearings) {
        if (!spot.burrow)
            continue;
        TileProp burrow;
        burrow.kind = PropKind::Burrow;
        burrow.position = spot.centre;
        burrow.radius = 0.9f;
        burrow.turn = random.Range(0.0f, glm::two_pi<float>());
        props.push_back(burrow);
    }
    for (const KindRule& rule : kScattered) {
        const int count = random.Between(rule.fewest, rule.most);
        for (int n = 0; n < count; ++n) {
            TileProp prop;
            prop.kind = rule.kind;
            prop.size = random.Range(0.8f, 1.2f);
            prop.radius = rule.radius * prop.size;
            prop.turn = random.Range(0.0f, glm::two_pi<float>());
            // The builders read this number in different ways, as a remainder for a colour and as
            // single bits for extra pieces, so one draw settles the whole look.
            prop.variant = static_cast<uint32_t>(random.Next() & 0xffff);
            // Limits the centre on both axes. A tree of size 1 on a tile of halfSize 6 gets 6 -
            // 1.3 - 0.5 = 4.2.
            const float reach = site.halfSize - rule.inset - prop.radius * 0.5f;
            for (int attempt = 0; attempt < kTriesPerProp; ++attempt) {
                const glm::vec2 at(random.Range(-reach, reach), random.Range(-reach, reach));
                if (Clear(at, prop.radius, site, props)) {
                    prop.position = at;
                    props.push_back(prop);
                    break;
                }
            }
        }
    }
    // Fences come last, so a change to the rim leaves the props inside the tile where they were.
    for (int edge = 0; edge < 4; ++edge) {
        // The rim test comes first, so an edge without a rim uses no draw. A rim edge gets a fence
        // about seven times in ten.
        if (site.rim[static_cast<size_t>(edge)] && random.Range(0.0f, 1.0f) < 0.7f)
            AddFence(random, site, edge, props);
    }
    return props;
}

// The weights add up to 1, so a grey keeps its hue and only darkens. The colour keeps 40% of its
// difference from grey, then everything is scaled by 0.88: (0.33, 0.68, 0.3) has grey 0.518 and
// becomes about (0.39, 0.51, 0.38). Alpha passes through.
glm::vec4 MutedColor(glm::vec4 color) {
    const float grey = glm::dot(glm::vec3(color), glm::vec3(0.3f, 0.55f, 0.15f));
    return {glm::mix(glm::vec3(grey), glm::vec3(color), 0.4f) * 0.88f, color.a};
}

namespace {

const std::shared_ptr<Mesh>& Coarse(PrimitiveType type) {
    return Mesh::Primitive(type)->LowDetail();
}
// Two steps down from the full primitive. The first low-detail mesh must have one of its own, as
// nothing here tests for null.
const std::shared_ptr<Mesh>& Coarsest(PrimitiveType type) {
    return Coarse(type)->LowDetail();
}

// The list must not be empty, as its size is the modulus. Variant 6 with four colours picks index
// 2.
glm::vec4 Pick(std::initializer_list<glm::vec4> colours, uint32_t variant) {
    return *(colours.begin() + variant % colours.size());
}

// Appends one prop's primitives, placed in the prop's own frame (its foot at the origin, turned).
class PropBuilder {
public:
    // Keeps a reference to the caller's list, which must outlive the builder.
    PropBuilder(std::vector<MergedMeshRenderer::Part>& parts, const TileProp& prop, bool muted,
                float growStart)
        : parts_(parts), muted_(muted), growStart_(growStart) {
        foot_ = glm::vec3(prop.position.x, 0.0f, prop.position.y);
        // A point is turned about the foot first and then moved to it; the other order would swing
        // the prop around the tile's centre.
        frame_ = glm::rotate(glm::translate(glm::mat4(1.0f), foot_), prop.turn, {0, 1, 0});
    }
    // The mesh is scaled about its own origin before the offset applies, so the offset is not
    // stretched by the scale. Every part carries the same foot and start, which makes the prop
    // grow as one body.
    void Add(const std::shared_ptr<Mesh>& mesh, glm::vec3 at, glm::vec3 scale, glm::vec4 color) {
        const glm::mat4 placement = glm::scale(glm::translate(frame_, at), scale);
        parts_.push_back({mesh, placement, muted_ ? MutedColor(color) : color, foot_, growStart_});
    }

private:
    std::vector<MergedMeshRenderer::Part>& parts_;
    bool muted_;
    float growStart_;
    glm::vec3 foot_{0.0f};
    glm::mat4 frame_{1.0f};
};

void BuildTree(PropBuilder& build, const TileProp& prop) {
    const float s = prop.size * 0.85f;
    const float trunk = 1.0f * s;
    build.Add(Coarsest(PrimitiveType::Cylinder), {0, trunk * 0.5f, 0}, {0.28f * s, trunk * 0.5f, 0.28f * s},
              {0.55f, 0.38f, 0.24f, 1});
    const glm::vec4 leaves = Pick(
        {{0.33f, 0.68f, 0.3f, 1}, {0.4f, 0.74f, 0.32f, 1}, {0.28f, 0.6f, 0.34f, 1}, {0.55f, 0.76f, 0.3f, 1}},
        prop.variant);
    // The clamp matters only for brighter colours than those listed: the highest channel, 0.76,
    // becomes 0.874.
    const glm::vec4 lighter{glm::min(glm::vec3(leaves) * 1.15f, glm::vec3(1.0f)), 1};
    build.Add(Coarsest(PrimitiveType::Sphere), {0, trunk + 0.55f * s, 0}, glm::vec3(1.6f * s), leaves);
    build.Add(Coarsest(PrimitiveType::Sphere), {0.35f * s, trunk + 1.05f * s, 0.15f * s}, glm::vec3(1.0f * s),
              lighter);
    // With four colours the choice above uses the two lowest bits, so this bit varies
    // independently of it. Variant 0x12 gives the third colour and the extra crown.
    if (prop.variant & 0x10)
        build.Add(Coarsest(PrimitiveType::Sphere), {-0.45f * s, trunk + 0.35f * s, -0.2f * s},
                  glm::vec3(0.9f * s), leaves);
}

void BuildPine(PropBuilder& build, const TileProp& prop) {
    const float s = prop.size;
    build.Add(Coarsest(PrimitiveType::Cylinder), {0, 0.35f * s, 0}, {0.24f * s, 0.35f * s, 0.24f * s},
              {0.5f, 0.34f, 0.22f, 1});
    // Two colours, so the lowest bit decides. The upper cone's tint needs no clamp, as 0.56 * 1.12
    // is still about 0.63.
    const glm::vec4 needles = Pick({{0.2f, 0.5f, 0.32f, 1}, {0.24f, 0.56f, 0.36f, 1}}, prop.variant);
    build.Add(Coarse(PrimitiveType::Cone), {0, 0.5f * s, 0}, {1.5f * s, 1.3f * s, 1.5f * s}, needles);
    build.Add(Coarse(PrimitiveType::Cone), {0, 1.3f * s, 0}, {1.1f * s, 1.2f * s, 1.1f * s},
              {glm::vec3(needles) * 1.12f, 1});
}

void BuildRock(PropBuilder& build, const TileProp& prop) {
    const float s = prop.size;
    const glm::vec4 stone =
        Pick({{0.62f, 0.62f, 0.64f, 1}, {0.7f, 0.67f, 0.62f, 1}, {0.55f, 0.57f, 0.6f, 1}}, prop.variant);
    build.Add(Coarsest(PrimitiveType::Sphere), {0, 0.12f * s, 0}, {0.9f * s, 0.55f * s, 0.7f * s}, stone);
    // Variant 8 has this bit set and 8 % 3 = 2, so it gives the third stone colour and a small
    // second stone.
    if (prop.variant & 0x8)
        build.Add(Coarsest(PrimitiveType::Sphere), {0.5f * s, 0.06f * s, 0.3f * s},
                  glm::vec3(0.4f * s, 0.3f * s, 0.35f * s), {glm::vec3(stone) * 1.08f, 1});
}

// The head count uses the whole variant and the petal colour the bits above the lowest four.
// Variant 37 gives 3 + 37 % 3 = 4 heads, and 37 >> 4 = 2 picks the third colour.
void BuildFlowers(PropBuilder& build, const TileProp& prop) {
    const float s = prop.size;
    build.Add(Coarsest(PrimitiveType::Sphere), {0, 0.02f, 0}, {1.0f * s, 0.28f * s, 0.9f * s},
              {0.34f, 0.66f, 0.3f, 1});
    const int heads = 3 + static_cast<int>(prop.variant % 3);
    const glm::vec4 petals = Pick({{1.0f, 0.55f, 0.72f, 1},
                                   {1.0f, 0.97f, 0.95f, 1},
                                   {1.0f, 0.84f, 0.3f, 1},
                                   {0.72f, 0.56f, 0.96f, 1},
                                   {1.0f, 0.46f, 0.36f, 1}},
                                  prop.variant >> 4);
    for (int h = 0; h < heads; ++h) {
        // Spreads the heads evenly round an ellipse that is narrower in z, like the mound below.
        // Four heads stand 90 degrees apart.
        const float angle = glm::two_pi<float>() * static_cast<float>(h) / static_cast<float>(heads);
        const glm::vec3 at(std::cos(angle) * 0.32f * s, 0.22f * s, std::sin(angle) * 0.28f * s);
        build.Add(Mesh::Primitive(PrimitiveType::Box), at, glm::vec3(0.24f * s), petals);
    }
}

void BuildTuft(PropBuilder& build, const TileProp& prop) {
    const float s = prop.size;
    build.Add(Coarsest(PrimitiveType::Sphere), {0, 0.04f, 0}, {0.8f * s, 0.24f * s, 0.7f * s},
              {0.3f, 0.62f, 0.24f, 1});
}

// Takes no size or variant, so burrows differ only in their turn, which reaches these parts
// through the builder's frame.
void BuildBurrow(PropBuilder& build) {
    build.Add(Coarsest(PrimitiveType::Sphere), {0, 0, 0}, {1.7f, 0.5f, 1.5f}, {0.64f, 0.48f, 0.32f, 1});
    build.Add(Coarsest(PrimitiveType::Sphere), {0.62f, 0.1f, 0}, {0.4f, 0.36f, 0.62f},
              {0.2f, 0.13f, 0.09f, 1});
    build.Add(Coarsest(PrimitiveType::Sphere), {-0.75f, 0.05f, 0.55f}, glm::vec3(0.3f, 0.2f, 0.28f),
              {0.6f, 0.6f, 0.6f, 1});
}

// Posts and two rails along the prop's direction, standing on the sand a little below the land.
void BuildFence(std::vector<MergedMeshRenderer::Part>& parts, const TileProp& fence, bool muted,
                float growStart) {
    constexpr float kSand = -0.06f;
    const glm::vec4 wood{0.74f, 0.55f, 0.36f, 1};
    const glm::vec4 color = muted ? MutedColor(wood) : wood;
    const glm::vec3 centre(fence.position.x, kSand, fence.position.y);
    const glm::vec3 along(fence.along.x, 0, fence.along.y);
    // A positive turn about y carries +x towards -z, hence the minus sign. For along (0, 1) the
    // turn is -90 degrees, which takes +x to +z.
    const float turn = std::atan2(-along.z, along.x);
    const glm::mat4 frame = glm::rotate(glm::translate(glm::mat4(1.0f), centre), turn, {0, 1, 0});
    const auto& box = Mesh::Primitive(PrimitiveType::Box);
    // Posts stand at least 1.2 apart once there are three or more: length 5 gives 4 + 1 = 5 posts,
    // 1.25 apart. The minimum of two also keeps posts - 1 from being zero below.
    const int posts = std::max(2, static_cast<int>(fence.length / 1.2f) + 1);
    for (int p = 0; p < posts; ++p) {
        const float x =
            -fence.length * 0.5f + fence.length * static_cast<float>(p) / static_cast<float>(posts - 1);
        const glm::mat4 post = glm::scale(glm::translate(frame, {x, 0.4f, 0}), {0.14f, 0.8f, 0.14f});
        // Each post grows from its own foot rather than from the fence's middle, which is why
        // fences bypass PropBuilder.
        parts.push_back({box, post, color, glm::vec3(centre + along * x), growStart});
    }
    for (const float height : {0.35f, 0.62f}) {
        const glm::mat4 rail =
            glm::scale(glm::translate(frame, {0, height, 0}), {fence.length, 0.08f, 0.06f});
        parts.push_back({box, rail, color, centre, growStart});
    }
}

}  // namespace

std::vector<MergedMeshRenderer::Part> BuildTilePropParts(const std::vector<TileProp>& props, bool muted,
                                                         glm::vec2 growFrom) {
    // Above zero so that the division below holds when every prop stands exactly at growFrom; they
    // then all start at 0.
    float farthest = 1e-3f;
    for (const TileProp& prop : props)
        farthest = std::max(farthest, glm::distance(prop.position, growFrom));
    std::vector<MergedMeshRenderer::Part> parts;
    for (const TileProp& prop : props) {
        // Scales distance into the part of the growth left before the last start. With the
        // farthest prop 8 away, one at 4 starts at half of 1 - GrowSpan() and the farthest at the
        // whole of it.
        const float growStart =
            (1.0f - MergedMeshRenderer::GrowSpan()) * glm::distance(prop.position, growFrom) / farthest;
        if (prop.kind == PropKind::Fence) {
            BuildFence(parts, prop, muted, growStart);
            continue;
        }
        PropBuilder build(parts, prop, muted, growStart);
        // There is no default, so a compiler that warns about unhandled enumerators will point
        // here when a kind is added. Fences have already been dealt with above.
        switch (prop.kind) {
            case PropKind::Tree:
                BuildTree(build, prop);
                break;
            case PropKind::Pine:
                BuildPine(build, prop);
                break;
            case PropKind::Rock:
                BuildRock(build, prop);
                break;
            case PropKind::Flowers:
                BuildFlowers(build, prop);
                break;
            case PropKind::Tuft:
                BuildTuft(build, prop);
                break;
            case PropKind::Burrow:
                BuildBurrow(build);
                break;
            case PropKind::Fence:
                break;
        }
    }
    return parts;
}
