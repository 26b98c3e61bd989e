#include <gtest/gtest.h>

#include <string>

#include "land/TilePropLayout.h"

namespace {

bool SameLayout(const std::vector<TileProp>& a, const std::vector<TileProp>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].position != b[i].position || a[i].size != b[i].size ||
            a[i].turn != b[i].turn || a[i].variant != b[i].variant)
            return false;
    }
    return true;
}

// A tile with a pay spot's clearing at its west edge, a nest's and a clearing in the middle, its north and
// east edges on the rim.
TilePropSite Site() {
    TilePropSite site;
    site.halfSize = 6;
    site.clearings = {{{-6.9f, 0}, 3, false}, {{2, 2}, 1.8f, true}, {{0, -1}, 1.5f, false}};
    site.rim = {true, true, false, false};
    return site;
}

}  // namespace

TEST(TilePropLayout, TheSameSeedGivesTheSameTileAndAnotherSeedAnotherOne) {
    const TilePropSite site = Site();
    EXPECT_TRUE(SameLayout(LayOutTileProps(7, site), LayOutTileProps(7, site)));
    EXPECT_FALSE(SameLayout(LayOutTileProps(7, site), LayOutTileProps(8, site)));
    // The parts too, so a tile bought after a reload grows what was shown muted before it.
    const auto bright = BuildTilePropParts(LayOutTileProps(7, site), false, {-6.9f, 0});
    const auto muted = BuildTilePropParts(LayOutTileProps(7, site), true, {-6.9f, 0});
    ASSERT_EQ(bright.size(), muted.size());
    for (size_t i = 0; i < bright.size(); ++i) {
        EXPECT_EQ(bright[i].placement, muted[i].placement);
        EXPECT_EQ(muted[i].color, MutedColor(bright[i].color));
        EXPECT_NE(muted[i].color, bright[i].color);
    }
}

// Over many seeds: every prop stays on the tile inside its fence, clear of each clearing and of the other
// props; a burrow sits in the nest's clearing; fences stand only on the sand beyond a rim edge.
TEST(TilePropLayout, PropsKeepClearOfClearingsOfEachOtherAndOfTheTilesEdge) {
    const TilePropSite site = Site();
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<TileProp> props = LayOutTileProps(seed, site);
        int burrows = 0;
        for (size_t i = 0; i < props.size(); ++i) {
            const TileProp& prop = props[i];
            if (prop.kind == PropKind::Fence) {
                const bool north = prop.position.y > site.halfSize;
                const bool east = prop.position.x > site.halfSize;
                EXPECT_TRUE(north != east) << prop.position.x << ", " << prop.position.y;
                EXPECT_LE(glm::abs(glm::dot(prop.position, prop.along)) + prop.length * 0.5f, site.halfSize);
                continue;
            }
            if (prop.kind == PropKind::Burrow) {
                EXPECT_EQ(prop.position, glm::vec2(2, 2));
                ++burrows;
                continue;
            }
            EXPECT_LE(glm::abs(prop.position.x) + prop.radius, site.halfSize - 0.2f);
            EXPECT_LE(glm::abs(prop.position.y) + prop.radius, site.halfSize - 0.2f);
            for (const PropSpot& spot : site.clearings)
                EXPECT_GE(glm::distance(prop.position, spot.centre), spot.radius + prop.radius);
            for (size_t j = 0; j < props.size(); ++j) {
                if (j != i && props[j].kind != PropKind::Fence) {
                    EXPECT_GE(glm::distance(prop.position, props[j].position), prop.radius + props[j].radius);
                }
            }
        }
        EXPECT_EQ(burrows, 1);
    }
}
