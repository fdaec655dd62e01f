/*
 * Runs a one-line text field: who holds focus, which typed characters are kept, and what the text
 * and placeholder components show. One shared reference names the focused field, so taking focus
 * first ends the edit of the field that had it. Typed text passes from insert through allows one
 * code point at a time, and show then redraws the result. The update step ends an edit on an
 * outside press and otherwise redraws, which keeps the caret blinking.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Font.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEntry.h"

namespace wc {

namespace {
Ref<InputField>& focusedRef() {
    static Ref<InputField> f;
    return f;
}

int codepointCount(const std::string& s) {
    int n = 0;
    for (size_t i = 0; i < s.size(); ++n) nextCodepoint(s, i);
    return n;
}

// Writes one code point as one to four UTF-8 bytes. For example 0xE9 takes the two-byte branch:
// 0xC0 | 3 gives C3, and 0x80 | 0x29 gives A9.
void appendUtf8(std::string& s, int cp) {
    if (cp < 0x80) {
        s += char(cp);
    } else if (cp < 0x800) {
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += char(0xE0 | (cp >> 12));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    } else {
        s += char(0xF0 | (cp >> 18));
        s += char(0x80 | ((cp >> 12) & 0x3F));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    }
}
}  // namespace

void InputField::registerType() {
    TypeRegistry::enumeration<InputContentType>({{"Standard", InputContentType::Standard},
                                                 {"IntegerNumber", InputContentType::IntegerNumber},
                                                 {"DecimalNumber", InputContentType::DecimalNumber}});
    TypeRegistry::add<InputField>("InputField")
        .base<Selectable>()
        .field("text", &InputField::text_)
        .field("contentType", &InputField::contentType_)
        .field("characterLimit", &InputField::characterLimit_)
        .field("textComponent", &InputField::textComponent_)
        .field("placeholder", &InputField::placeholder_);
}

InputField* InputField::focused() { return focusedRef().get(); }

void InputField::setTextComponent(Text* t) {
    textComponent_.reset(t);
    show();
}

void InputField::setPlaceholder(Graphic* g) {
    placeholder_.reset(g);
    show();
}

void InputField::setText(const std::string& s) {
    text_ = s;
    show();
}

void InputField::activate() {
    if (isFocused() || !isInteractable()) return;
    // The other field's onEndEdit runs here, before this field takes the focus.
    if (InputField* other = focused()) other->deactivate();
    focusedRef().reset(this);
    focusTime_ = Time::realtimeSinceStartup();
    TextEntry::begin();
    show();
}

void InputField::deactivate() {
    if (!isFocused()) return;
    // Focus is cleared before onEndEdit runs, so the callback sees an unfocused field, and a
    // nested deactivate returns at once.
    focusedRef().reset();
    TextEntry::end();
    show();
    onEndEdit_.invoke(text_);
}

// Judges one code point against the text built so far, not the text shown. Typing "1.2.3" into an
// empty DecimalNumber field keeps "1.23", because the second '.' finds one already there.
bool InputField::allows(const std::string& current, int cp) const {
    if (cp < 32 || cp == 127) return false;
    if (characterLimit_ > 0 && codepointCount(current) >= characterLimit_) return false;
    bool digit = cp >= '0' && cp <= '9';
    switch (contentType_) {
        case InputContentType::Standard: return true;
        case InputContentType::IntegerNumber: return digit || (cp == '-' && current.empty());
        case InputContentType::DecimalNumber:
            return digit || (cp == '-' && current.empty()) || (cp == '.' && current.find('.') == std::string::npos);
    }
    return false;
}

void InputField::insert(const std::string& utf8) {
    if (!isFocused()) return;
    std::string next = text_;
    for (size_t i = 0; i < utf8.size();) {
        int cp = nextCodepoint(utf8, i);
        if (allows(next, cp)) appendUtf8(next, cp);
    }
    // When each typed character was dropped there is no change to report.
    if (next == text_) return;
    text_ = next;
    show();
    onValueChanged_.invoke(text_);
}

void InputField::deleteBackward() {
    if (!isFocused() || text_.empty()) return;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte, so a whole code point
    // goes. With C3 A9 at the end, it moves from A9 to C3 and erases both.
    size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
    text_.erase(end);
    show();
    onValueChanged_.invoke(text_);
}

void InputField::submit() { deactivate(); }

void InputField::show() const {
    if (Text* t = textComponent_.get()) {
        // The caret is on in even half seconds since focus: 0.3 s gives 0 and shows it, 0.7 s
        // gives 1 and hides it.
        bool caret = isFocused() && int(std::floor((Time::realtimeSinceStartup() - focusTime_) * 2.f)) % 2 == 0;
        t->setText(caret ? text_ + "|" : text_);
    }
    if (Graphic* p = placeholder_.get()) p->setEnabled(text_.empty());
}

void InputField::onCreate() {
    Selectable::onCreate();
    show();
}

void InputField::onUpdate() {
    Selectable::onUpdate();
    if (!isFocused()) return;
    // A press that began anywhere but on this field ends the edit.
    EventSystem* es = EventSystem::current();
    if (es && es->lastPressFrame() == Time::frameCount()) {
        GameObject* p = es->pointer().rawPointerPress.get();
        if (!p || (p != gameObject() && !p->transform()->isChildOf(transform()))) {
            deactivate();
            return;
        }
    }
    show();
}

void InputField::onDisable() {
    Selectable::onDisable();
    // Ends a running edit, so platform text input does not outlive the field; without focus this
    // does nothing.
    deactivate();
}

}  // namespace wc
