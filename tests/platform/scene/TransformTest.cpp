/*
 * Checks how Transform combines placements down the hierarchy, changes parents and sibling order,
 * and converts rotations. The fixture supplies two top-level transforms, parent and child, and
 * each test links them as it needs. Results are compared with a small tolerance because they pass
 * through floating-point rotations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/epsilon.hpp>
#include <vector>

#include "platform/engine/Engine.h"

using namespace platform;

namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

class TransformTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.GetScene();
    // These need scene, and scene needs engine, so the declaration order matters.
    Transform& parent = scene.CreateObject("Parent").GetTransform();
    Transform& child = scene.CreateObject("Child").GetTransform();
};

}  // namespace

TEST_F(TransformTest, ChildFollowsParentPlacement) {
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale(glm::vec3(2));
    child.SetParent(&parent, false);
    child.SetLocalPosition({0, 0, 1});
    // Scale, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), the 90 degree turn
    // about Y makes it (2, 0, 0), and adding 10 gives x = 12.
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementOnlyWhenAsked) {
    parent.SetPosition({5, 0, 0});
    child.SetPosition({1, 1, 1});
    child.SetParent(&parent);
    ExpectNear(child.Position(), {1, 1, 1});
    // By default the world position is kept, so the local one becomes 1 - 5 = -4. Detaching with
    // false keeps that local value, which then counts as the world position.
    ExpectNear(child.LocalPosition(), {-4, 1, 1});
    child.SetParent(nullptr, false);
    ExpectNear(child.Position(), {-4, 1, 1});
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    Transform& second = scene.CreateObject("Second", &parent).GetTransform();
    child.SetParent(&parent);
    EXPECT_EQ(child.GetSiblingIndex(), 1);
    child.SetAsFirstSibling();
    EXPECT_EQ(&parent.GetChild(0), &child);
    EXPECT_EQ(second.GetSiblingIndex(), 1);
    EXPECT_EQ(parent.Find("Second"), &second);
}

TEST_F(TransformTest, EulerAnglesRoundTripInDegrees) {
    // Different triples can describe the same rotation, so the read-back has to choose the same
    // one. Angles such as 200 and 300 must return as they are, not as -160 and -60.
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 200, 0}, {0, 90, 0}, {300, 10, 20}};
    for (glm::vec3 angles : cases) {
        child.SetEulerAngles(angles);
        ExpectNear(child.EulerAngles(), angles);
    }
}

TEST_F(TransformTest, LookAtTurnsForwardTowardsTheTarget) {
    child.SetPosition({1, 0, 1});
    child.LookAt({1, 0, -5});
    ExpectNear(child.Forward(), {0, 0, -1});
    ExpectNear(child.Up(), {0, 1, 0});
    ExpectNear(LookRotation({1, 0, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
}

TEST_F(TransformTest, CannotBecomeItsOwnAncestor) {
    child.SetParent(&parent);
    // This would close a loop, so the call is refused and the existing link stays as it was.
    parent.SetParent(&child);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &parent);
}

TEST_F(TransformTest, DetachedChildrenJoinTheTopLevelInOrder) {
    parent.SetPosition({5, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    std::vector<Transform*> children;
    for (float x : {1.0f, 2.0f, 3.0f}) {
        children.push_back(&scene.CreateObject("Part", &parent).GetTransform());
        children.back()->SetLocalPosition({0, 0, x});
    }
    Transform& kept = scene.CreateObject("Kept", children[0]).GetTransform();
    parent.DetachChildren();
    EXPECT_EQ(parent.ChildCount(), 0);
    const std::vector<Transform*>& roots = scene.Roots();
    // The fixture's parent and child plus the three detached parts; Kept moves along under its own
    // parent and is no root.
    ASSERT_EQ(roots.size(), 5u);
    EXPECT_TRUE(std::equal(children.begin(), children.end(), roots.end() - 3));
    ExpectNear(children[2]->Position(), {8, 0, 0});
    EXPECT_EQ(children[2]->Parent(), nullptr);
    EXPECT_EQ(kept.Parent(), children[0]);

    for (Transform* part : children)
        part->SetParent(&parent, false);
    // The first detach kept world positions, so the part's local position had become (8, 0, 0) and
    // has to be set back to 3 along Z.
    children[2]->SetLocalPosition({0, 0, 3});
    ExpectNear(children[2]->Position(), {8, 0, 0});
    parent.DetachChildren(false);
    // Detaching with false turns the local position into the world position, so the parent's
    // offset and turn are lost.
    ExpectNear(children[2]->Position(), {0, 0, 3});
}
