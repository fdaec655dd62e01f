/*
 * Collects typed text between frames and hands it to the focused input field once a frame. With
 * SDL text input on, an event watch appends to pending_ and frame() empties it; otherwise frame()
 * reads the digit keys.
 */
#include "engine/ui/TextEntry.h"

#include <SDL2/SDL.h>

#include "engine/input/Input.h"
#include "engine/ui/InputField.h"

namespace wc {

namespace {
int watchText(void* pending, SDL_Event* e) {
    if (e->type == SDL_TEXTINPUT) *static_cast<std::string*>(pending) += e->text.text;
    return 0;
}

// Digits pressed in the same frame come out in ascending order, and a digit pressed on both key
// rows counts once.
std::string typedDigits() {
    std::string s;
    for (int i = 0; i < 10; ++i)
        if (Input::keyDown(KeyCode(int(KeyCode::Alpha0) + i)) || Input::keyDown(KeyCode(int(KeyCode::Keypad0) + i)))
            s += char('0' + i);
    return s;
}
}  // namespace

void TextEntry::begin() {
    if (sdl_ || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    // Watched rather than polled: the platform drains the queue, and the watch sees every
    // event as it is queued.
    SDL_DelEventWatch(watchText, &pending_);
    // Removing before adding keeps a single watch even if end() skipped its removal because video
    // was already shut down; two would append each text twice.
    SDL_AddEventWatch(watchText, &pending_);
    SDL_StartTextInput();
    sdl_ = true;
}

void TextEntry::end() {
    if (!sdl_) return;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_StopTextInput();
        SDL_DelEventWatch(watchText, &pending_);
    }
    sdl_ = false;
    pending_.clear();
}

void TextEntry::frame() {
    InputField* f = InputField::focused();
    if (!f) {
        // Dropped, so that it does not land in the field focused next.
        pending_.clear();
        return;
    }
    if (!pending_.empty()) {
        std::string text;
        text.swap(pending_);
        f->insert(text);
    }
    if (!sdl_) f->insert(typedDigits());
    // Text goes in before backspace and return are handled, so a submit includes what was typed in
    // the same frame.
    if (Input::keyDown(KeyCode::Backspace)) f->deleteBackward();
    if (Input::keyDown(KeyCode::Return)) f->submit();
}

void TextEntry::reset() {
    end();
    // end() returns early when SDL input is off, so the text is cleared here too.
    pending_.clear();
}

}  // namespace wc
