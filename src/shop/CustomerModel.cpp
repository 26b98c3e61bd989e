/*
 * Builds a customer's figure once, in Awake, from primitive shapes parented to a single root
 * object. Pick draws the colours and Part creates each shape in the root's local space, so moving
 * the root moves the whole figure. The root is then handed to the animator, if the customer has
 * one.
 */
#include "shop/CustomerModel.h"

#include <array>
#include <random>

#include "foundation/Extensions.h"
#include "platform/animation/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

namespace {

// The count in each palette's type has to match its entries: a larger one would leave blank
// colours at the end that Pick could draw.
constexpr std::array<glm::vec4, 8> kShirts{{{0.93f, 0.35f, 0.35f, 1},
                                            {0.30f, 0.60f, 0.95f, 1},
                                            {0.98f, 0.75f, 0.25f, 1},
                                            {0.45f, 0.80f, 0.45f, 1},
                                            {0.70f, 0.45f, 0.90f, 1},
                                            {0.98f, 0.55f, 0.75f, 1},
                                            {0.25f, 0.75f, 0.75f, 1},
                                            {0.95f, 0.60f, 0.30f, 1}}};
constexpr std::array<glm::vec4, 5> kHair{{{0.15f, 0.10f, 0.08f, 1},
                                          {0.45f, 0.28f, 0.15f, 1},
                                          {0.90f, 0.75f, 0.40f, 1},
                                          {0.65f, 0.25f, 0.12f, 1},
                                          {0.85f, 0.85f, 0.85f, 1}}};
constexpr std::array<glm::vec4, 4> kSkin{
    {{0.98f, 0.84f, 0.70f, 1}, {0.85f, 0.65f, 0.48f, 1}, {0.62f, 0.44f, 0.30f, 1}, {0.42f, 0.28f, 0.20f, 1}}};

// Both bounds of the distribution are inclusive, hence size - 1: five hair colours give indices 0
// to 4. The palette must not be empty, as the subtraction would wrap around.
template <typename Palette>
glm::vec4 Pick(const Palette& palette) {
    std::uniform_int_distribution<size_t> index(0, palette.size() - 1);
    return palette[index(IdleFramework::Extensions::rng())];
}

// Position and scale are relative to the parent, so they have to be set on an object already
// created under it.
platform::SceneObject& Part(platform::Scene& scene, platform::Transform& parent, const char* name,
                            platform::PrimitiveType shape, glm::vec3 position, glm::vec3 scale,
                            glm::vec4 color) {
    platform::SceneObject& piece = scene.CreateObject(name, &parent);
    piece.GetTransform().SetLocalPosition(position);
    piece.GetTransform().SetLocalScale(scale);
    piece.AddComponent<platform::MeshRenderer>(shape, color);
    return piece;
}

}  // namespace

void CustomerModel::Awake() {
    using platform::PrimitiveType;
    platform::Scene& scene = GetScene();
    platform::SceneObject& root = scene.CreateObject(kBodyName, &GetTransform());
    // Puts the body ahead of the children the customer already has, so a search in sibling order
    // meets it first.
    root.GetTransform().SetAsFirstSibling();
    body = root;
    platform::Transform& at = root.GetTransform();
    const glm::vec4 shirt = Pick(kShirts);
    const glm::vec4 hair = Pick(kHair);
    Part(scene, at, "Shirt", PrimitiveType::Capsule, {0, 0.8f, 0}, {0.7f, 0.8f, 0.55f}, shirt);
    Part(scene, at, "Head", PrimitiveType::Sphere, {0, 1.75f, 0}, glm::vec3(0.5f), Pick(kSkin));
    Part(scene, at, "Hair", PrimitiveType::Sphere, {0, 1.86f, -0.04f}, {0.54f, 0.34f, 0.54f}, hair);
    Part(scene, at, "Nose", PrimitiveType::Sphere, {0, 1.72f, 0.25f}, glm::vec3(0.09f), Pick(kSkin));
    // The strict comparison means a chance of 0 gives no hats; 0.4 gives one to about two
    // customers in five.
    hasHat = std::uniform_real_distribution<float>(0.0f, 1.0f)(IdleFramework::Extensions::rng()) < hatChance;
    if (hasHat) {
        // The hat takes the shirt colour darkened to 60 percent, with alpha kept at 1: a shirt of
        // (0.93, 0.35, 0.35) gives a band of about (0.56, 0.21, 0.21).
        const glm::vec4 band = glm::vec4(glm::vec3(shirt) * 0.6f, 1);
        Part(scene, at, "Brim", PrimitiveType::Cylinder, {0, 2.02f, 0}, {0.62f, 0.03f, 0.62f}, band);
        Part(scene, at, "Crown", PrimitiveType::Cylinder, {0, 2.14f, 0}, {0.38f, 0.2f, 0.38f}, band);
    }
    // Only the first renderer found under the root gets the radius, so one part carries this
    // shadow setting for the figure.
    if (auto* renderer = root.GetComponentInChildren<platform::MeshRenderer>())
        renderer->SetBlobShadowRadius(0.45f);
    if (auto* animator = GetSceneObject().GetComponentInChildren<platform::Animator>(true))
        animator->SetBody(&at);
}
