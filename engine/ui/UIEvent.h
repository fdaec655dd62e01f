#pragma once
#include <functional>
#include <vector>

namespace wc {

// A list of listeners called in the order they were added. Listeners may add or remove
// listeners while it runs: removed ones are not called any more, added ones wait for the
// next invoke.
template <class... Args> class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // An id for removeListener.
    int addListener(Listener fn) {
        listeners_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void removeListener(int id) {
        for (auto& l : listeners_)
            if (l.id == id) l.id = 0;
        if (depth_ == 0) compact();
    }
    void removeAllListeners() {
        for (auto& l : listeners_) l.id = 0;
        if (depth_ == 0) compact();
    }
    int listenerCount() const {
        int n = 0;
        for (auto& l : listeners_) n += l.id != 0;
        return n;
    }

    void invoke(Args... args) {
        ++depth_;
        size_t n = listeners_.size();
        for (size_t i = 0; i < n; ++i) {
            if (listeners_[i].id == 0) continue;
            Listener fn = listeners_[i].fn;  // the list may grow while it runs
            fn(args...);
        }
        if (--depth_ == 0) compact();
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    void compact() {
        std::erase_if(listeners_, [](const Entry& e) { return e.id == 0; });
    }
    std::vector<Entry> listeners_;
    int lastId_ = 0;
    int depth_ = 0;
};

}  // namespace wc
