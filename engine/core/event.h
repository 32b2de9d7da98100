// Event<Args...>: a typed multicast event. Subscribe returns a token that unsubscribes it.
// Raising is safe while handlers subscribe or unsubscribe: a handler added during a raise is
// called from the next raise on; one removed during a raise is not called again.
// Handlers run in subscription order. Subscribing may allocate; raising does not.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct EventToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler handler) {
        const uint64_t id = ++nextId_;
        handlers_.push_back(Entry{id, std::make_unique<Handler>(std::move(handler))});
        return EventToken{id};
    }

    // Unknown or empty tokens are ignored.
    void Unsubscribe(EventToken& token) {
        for (Entry& e : handlers_) {
            if (e.id == token.id) {
                e.id = 0;
                dirty_ = true;
            }
        }
        token.id = 0;
        if (depth_ == 0) {
            Compact();
        }
    }

    void Raise(Args... args) {
        ++depth_;
        const size_t count = handlers_.size();  // handlers added now wait for the next raise
        for (size_t i = 0; i < count; ++i) {
            if (handlers_[i].id != 0) {
                // The handler lives on the heap, so it stays put if the list grows meanwhile.
                Handler* h = handlers_[i].handler.get();
                (*h)(args...);
            }
        }
        if (--depth_ == 0 && dirty_) {
            Compact();
        }
    }

    void Clear() {
        for (Entry& e : handlers_) {
            e.id = 0;
        }
        dirty_ = true;
        if (depth_ == 0) {
            Compact();
        }
    }

    size_t HandlerCount() const {
        size_t n = 0;
        for (const Entry& e : handlers_) {
            n += e.id != 0;
        }
        return n;
    }

private:
    struct Entry {
        uint64_t id;
        std::unique_ptr<Handler> handler;
    };

    void Compact() {
        std::erase_if(handlers_, [](const Entry& e) { return e.id == 0; });
        dirty_ = false;
    }

    std::vector<Entry> handlers_;
    uint64_t nextId_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
