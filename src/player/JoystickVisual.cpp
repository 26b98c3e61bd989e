/*
 * Draws the joystick's ring and disc textures in code and builds its object tree. Dress gives the
 * generated textures to images that have none, while Build creates the objects and wires them into
 * a TouchJoystick without calling Dress itself. The two textures are shared by whatever gets
 * dressed.
 */
#include "player/JoystickVisual.h"

#include <cmath>
#include <memory>

#include "platform/render/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "player/TouchJoystick.h"

using namespace platform;

namespace {

constexpr int kTextureSize = 256;

// White coverage between two radii (as fractions of half the size), soft over one pixel at each edge.
std::shared_ptr<Texture> MakeAnnulus(float inner, float outer) {
    auto texture = std::make_shared<Texture>(kTextureSize, kTextureSize, 4);
    std::vector<uint8_t>& pixels = texture->EditPixels();
    const float half = kTextureSize * 0.5f;
    for (int y = 0; y < kTextureSize; ++y) {
        for (int x = 0; x < kTextureSize; ++x) {
            // The added half measures from the pixel's centre, which keeps the picture symmetric
            // about the middle.
            const float distance = std::hypot(x + 0.5f - half, y + 0.5f - half);
            // With outer 1 the edge lies at 128 pixels: coverage is 1 at distance 127.5, 0.5 at
            // 128 and 0 at 128.5.
            const float outside = std::clamp(outer * half - distance + 0.5f, 0.0f, 1.0f);
            // An inner radius of 0 gives full coverage everywhere, since the nearest pixel centre
            // is 0.7 away, so the same code draws a solid disc.
            const float inside = std::clamp(distance - inner * half + 0.5f, 0.0f, 1.0f);
            // Rows are stored one after another with four bytes per pixel; x = 1, y = 2 starts at
            // byte 2052.
            uint8_t* pixel = &pixels[(static_cast<size_t>(y) * kTextureSize + x) * 4];
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = static_cast<uint8_t>(std::lround(255.0f * outside * inside));
        }
    }
    return texture;
}

const std::shared_ptr<Texture>& RingTexture() {
    // Drawn once on first use, then kept for the rest of the run.
    static const std::shared_ptr<Texture> ring = MakeAnnulus(0.82f, 1.0f);
    return ring;
}

const std::shared_ptr<Texture>& DiscTexture() {
    static const std::shared_ptr<Texture> disc = MakeAnnulus(0.0f, 1.0f);
    return disc;
}

void DressImage(RectTransform* rect, const std::shared_ptr<Texture>& texture) {
    if (!rect)
        return;
    Image* image = rect->GetSceneObject().GetComponent<Image>();
    if (!image)
        return;
    // A picture chosen in the scene wins over the drawn one.
    if (!image->GetTexture())
        image->SetTexture(texture);
    // The joystick sits under the finger; it must never count as interface the finger is over.
    image->SetRaycastTarget(false);
}

}  // namespace

namespace JoystickVisual {

void Dress(RectTransform* ring, RectTransform* thumbstick) {
    DressImage(ring, RingTexture());
    DressImage(thumbstick, DiscTexture());
}

TouchJoystick& Build(Canvas& canvas) {
    Scene& scene = canvas.GetScene();
    Scene::BuildScope build(scene);
    Transform& parent = canvas.GetTransform();
    SceneObject& holder = scene.CreateObject("Joystick Input", &parent);
    RectTransform& area = holder.AddComponent<RectTransform>();
    area.Stretch();

    RectTransform& root = ui::CreateRect(holder.GetTransform(), "Joystick");
    root.GetSceneObject().AddComponent<CanvasGroup>();
    Image& ring = ui::CreateImage(root.GetTransform(), "Ring", kRingColor);
    Image& knob =
        ui::CreateImage(root.GetTransform(), "Thumbstick", kKnobColor, {0.5f, 0.5f}, {0, 0}, {180, 180});
    // Only the visible part starts switched off; the holder, which carries the TouchJoystick, is
    // left active.
    root.GetSceneObject().SetActive(false);

    TouchJoystick& joystick = holder.AddComponent<TouchJoystick>();
    joystick.joystick = &root;
    joystick.ring = ring.GetComponent<RectTransform>();
    joystick.thumbstick = knob.GetComponent<RectTransform>();
    return joystick;
}

}  // namespace JoystickVisual
