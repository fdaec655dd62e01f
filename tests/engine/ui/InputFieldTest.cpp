/*
 * Works an input field with taps, fed keys and direct inserts, and checks its text, focus,
 * placeholder and displayed text. SetUp nests a text and a placeholder in the field's image and
 * collects the two callbacks in changes and ends. A tap at (360, 640) gives the focus that typed
 * keys need.
 */
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITest.h"

namespace wc::test {
namespace {

class InputFieldTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Canvas* canvas = makeCanvas();
        makeEventSystem();
        Image* back = makeImage(canvas->gameObject(), "InputLevel", {0, 0}, {300, 60});
        RectTransform* label = makeRect(back->gameObject(), "Text", {0, 0}, {280, 50});
        text = label->gameObject()->addComponent<Text>();
        text->setRaycastTarget(false);
        Image* hint = makeImage(back->gameObject(), "Placeholder", {0, 0}, {280, 50});
        hint->setRaycastTarget(false);
        field = back->gameObject()->addComponent<InputField>();
        field->setTextComponent(text);
        field->setPlaceholder(hint);
        field->setContentType(InputContentType::IntegerNumber);
        field->onValueChanged().addListener([&](const std::string& s) { changes.push_back(s); });
        field->onEndEdit().addListener([&](const std::string& s) { ends.push_back(s); });
        makeImage(canvas->gameObject(), "Elsewhere", {0, -300});
    }
    // Press and release take a frame each, so a later press of the same key counts as new.
    void key(KeyCode k) {
        Input::feedKey(k, true);
        step();
        Input::feedKey(k, false);
        step();
    }
    InputField* field = nullptr;
    Text* text = nullptr;
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, ClickFocusesDigitsTypeAndEnterEnds) {
    field->setText("7");
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(field->placeholder()->enabled());
    tap({360, 640});
    ASSERT_TRUE(field->isFocused());
    key(KeyCode::Alpha1);
    key(KeyCode::Keypad2);
    EXPECT_EQ(field->text(), "712");
    key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "71");
    // Setting the text from code does not notify, so the list starts with the first typed digit,
    // when 7 becomes 71.
    EXPECT_EQ(changes, (std::vector<std::string>{"71", "712", "71"}));
    key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"71"}));
    EXPECT_EQ(text->text(), "71");
    key(KeyCode::Alpha3);
    EXPECT_EQ(field->text(), "71");
}

TEST_F(InputFieldTest, ContentTypeAndLimitFilterTypedText) {
    tap({360, 640});
    // The integer type drops the letter and the point; the decimal type below takes one point and
    // drops the second.
    field->insert("-12a.5");
    EXPECT_EQ(field->text(), "-125");
    field->setContentType(InputContentType::DecimalNumber);
    field->insert("..7");
    EXPECT_EQ(field->text(), "-125.7");
    field->setContentType(InputContentType::Standard);
    field->setCharacterLimit(8);
    field->insert("xé\x01yz");
    // The text already had 6 characters, so x and é fill the limit of 8. The control character is
    // dropped and yz no longer fits; é counts once although UTF-8 gives it two bytes.
    EXPECT_EQ(field->text(), "-125.7xé");
    while (!field->text().empty()) field->deleteBackward();
    EXPECT_TRUE(field->placeholder()->enabled());
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEditAndACaretBlinksWhileFocused) {
    tap({360, 640});
    ASSERT_TRUE(field->isFocused());
    // The caret is part of the displayed text only; the field's own text stays without it.
    EXPECT_EQ(text->text(), "|");
    step(35);  // past half a second: the caret is off
    EXPECT_EQ(text->text(), "");
    tap({360, 340});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends.size(), 1u);
    field->setInteractable(false);
    tap({360, 640});
    EXPECT_FALSE(field->isFocused());
}

}  // namespace
}  // namespace wc::test
