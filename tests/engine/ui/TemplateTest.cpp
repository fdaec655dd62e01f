/*
 * Builds a popup from a JSON template held in a string and checks that the authored values reach
 * the components, first on the instance made from the data and then on a copy made from that live
 * instance. Both go through the same helper, expectAuthoredValues, so a value that loads but is
 * lost in copying fails the second pass. References between components are written in the data as
 * object paths and have to resolve inside the popup they belong to. The engine's problem list has
 * to stay empty through both steps.
 */
#include "engine/core/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UITest.h"

namespace wc::test {
namespace {

class TemplateTest : public UITest {};

// A popup authored as data, with a field of every kind the interface types register.
const char* kPopup = R"({
  "name": "Popup",
  "components": [
    { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20] },
    { "type": "Canvas", "overrideSorting": true, "sortingOrder": 3 },
    { "type": "UIRaycaster" },
    { "type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false, "ignoreParentGroups": true }
  ],
  "children": [
    { "name": "Row", "components": [
        { "type": "RectTransform", "sizeDelta": [400, 80], "anchoredPosition": [0, 100] },
        { "type": "HorizontalLayoutGroup", "padding": { "left": 4, "right": 6, "top": 1, "bottom": 2 }, "spacing": 3,
          "childAlignment": "MiddleRight", "childControlWidth": true, "childForceExpandHeight": false } ],
      "children": [
        { "name": "Switch", "components": [
            { "type": "RectTransform", "sizeDelta": [60, 60] },
            { "type": "Image", "color": "#FF000080", "raycastTarget": false },
            { "type": "Toggle", "isOn": true, "graphic": "Row/Switch/Check:Image", "transition": "None" } ],
          "children": [
            { "name": "Check", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] },
        { "name": "InputLevel", "components": [
            { "type": "RectTransform", "sizeDelta": [120, 60] },
            { "type": "Image" },
            { "type": "InputField", "text": "12", "contentType": "IntegerNumber", "characterLimit": 3,
              "textComponent": "Row/InputLevel/Text:Text" } ],
          "children": [
            { "name": "Text", "components": [ { "type": "RectTransform" },
                { "type": "Text", "fontSize": 30, "alignment": "LowerCenter" } ] } ] } ] },
    { "name": "CloseBtn", "components": [
        { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1] },
        { "type": "Image", "sprite": null, "imageType": "Filled", "fillMethod": "Radial360", "fillAmount": 0.25,
          "fillOrigin": 2, "fillClockwise": false },
        { "type": "Button", "interactable": false, "colors": { "pressedColor": [0, 1, 0, 1], "fadeDuration": 0 } } ] }
  ]
})";

// Checks one popup against the values in kPopup, so the two have to be changed together. An ASSERT
// in here leaves this helper alone; the calling test goes on.
void expectAuthoredValues(GameObject* popup) {
    auto* group = popup->getComponent<CanvasGroup>();
    ASSERT_TRUE(group);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_FALSE(group->interactable());
    EXPECT_FALSE(group->blocksRaycasts());
    EXPECT_TRUE(group->ignoreParentGroups());
    // The popup has a Canvas of its own although it hangs under the test's canvas, so these are
    // read from the popup and not from its parent.
    EXPECT_TRUE(popup->getComponent<Canvas>()->overrideSorting());
    EXPECT_EQ(popup->getComponent<Canvas>()->sortingOrder(), 3);

    GameObject* row = popup->findChild("Row");
    EXPECT_EQ(row->getComponent<RectTransform>()->anchoredPosition(), Vec2(0, 100));
    auto* layout = row->getComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom. The four numbers differ, so two swapped sides would
    // show.
    EXPECT_EQ(layout->padding(), (RectOffset{4, 6, 1, 2}));
    EXPECT_EQ(layout->spacing(), 3);
    EXPECT_EQ(layout->childAlignment(), TextAnchor::MiddleRight);
    EXPECT_TRUE(layout->childControlWidth());
    EXPECT_FALSE(layout->childForceExpandHeight());

    auto* toggle = row->findChild("Switch")->getComponent<Toggle>();
    EXPECT_TRUE(toggle->isOn());
    // The data names this as Row/Switch/Check:Image, a path from the popup's root without the
    // root's own name. Looking the image up below this popup's row also proves that a copy's
    // toggle does not point at the original's check mark.
    EXPECT_EQ(toggle->graphic(), row->findPath("Switch/Check")->getComponent<Image>());
    EXPECT_EQ(toggle->transition(), SelectableTransition::None);
    // The last two hex digits of #FF000080 are the alpha: 0x80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_EQ(row->findChild("Switch")->getComponent<Image>()->color(), Color(1, 0, 0, 128.f / 255));

    auto* field = row->findChild("InputLevel")->getComponent<InputField>();
    // The text is a whole number of two characters, so it satisfies both the IntegerNumber content
    // type and the limit of 3 and has to arrive unchanged.
    EXPECT_EQ(field->text(), "12");
    EXPECT_EQ(field->contentType(), InputContentType::IntegerNumber);
    EXPECT_EQ(field->characterLimit(), 3);
    // Fatal on a mismatch, because the next lines read through this pointer.
    ASSERT_EQ(field->textComponent(), row->findPath("InputLevel/Text")->getComponent<Text>());
    EXPECT_EQ(field->textComponent()->alignment(), TextAnchor::LowerCenter);
    EXPECT_EQ(field->textComponent()->fontSize(), 30);

    GameObject* close = popup->findChild("CloseBtn");
    auto* img = close->getComponent<Image>();
    EXPECT_EQ(img->type(), ImageType::Filled);
    EXPECT_EQ(img->fillMethod(), FillMethod::Radial360);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.25f);
    EXPECT_EQ(img->fillOrigin(), 2);
    EXPECT_FALSE(img->fillClockwise());
    auto* button = close->getComponent<Button>();
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(button->colors().pressedColor, Color(0, 1, 0, 1));
    // The data gives pressedColor and fadeDuration but no normalColor, so a partly filled colors
    // object has to leave the other entries at their defaults, here white.
    EXPECT_EQ(button->colors().normalColor, Color(1, 1, 1, 1));
    // No target graphic is authored; the button has to take the Image on its own object.
    EXPECT_EQ(button->targetGraphic(), img);
}

TEST_F(TemplateTest, EveryInterfaceFieldLoadsFromDataAndSurvivesACopy) {
    Canvas* canvas = makeCanvas();
    // The template is made in memory from the parsed string. Malformed JSON makes parse throw,
    // which ends the test here.
    Template t{"UI/Popup", "popup.json", nlohmann::json::parse(kPopup)};
    GameObject* popup = instantiate(t, canvas->transform());
    ASSERT_TRUE(popup);
    EXPECT_TRUE(problems().empty()) << problems().front();
    expectAuthoredValues(popup);
    // Stretched over the canvas less 10 units on each side.
    EXPECT_EQ(popup->getComponent<RectTransform>()->worldRect(), Rect(10, 10, 700, 1260));

    // The source is the live popup and not the template, so this exercises copying of component
    // state instead of loading it from data.
    GameObject* copy = instantiate(*popup, canvas->transform());
    expectAuthoredValues(copy);
    // The copy's field has to point at the copy's own text; a reference carried over as it stands
    // would still lead to the original.
    EXPECT_EQ(copy->findPath("Row/InputLevel")->getComponent<InputField>()->textComponent(),
              copy->findPath("Row/InputLevel/Text")->getComponent<Text>());
    EXPECT_TRUE(problems().empty()) << problems().front();
}

}  // namespace
}  // namespace wc::test
