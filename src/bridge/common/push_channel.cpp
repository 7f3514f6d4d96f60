/*
 * Fans workspace revision messages out to subscribed listeners. Subscription ids count up from 1
 * and are never reused.
 */
#include "bridge/common/push_channel.hpp"

#include <vector>

#include "bridge/common/command_table.hpp"

namespace orvex::bridge {

std::string PushChannel::message(std::string_view workspace, std::uint64_t revision) {
    Json m = Json::object();
    m["workspace"] = workspace;
    m["revision"] = revision;
    return m.dump();
}

int PushChannel::subscribe(Listener listener) {
    std::lock_guard lock(mutex_);
    const int id = next_++;
    // Each listener is held through a shared_ptr so that a copy taken by push stays alive even if
    // it is unsubscribed mid-delivery.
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
        // The listeners are copied under the lock and called outside it, so a listener may
        // subscribe or unsubscribe without deadlocking.
        for (const auto& [id, listener] : listeners_) listeners.push_back(listener);
    }
    for (const auto& listener : listeners) (*listener)(text);
}

}  // namespace orvex::bridge
