/*
 * Turns queued pointer and key events into the state a frame reads. Feeding only appends to the
 * queue; beginFrame() first clears the one-frame flags and drops finished touches, then applies
 * the queue in order. Pointer down, held and up are derived from how many touches are live, not
 * from single events.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <iterator>

namespace wc {

const Touch& Input::touch(int index) {
    // An index out of range gets this default touch instead of failing.
    static const Touch none;
    return index >= 0 && index < int(touches_.size()) ? touches_[index] : none;
}

void Input::feedPointer(PointerEventType type, int id, const Vec2& screen) { queue_.push_back({false, type, id, screen, KeyCode::None, false}); }

void Input::feedKey(KeyCode k, bool down) {
    // None and Count are not real keys, and Count would index one past the end of the key arrays.
    if (k == KeyCode::None || k == KeyCode::Count) return;
    queue_.push_back({true, PointerEventType::Down, 0, {}, k, down});
}

// Finished touches are skipped, so a finger id can go down again in the frame its last touch
// ended.
Touch* Input::find(int id) {
    for (auto& t : touches_)
        if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

void Input::consume() {
    // With the touch gone, later moves and the release of that finger find nothing in apply() and
    // are ignored until a new down.
    touches_.clear();
    down_ = held_ = up_ = false;
}

void Input::beginFrame() {
    down_ = up_ = false;
    std::fill(std::begin(keysDown_), std::end(keysDown_), false);
    std::fill(std::begin(keysUp_), std::end(keysUp_), false);
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0);
    }
    std::vector<Event> events;
    events.swap(queue_);
    for (const Event& e : events) apply(e);
}

void Input::apply(const Event& e) {
    if (e.isKey) {
        bool& k = keys_[int(e.key)];
        // Only a change sets the flags, so repeated downs of a held key count once.
        if (e.keyDown && !k) keysDown_[int(e.key)] = true;
        if (!e.keyDown && k) keysUp_[int(e.key)] = true;
        k = e.keyDown;
        return;
    }
    bool wasHeld = held_;
    Touch* t = find(e.id);
    switch (e.type) {
    case PointerEventType::Down:
        if (t) return;  // a second down of a finger that is already down
        touches_.push_back({e.id, e.pos, {0, 0}, TouchPhase::Began});
        break;
    case PointerEventType::Move:
        if (!t) return;  // hovering: no touch
        t->deltaPosition += e.pos - t->position;
        t->position = e.pos;
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        break;
    case PointerEventType::Up:
    case PointerEventType::Cancel:
        if (!t) return;
        t->deltaPosition += e.pos - t->position;
        t->position = e.pos;
        t->phase = e.type == PointerEventType::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        break;
    }
    int live = 0;
    const Touch* first = nullptr;
    for (auto& x : touches_)
        if (x.phase != TouchPhase::Ended && x.phase != TouchPhase::Canceled) {
            ++live;
            if (!first) first = &x;
        }
    held_ = live > 0;
    // Only the first finger down and the last one up make an edge. The test runs per event, so a
    // down and up in one batch set both flags and leave held_ false.
    if (held_ && !wasHeld) down_ = true;
    if (!held_ && wasHeld) up_ = true;
    // When the first finger lifts, the position jumps to the next live touch; with none left it
    // stays at this event's place.
    position_ = first ? first->position : e.pos;
}

void Input::reset() {
    queue_.clear();
    touches_.clear();
    down_ = held_ = up_ = false;
    position_ = Vec2(0);
    std::fill(std::begin(keys_), std::end(keys_), false);
    std::fill(std::begin(keysDown_), std::end(keysDown_), false);
    std::fill(std::begin(keysUp_), std::end(keysUp_), false);
}

}  // namespace wc
