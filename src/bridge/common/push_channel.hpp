#pragma once
// The push channel: how the interface learns of workspace updates it did not start (a run
// finishing, the reset at a change of user, the delayed save). Every publish of a workspace
// pushes {"workspace": name, "revision": n}; the page then asks "<name>_state" with the revision
// it holds. The shells deliver the messages: the desktop shell runs
// `window.__ORVEX__.onPush(message)` in the web view, the serve shell streams them from
// GET /api/events as "data: <message>" lines, each followed by a blank line.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace orvex::bridge {

class PushChannel {
  public:
    // Receives each message as compact JSON text, on the thread that pushed.
    using Listener = std::function<void(const std::string& message)>;

    int subscribe(Listener listener);
    void unsubscribe(int id);
    void push(std::string_view workspace, std::uint64_t revision);

    // {"workspace":"project","revision":7}
    static std::string message(std::string_view workspace, std::uint64_t revision);

  private:
    std::mutex mutex_;
    std::map<int, std::shared_ptr<Listener>> listeners_;
    int next_ = 1;
};

// One reader of the channel that takes messages at its own pace (a streaming HTTP response):
// messages wait in a bounded queue until taken.
class PushSubscription {
  public:
    explicit PushSubscription(PushChannel& channel);
    ~PushSubscription();
    PushSubscription(const PushSubscription&) = delete;
    PushSubscription& operator=(const PushSubscription&) = delete;

    // The next message, or nothing when none came within `timeout`.
    std::optional<std::string> next(std::chrono::milliseconds timeout);

  private:
    struct Inbox {
        std::mutex mutex;
        std::condition_variable ready;
        std::deque<std::string> messages;
    };
    PushChannel& channel_;
    std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
    int id_ = 0;
};

}  // namespace orvex::bridge
