/*
 * Describes the UI components to the type registry, so that content can name them and set their
 * fields. RegisterUiTypes is the entry point: it registers the enums and the two helper structs,
 * then the components that use them. Shared base fields come from two templates, one for Graphic
 * and one for Selectable. Many numeric fields are registered with a range. An image's sprite goes
 * through a getter and setter pair instead of a plain field, because content names it by atlas and
 * sprite name while Image holds a texture region.
 */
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
    // Null means no sprite; SetSprite then leaves the image as a plain colour.
    SpriteAtlasAsset* atlas = nullptr;
    std::string name;
};

// The image holds just a texture id, so the atlas is looked up from that id. Texture 0 has no
// atlas behind it and gives an empty source. The uv region and size are not part of the result,
// since SetSprite gets them again from the atlas.
UiSpriteSource GetSprite(const Image& image) {
    if (image.sprite.texture == 0) {
        return {};
    }
    return UiSpriteSource{SpriteAtlasAsset::SourceOf(image.sprite.texture), image.sprite.name};
}

void SetSprite(Image& image, UiSpriteSource source) {
    // Cleared before any check, so assigning a source without an atlas removes the sprite the
    // image had.
    image.sprite = SpriteRef{};
    if (source.atlas == nullptr) {
        return;
    }
    // A name the atlas lacks is logged and loading goes on.
    if (!FindSpriteRef(source.atlas, source.name, image.sprite)) {
        EngineLogError("Image: sprite '" + source.name + "' is not in the atlas '" +
                       source.atlas->path() + "'; drawn as a plain colour");
    }
}

// Adds the fields that Image, RawImage and Text share through Graphic. It returns the same
// builder, so the caller can chain its own fields after these.
template <class T>
TypeBuilder<T>& GraphicFields(TypeBuilder<T>& b) {
    return b.Field("color", &Graphic::color, kColourRange)
        .Field("raycastTarget", &Graphic::raycastTarget);
}

// The same for Button, Toggle and Slider. The range of pressScale starts at 0.01 and so leaves out
// a scale of zero.
template <class T>
TypeBuilder<T>& SelectableFields(TypeBuilder<T>& b) {
    return b.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor, kColourRange)
        .Field("pressedColor", &Selectable::pressedColor, kColourRange)
        .Field("disabledColor", &Selectable::disabledColor, kColourRange)
        .Field("pressScale", &Selectable::pressScale, {0.01, 1});
}

// Pairs each enumerator's name with its number by hand. The numbers for ImageType, FillMethod and
// FillOrigin follow their declaration order in image.h, so inserting or reordering enumerators
// there means changing these tables too.
void RegisterEnums(TypeRegistry& r) {
    r.Enum<CanvasScaleMode>(
        {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}, {"FitReference", 2}});
    r.Enum<ImageType>({{"Simple", 0}, {"Filled", 1}});
    r.Enum<FillMethod>({{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
    r.Enum<FillOrigin>({{"Left", 0}, {"Right", 1}, {"Bottom", 2}, {"Top", 3}});
    r.Enum<FontStyle>({{"Normal", 0}, {"Bold", 1}});
    // The number is row * 3 + column, with rows from upper to lower and columns from left to
    // right: MiddleRight is 1 * 3 + 2 = 5.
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
    // The value type of Image's "sprite" property below.
    r.Struct<UiSpriteSource>("UiSpriteSource")
        .Field("atlas", &UiSpriteSource::atlas)
        .Field("name", &UiSpriteSource::name);
    // A rect is given as min and size, not as two corners. For RawImage's uvRect, min (0.5, 0.5)
    // with size (0.5, 0.5) shows the lower right quarter of the texture, as v grows down.
    r.Struct<UiRect>("UiRect")
        .Field("min", &UiRect::min, kUiRange)
        .Field("size", &UiRect::size, kUiRange);

    // The ranges of referenceResolution and scaleFactor both start above zero, while sortOrder
    // spans a signed 16-bit integer.
    r.Component<Canvas>("Canvas")
        .Field("sortOrder", &Canvas::sortOrder, {-32768, 32767})
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("referenceResolution", &Canvas::referenceResolution, {1, 16384})
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight, kUnitRange)
        .Field("scaleFactor", &Canvas::scaleFactor, {0.01, 100});
    // Only the layout inputs are registered. The rect, the pivot position and the stamps are
    // derived from them on demand.
    r.Component<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin, kUnitRange)
        .Field("anchorMax", &RectTransform::anchorMax, kUnitRange)
        .Field("pivot", &RectTransform::pivot, kUnitRange)
        .Field("anchoredPosition", &RectTransform::anchoredPosition, kUiRange)
        .Field("sizeDelta", &RectTransform::sizeDelta, kUiRange);
    r.Component<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha, kUnitRange)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    // Has no fields to set: its presence on an object is what makes the mask.
    r.Component<RectMask>("RectMask");

    // The builder is kept in a variable because GraphicFields takes it by non-const reference. The
    // range of cornerRadius begins at -1 so that content can still ask for the UI style's radius,
    // while 0 asks for square corners.
    auto image = r.Component<Image>("Image");
    GraphicFields(image)
        .Property("sprite", &GetSprite, &SetSprite)
        .Field("type", &Image::type)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount, kUnitRange)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("cornerRadius", &Image::cornerRadius, {-1, 1e4})
        .Field("dropShadow", &Image::dropShadow);
    // The texture id is not registered, as it belongs to the running renderer. Code has to set it;
    // until then the image draws white, tinted by its colour.
    auto raw = r.Component<RawImage>("RawImage");
    GraphicFields(raw).Field("uvRect", &RawImage::uvRect);
    auto text = r.Component<Text>("Text");
    GraphicFields(text)
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontStyle", &Text::fontStyle)
        .Field("fontSize", &Text::fontSize, {1, 2000})
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("lineSpacing", &Text::lineSpacing, {0.1, 10})
        .Field("shadow", &Text::shadow);

    // Button registers nothing beyond the shared Selectable fields.
    auto button = r.Component<Button>("Button");
    SelectableFields(button);
    auto toggle = r.Component<Toggle>("Toggle");
    SelectableFields(toggle).Field("isOn", &Toggle::isOn).Field("graphic", &Toggle::graphic);
    // The ranges here are fixed and equal for minValue, maxValue and value; they do not relate the
    // three to each other.
    auto slider = r.Component<Slider>("Slider");
    SelectableFields(slider)
        .Field("minValue", &Slider::minValue, {-1e6, 1e6})
        .Field("maxValue", &Slider::maxValue, {-1e6, 1e6})
        .Field("step", &Slider::step, {0, 1e6})
        .Field("value", &Slider::value, {-1e6, 1e6})
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect);

    // PageSnap reads both references: without content it moves nothing, and without a viewport it
    // measures its own object's rect.
    r.Component<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical);
    // Zero is a meaningful setting for three of these and must stay in range: pageCount 0 counts
    // the content's active children, pageWidth 0 takes the viewport's width, and snapDuration 0
    // jumps with no glide.
    r.Component<PageSnap>("PageSnap")
        .Field("pageCount", &PageSnap::pageCount, {0, 1000})
        .Field("pageWidth", &PageSnap::pageWidth, {0, 1e5})
        .Field("pageOrigin", &PageSnap::pageOrigin, kUiRange)
        .Field("snapDuration", &PageSnap::snapDuration, {0, 10})
        .Field("swipeThreshold", &PageSnap::swipeThreshold, kUnitRange);

    // The stick, handle and button sizes start at 1, so none can be set to nothing, whereas
    // marginDp may be 0.
    r.Component<TouchControls>("TouchControls")
        .Field("icons", &TouchControls::icons)
        .Field("stickName", &TouchControls::stickName)
        .Field("sortOrder", &TouchControls::sortOrder, {-32768, 32767})
        .Field("stickRadiusDp", &TouchControls::stickRadiusDp, {1, 1000})
        .Field("handleSizeDp", &TouchControls::handleSizeDp, {1, 1000})
        .Field("attackButtonDp", &TouchControls::attackButtonDp, {1, 1000})
        .Field("marginDp", &TouchControls::marginDp, {0, 1000})
        .Field("lookHintAlpha", &TouchControls::lookHintAlpha, kUnitRange)
        .Field("lookPadInput", &TouchControls::lookPadInput);
}

}  // namespace engine
