/*
 * Ties the UI components to scene files. The Fields functions match a key in the file to a getter
 * and setter pair, or to the member itself, and RegisterUiElementComponents enters the component
 * types in the global registry under their file names. The two enum tables at the top supply the
 * words for the enum settings. The strings are part of the file format, so renaming one stops
 * existing scene files from matching it.
 */
#include "platform/ui/UiElementComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/EnumNames.h"
#include "platform/assets/EventField.h"
#include "platform/assets/FieldList.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiEventSystem.h"

// The pairs are written by hand: a render mode added to the enum has no name here until a pair is
// added. The specialization stands above Canvas::Fields because it must be declared before a use
// that would instantiate the general template.
template <>
struct platform::EnumNames<platform::CanvasRenderMode> {
    static constexpr bool flags = false;
    static constexpr EnumMember<CanvasRenderMode> members[] = {
        {"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
        {"WorldSpace", CanvasRenderMode::WorldSpace}};
};

template <>
struct platform::EnumNames<platform::TextAlignment> {
    static constexpr bool flags = false;
    static constexpr EnumMember<TextAlignment> members[] = {
        {"TopLeft", TextAlignment::TopLeft},        {"Top", TextAlignment::Top},
        {"TopRight", TextAlignment::TopRight},      {"Left", TextAlignment::Left},
        {"Center", TextAlignment::Center},          {"Right", TextAlignment::Right},
        {"BottomLeft", TextAlignment::BottomLeft},  {"Bottom", TextAlignment::Bottom},
        {"BottomRight", TextAlignment::BottomRight}};
};

namespace platform {

// Two of these settings also steer hit testing in UiEventSystem: a canvas is tested when its root
// canvas has the render mode ScreenSpaceOverlay, and hits on a higher sortingOrder come first.
void Canvas::Fields(FieldList<Canvas>& f) {
    f.Property("renderMode", &Canvas::RenderMode, &Canvas::SetRenderMode);
    f.Property("sortingOrder", &Canvas::SortingOrder, &Canvas::SetSortingOrder);
    f.Property("referenceResolution", &Canvas::ReferenceResolution, &Canvas::SetReferenceResolution);
    f.Property("matchWidthOrHeight", &Canvas::MatchWidthOrHeight, &Canvas::SetMatchWidthOrHeight);
    f.Property("constantScaleFactor", &Canvas::ConstantScaleFactor, &Canvas::SetConstantScaleFactor);
    f.Property("billboard", &Canvas::Billboard, &Canvas::SetBillboard);
}

// Just the inputs of the layout are listed. The placement that hit testing asks for is worked out
// from the rectangles and is not a setting.
void RectTransform::Fields(FieldList<RectTransform>& f) {
    f.Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin);
    f.Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax);
    f.Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot);
    f.Property("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition);
    f.Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta);
}

void Graphic::Fields(FieldList<Graphic>& f) {
    f.Property("color", &Graphic::Color, &Graphic::SetColor);
    f.Property("raycastTarget", &Graphic::RaycastTarget, &Graphic::SetRaycastTarget);
}

// Textures come from code; a file gives an image its colour and fill.
void Image::Fields(FieldList<Image>& f) {
    // Brings in color and raycastTarget from Graphic::Fields, so a setting added there reaches
    // images and text labels alike.
    f.Inherit<Graphic>();
    f.Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount);
}

void TextLabel::Fields(FieldList<TextLabel>& f) {
    f.Inherit<Graphic>();
    // Going through SetText rather than the member lets a change of the text's size reach the
    // layout around the label. The font has no key in this list; code gives it with SetFont.
    f.Property("text", &TextLabel::Text, &TextLabel::SetText);
    f.Property("fontSize", &TextLabel::FontSize, &TextLabel::SetFontSize);
    f.Property("alignment", &TextLabel::Alignment, &TextLabel::SetAlignment);
    f.Property("wordWrapping", &TextLabel::WordWrapping, &TextLabel::SetWordWrapping);
    f.Property("billboard", &TextLabel::Billboard, &TextLabel::SetBillboard);
    f.Property("outlineColor", &TextLabel::OutlineColor, &TextLabel::SetOutlineColor);
    f.Property("outlineWidth", &TextLabel::OutlineWidth, &TextLabel::SetOutlineWidth);
}

// Settings apply in the file's order and the value is kept inside the range set so far, so a file
// gives the range first. The fill rectangle shows the value from the next change of it on.
void Slider::Fields(FieldList<Slider>& f) {
    // Bound to the reference itself, so SetFillRect is not part of loading it.
    f.Add("fillRect", &Slider::fill_);
    // Either end goes through SetRange together with the other end as it stands then: with the
    // defaults, minValue -5 calls SetRange(-5, 1), and a following maxValue 10 calls SetRange(-5,
    // 10).
    f.Property("minValue", &Slider::MinValue, &Slider::SetMinValue);
    f.Property("maxValue", &Slider::MaxValue, &Slider::SetMaxValue);
    f.Property("wholeNumbers", &Slider::WholeNumbers, &Slider::SetWholeNumbers);
    // With the default range of 0 to 1, a value of 5 read before maxValue 10 is held at 1; read
    // after it, 5 stays.
    f.Property("value", &Slider::Value, &Slider::SetValue);
    f.Property("interactable", &Slider::Interactable, &Slider::SetInteractable);
}

void UiEventSystem::Fields(FieldList<UiEventSystem>& f) {
    // An event has no getter or setter, so the member is given directly. The press and drag state
    // is left out, being valid just while a pointer is held.
    f.Add("onButtonClick", &UiEventSystem::onButtonClick);
}

void Button::Fields(FieldList<Button>& f) {
    f.Property("interactable", &Button::Interactable, &Button::SetInteractable);
    f.Add("disabledTint", &Button::disabledTint);
    // Lists a function instead of a value. UiEventSystem::Process raises onButtonClick on its own
    // after calling Click, so a call by this name does not pass through that step.
    f.Method("Click", &Button::Click);
}

void CanvasGroup::Fields(FieldList<CanvasGroup>& f) {
    f.Property("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha);
    f.Property("interactable", &CanvasGroup::Interactable, &CanvasGroup::SetInteractable);
    // Turning this off takes the group's whole subtree out of hit testing, while turning
    // interactable off leaves it hit but keeps its sliders from being dragged.
    f.Property("blocksRaycasts", &CanvasGroup::BlocksRaycasts, &CanvasGroup::SetBlocksRaycasts);
}

void RegisterUiElementComponents() {
    // Must run before a scene file that names these types is read. Graphic has no entry because
    // its settings reach files through Image and TextLabel.
    ComponentRegistry& components = ComponentRegistry::Global();
    components.Register<Canvas>("Canvas");
    components.Register<RectTransform>("RectTransform");
    components.Register<Image>("Image");
    components.Register<TextLabel>("TextLabel");
    components.Register<Slider>("Slider");
    components.Register<Button>("Button");
    components.Register<CanvasGroup>("CanvasGroup");
    components.Register<UiEventSystem>("UiEventSystem");
}

}  // namespace platform
