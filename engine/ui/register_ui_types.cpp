#include "engine/ui/register_ui_types.h"

#include "engine/content/type_registry.h"
#include "engine/core/log.h"
#include "engine/render/sprite_atlas_asset.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/page_snap.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/ui_sprite.h"

namespace engine {
namespace {

// How content names an image's sprite: {"atlas": "ui/icons.json", "name": "coin"}.
struct UiSpriteSource {
    SpriteAtlasAsset* atlas = nullptr;
    std::string name;
};

UiSpriteSource GetSprite(const Image& image) {
    if (image.sprite.texture == 0) {
        return {};
    }
    return UiSpriteSource{SpriteAtlasAsset::SourceOf(image.sprite.texture), image.sprite.name};
}

void SetSprite(Image& image, UiSpriteSource source) {
    image.sprite = SpriteRef{};
    if (source.atlas == nullptr) {
        return;
    }
    if (!FindSpriteRef(source.atlas, source.name, image.sprite)) {
        EngineLogError("Image: sprite '" + source.name + "' is not in the atlas '" +
                       source.atlas->path() + "'; drawn as a plain colour");
    }
}

template <class T>
TypeBuilder<T>& GraphicFields(TypeBuilder<T>& b) {
    return b.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

template <class T>
TypeBuilder<T>& SelectableFields(TypeBuilder<T>& b) {
    return b.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("pressScale", &Selectable::pressScale, {0.01, 1});
}

void RegisterEnums(TypeRegistry& r) {
    r.Enum<CanvasScaleMode>(
        {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}, {"FitReference", 2}});
    r.Enum<ImageType>({{"Simple", 0}, {"Filled", 1}});
    r.Enum<FillMethod>({{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
    r.Enum<FillOrigin>({{"Left", 0}, {"Right", 1}, {"Bottom", 2}, {"Top", 3}});
    r.Enum<FontStyle>({{"Normal", 0}, {"Bold", 1}});
    r.Enum<TextAnchor>({{"UpperLeft", 0},
                        {"UpperCenter", 1},
                        {"UpperRight", 2},
                        {"MiddleLeft", 3},
                        {"MiddleCenter", 4},
                        {"MiddleRight", 5},
                        {"LowerLeft", 6},
                        {"LowerCenter", 7},
                        {"LowerRight", 8}});
    r.Enum<HorizontalWrapMode>({{"Wrap", 0}, {"Overflow", 1}});
    r.Enum<VerticalWrapMode>({{"Truncate", 0}, {"Overflow", 1}});
}

}  // namespace

void RegisterUiTypes(TypeRegistry& r) {
    RegisterEnums(r);
    r.Struct<UiSpriteSource>("UiSpriteSource")
        .Field("atlas", &UiSpriteSource::atlas)
        .Field("name", &UiSpriteSource::name);
    r.Struct<UiRect>("UiRect").Field("min", &UiRect::min).Field("size", &UiRect::size);

    r.Component<Canvas>("Canvas")
        .Field("sortOrder", &Canvas::sortOrder)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scaleFactor", &Canvas::scaleFactor);
    r.Component<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    r.Component<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    r.Component<RectMask>("RectMask");

    auto image = r.Component<Image>("Image");
    GraphicFields(image)
        .Property("sprite", &GetSprite, &SetSprite)
        .Field("type", &Image::type)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("cornerRadius", &Image::cornerRadius)
        .Field("dropShadow", &Image::dropShadow);
    auto raw = r.Component<RawImage>("RawImage");
    GraphicFields(raw).Field("uvRect", &RawImage::uvRect);
    auto text = r.Component<Text>("Text");
    GraphicFields(text)
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontStyle", &Text::fontStyle)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("shadow", &Text::shadow);

    auto button = r.Component<Button>("Button");
    SelectableFields(button);
    auto toggle = r.Component<Toggle>("Toggle");
    SelectableFields(toggle).Field("isOn", &Toggle::isOn).Field("graphic", &Toggle::graphic);
    auto slider = r.Component<Slider>("Slider");
    SelectableFields(slider)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("step", &Slider::step)
        .Field("value", &Slider::value)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect);

    r.Component<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical);
    r.Component<PageSnap>("PageSnap")
        .Field("pageCount", &PageSnap::pageCount)
        .Field("pageWidth", &PageSnap::pageWidth)
        .Field("pageOrigin", &PageSnap::pageOrigin)
        .Field("snapDuration", &PageSnap::snapDuration)
        .Field("swipeThreshold", &PageSnap::swipeThreshold);

    r.Component<TouchControls>("TouchControls")
        .Field("icons", &TouchControls::icons)
        .Field("stickName", &TouchControls::stickName)
        .Field("sortOrder", &TouchControls::sortOrder)
        .Field("stickRadiusDp", &TouchControls::stickRadiusDp)
        .Field("handleSizeDp", &TouchControls::handleSizeDp)
        .Field("attackButtonDp", &TouchControls::attackButtonDp)
        .Field("marginDp", &TouchControls::marginDp)
        .Field("lookHintAlpha", &TouchControls::lookHintAlpha)
        .Field("lookPadInput", &TouchControls::lookPadInput);
}

}  // namespace engine
