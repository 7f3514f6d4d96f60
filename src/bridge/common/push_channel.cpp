#include "bridge/common/push_channel.hpp"

#include <vector>

#include "bridge/common/command_table.hpp"

namespace orvex::bridge {

namespace {

// A reader that stopped reading keeps only the newest messages: each names the newest revision,
// so older ones carry nothing the newest does not.
constexpr std::size_t kMaxWaiting = 64;

}  // namespace

std::string PushChannel::message(std::string_view workspace, std::uint64_t revision) {
    Json m = Json::object();
    m["workspace"] = workspace;
    m["revision"] = revision;
    return m.dump();
}

int PushChannel::subscribe(Listener listener) {
    std::lock_guard lock(mutex_);
    const int id = next_++;
    listeners_.emplace(id, std::make_shared<Listener>(std::move(listener)));
    return id;
}

void PushChannel::unsubscribe(int id) {
    std::lock_guard lock(mutex_);
    listeners_.erase(id);
}

void PushChannel::push(std::string_view workspace, std::uint64_t revision) {
    const std::string text = message(workspace, revision);
    std::vector<std::shared_ptr<Listener>> listeners;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [id, listener] : listeners_) listeners.push_back(listener);
    }
    for (const auto& listener : listeners) (*listener)(text);
}

PushSubscription::PushSubscription(PushChannel& channel) : channel_(channel) {
    id_ = channel_.subscribe([inbox = inbox_](const std::string& message) {
        {
            std::lock_guard lock(inbox->mutex);
            inbox->messages.push_back(message);
            while (inbox->messages.size() > kMaxWaiting) inbox->messages.pop_front();
        }
        inbox->ready.notify_one();
    });
}

PushSubscription::~PushSubscription() {
    channel_.unsubscribe(id_);
}

std::optional<std::string> PushSubscription::next(std::chrono::milliseconds timeout) {
    std::unique_lock lock(inbox_->mutex);
    if (!inbox_->ready.wait_for(lock, timeout, [&] { return !inbox_->messages.empty(); }))
        return std::nullopt;
    std::string message = std::move(inbox_->messages.front());
    inbox_->messages.pop_front();
    return message;
}

}  // namespace orvex::bridge
