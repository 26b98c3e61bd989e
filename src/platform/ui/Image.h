#pragma once

#include <memory>

#include "platform/assets/AssetsFwd.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace platform {

// A coloured rectangle, optionally showing a texture (an icon), filled from the left up to FillAmount.
class Image : public Graphic {
public:
    static void Fields(FieldList<Image>& f);

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = glm::clamp(amount, 0.0f, 1.0f); }

    void BuildQuads(std::vector<UiQuad>& out, float groupAlpha) const override;

private:
    std::shared_ptr<Texture> texture_;
    float fillAmount_ = 1.0f;
};

}  // namespace platform
