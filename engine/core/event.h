#pragma once
// A multicast notification. Listeners are removed by the token that adding returned,
// since std::function cannot be compared. Listeners may add or remove listeners (also
// themselves) while the event is being raised: a raise works on a snapshot.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using EventToken = std::uint64_t;

template <typename... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    EventToken Add(Listener listener) {
        EventToken token = ++next_;
        listeners_->emplace_back(token, std::make_shared<Listener>(std::move(listener)));
        return token;
    }

    // Removes the listener; false when the token is unknown (already removed).
    bool Remove(EventToken token) {
        auto before = listeners_->size();
        std::erase_if(*listeners_, [token](const auto& p) { return p.first == token; });
        return listeners_->size() != before;
    }

    void Clear() { listeners_->clear(); }
    bool Empty() const { return listeners_->empty(); }
    std::size_t Count() const { return listeners_->size(); }

    // Calls every listener present when the raise began and still present when its turn comes.
    void Raise(Args... args) const {
        auto snapshot = *listeners_;
        for (const auto& [token, fn] : snapshot) {
            if (!Contains(token))
                continue;
            (*fn)(args...);
        }
    }

  private:
    bool Contains(EventToken token) const {
        for (const auto& p : *listeners_)
            if (p.first == token)
                return true;
        return false;
    }

    using Entry = std::pair<EventToken, std::shared_ptr<Listener>>;
    std::shared_ptr<std::vector<Entry>> listeners_ = std::make_shared<std::vector<Entry>>();
    EventToken next_ = 0;
};

}  // namespace engine
