/*
 * Turns a species into a flat list of coloured primitives. CreatureLookParts picks a builder and a
 * palette, the builder appends its parts through Add, and smaller helpers append eyes, legs,
 * wings, spikes or a comb. Hybrids append further parts after a base builder has run, and golden
 * species finish with Glow, which walks the finished list. CreatureCollar stands apart: its sizes
 * are set by hand and must be adjusted when a body changes.
 */
#include "creatures/CreatureLooks.h"

namespace {

using platform::PrimitiveType;

constexpr glm::vec4 kBlack{0.08f, 0.08f, 0.1f, 1};
constexpr glm::vec4 kWhite{0.97f, 0.96f, 0.93f, 1};
constexpr glm::vec4 kBeetleGreen{0.2f, 0.7f, 0.3f, 1};
constexpr glm::vec4 kElephantGrey{0.6f, 0.62f, 0.68f, 1};
constexpr glm::vec4 kBatPurple{0.52f, 0.32f, 0.72f, 1};
constexpr glm::vec4 kScorpionOrange{0.95f, 0.55f, 0.18f, 1};
constexpr glm::vec4 kHedgehogBrown{0.55f, 0.36f, 0.2f, 1};
constexpr glm::vec4 kSpikeBrown{0.36f, 0.22f, 0.12f, 1};
constexpr glm::vec4 kSnailYellow{0.98f, 0.82f, 0.25f, 1};
constexpr glm::vec4 kSnailBody{0.92f, 0.8f, 0.66f, 1};
constexpr glm::vec4 kSnakeGreen{0.35f, 0.75f, 0.25f, 1};
constexpr glm::vec4 kCombRed{0.9f, 0.15f, 0.15f, 1};
constexpr glm::vec4 kBeakOrange{0.98f, 0.6f, 0.1f, 1};
constexpr glm::vec4 kPink{0.95f, 0.6f, 0.65f, 1};
constexpr glm::vec4 kGold{1.0f, 0.8f, 0.2f, 1};

// The colours a builder paints with; a hybrid swaps the main one.
struct Palette {
    glm::vec4 main;
    glm::vec4 accent;
};

using Parts = std::vector<CreaturePart>;

void Add(Parts& parts, std::string name, PrimitiveType shape, glm::vec3 position, glm::vec3 scale,
         glm::vec4 color, glm::vec3 euler = glm::vec3(0.0f)) {
    // The braces fill CreaturePart in its field order, where euler comes before color, the reverse
    // of the parameters above. A field added to that struct has to be matched here and in
    // CreatureCollar.
    parts.push_back({std::move(name), shape, position, scale, euler, color, false});
}

// The spread is measured from the centre to one eye, so 0.17 sets the eyes 0.34 apart. Both are
// kBlack, which is also what keeps Glow off them.
void Eyes(Parts& parts, glm::vec3 centre, float spread, float size) {
    Add(parts, "EyeL", PrimitiveType::Sphere, centre + glm::vec3(-spread, 0, 0), glm::vec3(size), kBlack);
    Add(parts, "EyeR", PrimitiveType::Sphere, centre + glm::vec3(spread, 0, 0), glm::vec3(size), kBlack);
}

// Spreads the pairs evenly along Z around the origin, with one leg of each pair on either side.
// Three pairs over a span of 0.5 stand at z -0.25, 0 and 0.25, six legs in all.
void Legs(Parts& parts, int pairs, float spanZ, float halfWidth, float height, float thickness,
          glm::vec4 color) {
    for (int i = 0; i < pairs; ++i) {
        // A single pair would divide 0 by 0 and get a NaN position, so it stands at z 0 whatever
        // the span.
        const float z =
            pairs == 1 ? 0.0f : -spanZ / 2 + spanZ * static_cast<float>(i) / static_cast<float>(pairs - 1);
        for (float side : {-1.0f, 1.0f}) {
            Add(parts, "Leg", PrimitiveType::Cylinder, {side * halfWidth, height / 2, z},
                {thickness, height / 2, thickness}, color);
        }
    }
}

void Beetle(Parts& parts, Palette colors) {
    Add(parts, "Shell", PrimitiveType::Sphere, {0, 0.32f, -0.05f}, {0.7f, 0.45f, 0.85f}, colors.main);
    Add(parts, "Seam", PrimitiveType::Box, {0, 0.53f, -0.05f}, {0.03f, 0.04f, 0.75f}, kBlack);
    Add(parts, "Head", PrimitiveType::Sphere, {0, 0.27f, 0.42f}, {0.36f, 0.3f, 0.3f}, kBlack);
    // Mirrored parts flip both x and the roll about Z; with only x flipped, both antennae would
    // lean to the same side.
    Add(parts, "AntennaL", PrimitiveType::Cylinder, {-0.08f, 0.46f, 0.56f}, {0.02f, 0.1f, 0.02f}, kBlack,
        {35, 0, 15});
    Add(parts, "AntennaR", PrimitiveType::Cylinder, {0.08f, 0.46f, 0.56f}, {0.02f, 0.1f, 0.02f}, kBlack,
        {35, 0, -15});
    Legs(parts, 3, 0.5f, 0.33f, 0.16f, 0.05f, kBlack);
}

void Elephant(Parts& parts, Palette colors) {
    Add(parts, "Torso", PrimitiveType::Sphere, {0, 0.72f, -0.05f}, {0.85f, 0.75f, 1.1f}, colors.main);
    Add(parts, "Head", PrimitiveType::Sphere, {0, 0.95f, 0.55f}, {0.6f, 0.55f, 0.55f}, colors.main);
    Add(parts, "EarL", PrimitiveType::Sphere, {-0.4f, 1.0f, 0.45f}, {0.5f, 0.55f, 0.08f}, colors.accent,
        {0, 30, 0});
    Add(parts, "EarR", PrimitiveType::Sphere, {0.4f, 1.0f, 0.45f}, {0.5f, 0.55f, 0.08f}, colors.accent,
        {0, -30, 0});
    Add(parts, "Trunk", PrimitiveType::Cylinder, {0, 0.62f, 0.85f}, {0.14f, 0.28f, 0.14f}, colors.main,
        {20, 0, 0});
    Add(parts, "TuskL", PrimitiveType::Cone, {-0.12f, 0.72f, 0.78f}, {0.06f, 0.2f, 0.06f}, kWhite,
        {70, 0, 0});
    Add(parts, "TuskR", PrimitiveType::Cone, {0.12f, 0.72f, 0.78f}, {0.06f, 0.2f, 0.06f}, kWhite, {70, 0, 0});
    Eyes(parts, {0, 1.05f, 0.8f}, 0.17f, 0.07f);
    Legs(parts, 2, 0.6f, 0.25f, 0.42f, 0.2f, colors.main);
    Add(parts, "Tail", PrimitiveType::Cylinder, {0, 0.75f, -0.62f}, {0.04f, 0.15f, 0.04f}, colors.main,
        {-30, 0, 0});
}

// The centre is the point between the two cones, and spread is how far each sits from it, so wider
// bodies pass a larger one: 0.26 for the bat, 0.45 for SpecialMerge.
void Wings(Parts& parts, glm::vec3 centre, float spread, glm::vec4 color) {
    Add(parts, "WingL", PrimitiveType::Cone, centre + glm::vec3(-spread, 0, 0), {0.12f, 0.5f, 0.35f}, color,
        {-20, 0, 40});
    Add(parts, "WingR", PrimitiveType::Cone, centre + glm::vec3(spread, 0, 0), {0.12f, 0.5f, 0.35f}, color,
        {-20, 0, -40});
}

void Bat(Parts& parts, Palette colors) {
    Add(parts, "Torso", PrimitiveType::Sphere, {0, 0.45f, 0}, {0.42f, 0.5f, 0.4f}, colors.main);
    Add(parts, "Head", PrimitiveType::Sphere, {0, 0.8f, 0.05f}, {0.36f, 0.32f, 0.32f}, colors.main);
    Add(parts, "EarL", PrimitiveType::Cone, {-0.11f, 0.94f, 0.02f}, {0.1f, 0.22f, 0.08f}, colors.accent,
        {0, 0, 12});
    Add(parts, "EarR", PrimitiveType::Cone, {0.11f, 0.94f, 0.02f}, {0.1f, 0.22f, 0.08f}, colors.accent,
        {0, 0, -12});
    Eyes(parts, {0, 0.83f, 0.19f}, 0.08f, 0.06f);
    Wings(parts, {0, 0.42f, -0.05f}, 0.26f, colors.accent);
    Legs(parts, 1, 0, 0.1f, 0.22f, 0.05f, kBlack);
}

void Scorpion(Parts& parts, Palette colors) {
    Add(parts, "Torso", PrimitiveType::Sphere, {0, 0.25f, 0}, {0.5f, 0.28f, 0.75f}, colors.main);
    Add(parts, "Head", PrimitiveType::Sphere, {0, 0.25f, 0.4f}, {0.3f, 0.2f, 0.25f}, colors.main);
    Eyes(parts, {0, 0.33f, 0.5f}, 0.07f, 0.05f);
    for (float side : {-1.0f, 1.0f}) {
        Add(parts, "Arm", PrimitiveType::Cylinder, {side * 0.28f, 0.22f, 0.48f}, {0.06f, 0.16f, 0.06f},
            colors.main, {90, side * -30, 0});
        Add(parts, "Claw", PrimitiveType::Sphere, {side * 0.36f, 0.22f, 0.7f}, {0.16f, 0.12f, 0.22f},
            colors.accent);
    }
    // The tail curls up and forward over the back.
    const glm::vec3 tail[] = {{0, 0.3f, -0.42f}, {0, 0.45f, -0.55f}, {0, 0.65f, -0.55f}, {0, 0.8f, -0.4f}};
    for (const glm::vec3& segment : tail)
        Add(parts, "Tail", PrimitiveType::Sphere, segment, glm::vec3(0.16f), colors.main);
    Add(parts, "Sting", PrimitiveType::Cone, {0, 0.82f, -0.26f}, {0.08f, 0.16f, 0.08f}, kBlack, {100, 0, 0});
    Legs(parts, 3, 0.4f, 0.3f, 0.14f, 0.04f, colors.accent);
}

// Sets 15 cones on the upper rear of an ellipsoid, in three rings of five. Pitch is measured from
// straight up (25, 55 and 85 degrees) and yaw from straight back (-80 to 80 in steps of 40), so
// each spike sits above and behind the centre and the face stays free.
void Spikes(Parts& parts, glm::vec3 centre, glm::vec3 radii, glm::vec4 color) {
    for (int ring = 0; ring < 3; ++ring) {
        const float pitch = 25.0f + 30.0f * static_cast<float>(ring);
        for (int i = 0; i < 5; ++i) {
            const float yaw = -80.0f + 40.0f * static_cast<float>(i);
            // A unit vector, so multiplying it by radii puts the spike on the ellipsoid's surface.
            // Ring 2, spike 2 has pitch 85 and yaw 0, which gives about (0, 0.09, -1.0); with the
            // hedgehog's radii it sits 0.38 behind the centre and 0.02 above it.
            const glm::vec3 direction(std::sin(glm::radians(yaw)) * std::sin(glm::radians(pitch)),
                                      std::cos(glm::radians(pitch)),
                                      -std::cos(glm::radians(yaw)) * std::sin(glm::radians(pitch)));
            Add(parts, "Spike", PrimitiveType::Cone, centre + direction * radii, {0.1f, 0.22f, 0.1f}, color,
                {-(90.0f - pitch) * std::cos(glm::radians(yaw)), 0,
                 -(90.0f - pitch) * std::sin(glm::radians(yaw))});
        }
    }
}

void Hedgehog(Parts& parts, Palette colors) {
    Add(parts, "Torso", PrimitiveType::Sphere, {0, 0.35f, 0}, {0.7f, 0.55f, 0.8f}, colors.main);
    Add(parts, "Snout", PrimitiveType::Cone, {0, 0.3f, 0.45f}, {0.22f, 0.25f, 0.22f}, kSnailBody, {90, 0, 0});
    Add(parts, "Nose", PrimitiveType::Sphere, {0, 0.3f, 0.7f}, glm::vec3(0.07f), kBlack);
    Eyes(parts, {0, 0.42f, 0.4f}, 0.12f, 0.06f);
    Spikes(parts, {0, 0.35f, -0.05f}, {0.33f, 0.27f, 0.38f}, colors.accent);
    Legs(parts, 2, 0.35f, 0.2f, 0.1f, 0.07f, kSpikeBrown);
}

void SnailShell(Parts& parts, glm::vec3 centre, glm::vec4 color) {
    // A spiral of shrinking spheres stands for the coil.
    const float sizes[] = {0.62f, 0.42f, 0.28f, 0.17f};
    // The x offsets push the smaller coils out towards +X; all four are 0.3 thick, so without the
    // shift they would mostly lie inside the first. Both arrays need one entry for each pass of
    // the loop.
    const glm::vec3 offsets[] = {{0, 0, 0}, {0.06f, 0.12f, 0.1f}, {0.1f, 0.2f, 0.0f}, {0.1f, 0.26f, -0.08f}};
    for (int i = 0; i < 4; ++i) {
        // Coils darken step by step, with factors of 1, 0.9, 0.8 and 0.7.
        glm::vec4 tint = color * (1.0f - 0.1f * static_cast<float>(i));
        // The multiplication scales alpha too, down to 0.7 on the last coil; setting it back to 1
        // keeps the coils opaque.
        tint.a = 1;
        Add(parts, "Shell", PrimitiveType::Sphere, centre + offsets[i], {0.3f, sizes[i], sizes[i]}, tint);
    }
}

void Snail(Parts& parts, Palette colors) {
    Add(parts, "Foot", PrimitiveType::Capsule, {0, 0.13f, 0.05f}, {0.28f, 0.45f, 0.28f}, kSnailBody,
        {90, 0, 0});
    Add(parts, "Neck", PrimitiveType::Capsule, {0, 0.3f, 0.42f}, {0.18f, 0.16f, 0.18f}, kSnailBody);
    Add(parts, "StalkL", PrimitiveType::Cylinder, {-0.06f, 0.52f, 0.45f}, {0.03f, 0.1f, 0.03f}, kSnailBody,
        {0, 0, 15});
    Add(parts, "StalkR", PrimitiveType::Cylinder, {0.06f, 0.52f, 0.45f}, {0.03f, 0.1f, 0.03f}, kSnailBody,
        {0, 0, -15});
    Eyes(parts, {0, 0.62f, 0.45f}, 0.09f, 0.05f);
    SnailShell(parts, {0, 0.5f, -0.1f}, colors.main);
}

void Snake(Parts& parts, Palette colors) {
    // A wavy chain, head first.
    for (int i = 0; i < 7; ++i) {
        // Segments run back from z 0.35 to -0.73 while their size falls from 0.26 to 0.14.
        const float z = 0.35f - 0.18f * static_cast<float>(i);
        // The sine advances 1.2 radians for each segment, so the chain swings from side to side: x
        // is 0 at the first, about 0.11 at the second and about -0.12 at the fifth.
        const float x = 0.12f * std::sin(static_cast<float>(i) * 1.2f);
        const float size = 0.26f - 0.02f * static_cast<float>(i);
        Add(parts, "Segment", PrimitiveType::Sphere, {x, size / 2, z}, glm::vec3(size), colors.main);
    }
    Add(parts, "Head", PrimitiveType::Sphere, {0, 0.2f, 0.55f}, {0.3f, 0.24f, 0.34f}, colors.main);
    Eyes(parts, {0, 0.3f, 0.64f}, 0.08f, 0.05f);
    Add(parts, "Tongue", PrimitiveType::Box, {0, 0.16f, 0.76f}, {0.03f, 0.01f, 0.12f}, kCombRed);
}

void Comb(Parts& parts, glm::vec3 top) {
    for (int i = 0; i < 3; ++i) {
        // The lobes stand 0.07 apart along Z around top, and i % 2 lifts only the middle one, by
        // 0.02.
        Add(parts, "Comb", PrimitiveType::Sphere,
            top + glm::vec3(0, 0.02f * static_cast<float>(i % 2), 0.07f * static_cast<float>(i - 1)),
            {0.06f, 0.12f, 0.08f}, kCombRed);
    }
}

void Chicken(Parts& parts, Palette colors) {
    Add(parts, "Torso", PrimitiveType::Sphere, {0, 0.45f, -0.05f}, {0.5f, 0.48f, 0.6f}, colors.main);
    Add(parts, "Head", PrimitiveType::Sphere, {0, 0.8f, 0.2f}, glm::vec3(0.3f), colors.main);
    Comb(parts, {0, 0.98f, 0.2f});
    Add(parts, "Beak", PrimitiveType::Cone, {0, 0.78f, 0.36f}, {0.08f, 0.14f, 0.08f}, kBeakOrange,
        {90, 0, 0});
    Add(parts, "Wattle", PrimitiveType::Sphere, {0, 0.68f, 0.33f}, {0.05f, 0.09f, 0.05f}, kCombRed);
    Eyes(parts, {0, 0.86f, 0.32f}, 0.09f, 0.045f);
    Add(parts, "Tail", PrimitiveType::Cone, {0, 0.6f, -0.35f}, {0.2f, 0.3f, 0.12f}, colors.accent,
        {-40, 0, 0});
    Legs(parts, 1, 0, 0.1f, 0.22f, 0.035f, kBeakOrange);
}

// The paler accent sets ears, wings and spikes apart from the gold body. SpecialMerge repeats the
// same accent value for its wings, so a change belongs in both places.
Palette Gold() {
    return {kGold, {1.0f, 0.9f, 0.5f, 1}};
}

// Marks only the parts present at the time of the call, so it has to come after the last part is
// added.
void Glow(Parts& parts) {
    for (CreaturePart& part : parts) {
        // The comparison is exact and relies on parts holding kBlack unchanged: eyes and the bat's
        // legs are left out, while a slightly different black would glow.
        if (part.color != kBlack)
            part.glowing = true;
    }
}

}  // namespace

std::vector<CreaturePart> CreatureLookParts(CreatureType look) {
    Parts parts;
    switch (look) {
        case CreatureType::Beetle:
            Beetle(parts, {kBeetleGreen, kBlack});
            break;
        case CreatureType::Elephant:
            Elephant(parts, {kElephantGrey, {0.72f, 0.6f, 0.66f, 1}});
            break;
        case CreatureType::Bat:
            Bat(parts, {kBatPurple, kPink});
            break;
        case CreatureType::Scorpion:
            Scorpion(parts, {kScorpionOrange, {0.8f, 0.35f, 0.1f, 1}});
            break;
        case CreatureType::Hedgehog:
            Hedgehog(parts, {kHedgehogBrown, kSpikeBrown});
            break;
        case CreatureType::Snail:
            Snail(parts, {kSnailYellow, kSnailBody});
            break;
        case CreatureType::Snake:
            Snake(parts, {kSnakeGreen, kSnakeGreen});
            break;
        case CreatureType::Chicken:
            Chicken(parts, {kWhite, kWhite});
            break;
        case CreatureType::Beetlephant:
            // Elephant body in beetle green, wearing the beetle's shell on its back.
            Elephant(parts, {kBeetleGreen, {0.15f, 0.5f, 0.22f, 1}});
            // The elephant's torso tops out at about 0.72 + 0.75 / 2 = 1.095, so a shell centred
            // at 1.12 has its lower half sunk into the back.
            Add(parts, "Shell", PrimitiveType::Sphere, {0, 1.12f, -0.1f}, {0.8f, 0.4f, 0.95f},
                {0.12f, 0.45f, 0.2f, 1});
            Add(parts, "Seam", PrimitiveType::Box, {0, 1.31f, -0.1f}, {0.03f, 0.04f, 0.85f}, kBlack);
            break;
        case CreatureType::Batspion:
            Scorpion(parts, {kBatPurple, kPink});
            Wings(parts, {0, 0.45f, 0}, 0.3f, kPink);
            break;
        case CreatureType::Hedsnail:
            Snail(parts, {kSnailYellow, kSnailBody});
            // The centre is the one Snail gives its shell, and the radii of 0.33 compare with 0.31
            // for half the largest coil, so the spikes sit just outside it.
            Spikes(parts, {0, 0.5f, -0.1f}, {0.2f, 0.33f, 0.33f}, kSpikeBrown);
            break;
        case CreatureType::Snaken:
            Snake(parts, {kWhite, kWhite});
            // The snake's head is centred at y 0.2 with a height of 0.24, so its top is at 0.32
            // and the comb sits just above it.
            Comb(parts, {0, 0.36f, 0.55f});
            break;
        case CreatureType::SpecialBat:
            Bat(parts, Gold());
            Glow(parts);
            break;
        case CreatureType::SpecialElephant:
            Elephant(parts, Gold());
            Glow(parts);
            break;
        case CreatureType::SpecialHedgehog:
            Hedgehog(parts, Gold());
            Glow(parts);
            break;
        case CreatureType::SpecialMerge:
            // The three golden ones in one: elephant body, bat wings, hedgehog spikes.
            Elephant(parts, Gold());
            Wings(parts, {0, 0.9f, -0.1f}, 0.45f, {1.0f, 0.9f, 0.5f, 1});
            Spikes(parts, {0, 0.8f, -0.2f}, {0.35f, 0.4f, 0.45f}, {0.85f, 0.6f, 0.1f, 1});
            Glow(parts);
            break;
        // None and a species without its own case come out as a beetle, so the caller gets a model
        // and never an empty list.
        default:
            Beetle(parts, {kBeetleGreen, kBlack});
            break;
    }
    return parts;
}

CreaturePart CreatureCollar(CreatureType look) {
    // These starting values serve the looks without a case below, such as the hedgehog, the snail,
    // their hybrid and the golden hedgehog.
    float height = 0.45f;
    float width = 0.4f;
    switch (look) {
        case CreatureType::Elephant:
        case CreatureType::Beetlephant:
        case CreatureType::SpecialElephant:
        case CreatureType::SpecialMerge:
            height = 0.9f;
            width = 0.55f;
            break;
        case CreatureType::Bat:
        case CreatureType::SpecialBat:
        case CreatureType::Chicken:
            height = 0.68f;
            width = 0.3f;
            break;
        case CreatureType::Beetle:
        case CreatureType::Scorpion:
        case CreatureType::Batspion:
            height = 0.27f;
            width = 0.34f;
            break;
        case CreatureType::Snake:
        case CreatureType::Snaken:
            height = 0.2f;
            width = 0.3f;
            break;
        default:
            break;
    }
    // The ring is 6 percent wider than the width picked above, so the default 0.4 gives 0.424. z
    // stays at 0.3 for every look.
    return {"Collar",
            platform::PrimitiveType::Cylinder,
            {0, height, 0.3f},
            {width * 1.06f, 0.06f, width * 1.06f},
            {0, 0, 0},
            kCombRed,
            false};
}
