// The UI's entries in the component registry, so panel templates and scenes can name them.
// Listeners (a button's clicks, a field's edits) are wired by code, not by templates.
#include "engine/core/Camera.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {
// A reference field read through a getter and a setter that take plain pointers.
template <class Owner, class Target>
auto RefGet(Target* (Owner::*get)() const) {
    // The pointer to the accessor is captured by value and called on whichever object is being
    // read, so one getter serves every instance of the class. The plain pointer it returns is
    // wrapped in a Ref, which gives the registry a reference type on both sides: the value read
    // here has the same type that the setter from RefSet takes. Owner and Target are deduced from
    // the accessor, so neither is written out at the call.
    return [get](const Owner& o) { return Ref<Target>((o.*get)()); };
}
// The writing half of the pair. Use it with RefGet on the same property, as worldCamera,
// textComponent, placeholder, content and viewport do below. The accessor must return void and
// take exactly one non-const pointer, or deduction fails and the registration does not compile.
// Properties that already pass plain values, such as a colour or a bool, need neither helper and
// give their accessors directly.
template <class Owner, class Target>
auto RefSet(void (Owner::*set)(Target*)) {
    // The Ref is unwrapped at the moment of the call, so the component's setter receives whatever
    // r.get() yields then. What the component keeps afterwards is up to that setter; nothing is
    // held here apart from the pointer to the setter itself.
    return [set](Owner& o, Ref<Target> r) { (o.*set)(r.get()); };
}
}  // namespace

// The quoted names are what templates and scenes use, so renaming one breaks the data that
// mentions it. Some differ from the accessors: "richText" is supportRichText and "bestFitMinSize"
// is resizeTextMinSize. Values pass through the setters and their limits, so a bestFitMinSize of 0
// is stored as 1. InputField's text uses SetTextWithoutNotify rather than a notifying setter, and
// comes after the limit and the two text references. GraphicRaycaster and RectMask2D have no
// fields but are still registered, so that they can be named. RectTransform goes through
// TransformKind, not Type.
CARLOT_REGISTRATION {
    // The anchored position comes last: it is the truth the local position is resolved from.
    ComponentRegistry::TransformKind<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Field("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Field("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Field("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
        .Field("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);

    ComponentRegistry::Type<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode, &Canvas::SetRenderMode)
        .Field("worldCamera", RefGet(&Canvas::worldCamera), RefSet(&Canvas::SetWorldCamera))
        .Field("planeDistance", &Canvas::planeDistance, &Canvas::SetPlaneDistance)
        .Field("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting, &Canvas::SetOverrideSorting)
        .Field("referenceResolution", &Canvas::referenceResolution, &Canvas::SetReferenceResolution);
    ComponentRegistry::Type<GraphicRaycaster>("GraphicRaycaster");
    ComponentRegistry::Type<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
        .Field("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, &CanvasGroup::SetIgnoreParentGroups);

    ComponentRegistry::Type<Image>("Image")
        .Field("color", &Image::color, &Image::SetColor)
        .Field("raycastTarget", &Image::raycastTarget, &Image::SetRaycastTarget)
        .Field("sprite", &Image::sprite, &Image::SetSprite)
        .Field("type", &Image::type, &Image::SetType)
        .Field("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .Field("fillMethod", &Image::fillMethod, &Image::SetFillMethod)
        .Field("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin)
        .Field("fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise)
        .Field("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect);
    ComponentRegistry::Type<Text>("Text")
        .Field("color", &Text::color, &Text::SetColor)
        .Field("raycastTarget", &Text::raycastTarget, &Text::SetRaycastTarget)
        .Field("text", &Text::text, &Text::SetText)
        .Field("fontSize", &Text::fontSize, &Text::SetFontSize)
        .Field("alignment", &Text::alignment, &Text::SetAlignment)
        .Field("richText", &Text::supportRichText, &Text::SetSupportRichText)
        .Field("outline", &Text::outline, &Text::SetOutline)
        .Field("outlineColor", &Text::outlineColor, &Text::SetOutlineColor)
        .Field("bestFit", &Text::resizeTextForBestFit, &Text::SetResizeTextForBestFit)
        .Field("bestFitMinSize", &Text::resizeTextMinSize, &Text::SetResizeTextMinSize)
        .Field("font", &Text::font, &Text::SetFont);
    ComponentRegistry::Type<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic,
                                                &Mask::SetShowMaskGraphic);
    ComponentRegistry::Type<RectMask2D>("RectMask2D");

    ComponentRegistry::Type<Button>("Button").Field("interactable", &Button::interactable,
                                                    &Button::SetInteractable);
    ComponentRegistry::Type<InputField>("InputField")
        .Field("interactable", &InputField::interactable, &InputField::SetInteractable)
        .Field("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit)
        .Field("textComponent", RefGet(&InputField::textComponent), RefSet(&InputField::SetTextComponent))
        .Field("placeholder", RefGet(&InputField::placeholder), RefSet(&InputField::SetPlaceholder))
        .Field("text", &InputField::text, &InputField::SetTextWithoutNotify);
    ComponentRegistry::Type<ScrollRect>("ScrollRect")
        .Field("content", RefGet(&ScrollRect::content), RefSet(&ScrollRect::SetContent))
        .Field("viewport", RefGet(&ScrollRect::viewport), RefSet(&ScrollRect::SetViewport))
        .Field("horizontal", &ScrollRect::horizontal, &ScrollRect::SetHorizontal)
        .Field("vertical", &ScrollRect::vertical, &ScrollRect::SetVertical)
        .Field("movementType", &ScrollRect::movementType, &ScrollRect::SetMovementType)
        .Field("elasticity", &ScrollRect::elasticity, &ScrollRect::SetElasticity)
        .Field("inertia", &ScrollRect::inertia, &ScrollRect::SetInertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate, &ScrollRect::SetDecelerationRate);
    ComponentRegistry::Type<EventSystem>("EventSystem")
        .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold, &EventSystem::SetPixelDragThreshold);
}

}  // namespace eng
