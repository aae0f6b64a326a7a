#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// An event of an outside service: handlers get the service that raised it and the event's
// arguments. A handler may add or remove handlers; a raise runs the ones present when it began.
template <class Sender, class Args>
class ServiceEvent {
public:
    using Handler = std::function<void(Sender& sender, const Args& args)>;
    using Token = std::uint64_t;

    // The token removes the handler again.
    Token Add(Handler handler) {
        handlers_.emplace_back(++lastToken_, std::move(handler));
        return lastToken_;
    }
    void Remove(Token token) {
        std::erase_if(handlers_, [token](const auto& entry) { return entry.first == token; });
    }
    std::size_t handlerCount() const { return handlers_.size(); }

    void Raise(Sender& sender, const Args& args) const {
        const auto handlers = handlers_;
        for (const auto& entry : handlers) {
            entry.second(sender, args);
        }
    }

private:
    std::vector<std::pair<Token, Handler>> handlers_;
    Token lastToken_ = 0;
};

}  // namespace platform
