#pragma once
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace wc {

class Graphic;
class Text;

enum class InputContentType {
    Standard,       // any text
    IntegerNumber,  // digits, with a leading '-'
    DecimalNumber,  // digits and one '.', with a leading '-'
};

// A one-line text entry. A click focuses it (and starts the platform's text input, see
// TextEntry); a press anywhere else, or the enter key, ends the edit. Typed text that the content type
// does not allow is dropped. Its text component shows the text (with a caret while
// focused); the placeholder shows while the text is empty. Changes made from code report
// nothing; edits report onValueChanged, and the end of an edit reports onEndEdit.
class InputField : public Selectable {
public:
    static void registerType();
    // The focused field, if any.
    static InputField* focused();

    const std::string& text() const { return text_; }
    void setText(const std::string& s);
    InputContentType contentType() const { return contentType_; }
    void setContentType(InputContentType t) { contentType_ = t; }
    // Most code points kept; 0 for no limit.
    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int n) { characterLimit_ = n; }
    Text* textComponent() const { return textComponent_.get(); }
    void setTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void setPlaceholder(Graphic* g);

    UIEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    UIEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

    bool isFocused() const { return focused() == this; }
    void activate();
    void deactivate();

    // Typing while focused: UTF-8 text, the backspace key, the enter key.
    void insert(const std::string& utf8);
    void deleteBackward();
    void submit();

    void onCreate() override;
    void onUpdate() override;
    void onDisable() override;

protected:
    void onClick(const PointerEvent&) override { activate(); }

private:
    bool allows(const std::string& current, int codepoint) const;
    void show() const;

    std::string text_;
    InputContentType contentType_ = InputContentType::Standard;
    int characterLimit_ = 0;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    UIEvent<const std::string&> onValueChanged_;
    UIEvent<const std::string&> onEndEdit_;
    float focusTime_ = 0;  // real time when focus began, for the caret's blink
};

}  // namespace wc
