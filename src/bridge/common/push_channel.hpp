#pragma once
// The push channel: how the interface learns of workspace updates it did not start (a run
// finishing, the reset at a change of user, the delayed save). Every publish of a workspace
// pushes {"workspace": name, "revision": n}; the page then asks "<name>_state" with the revision
// it holds. The shells deliver the messages: the desktop shell runs
// `window.__ORVEX__.onPush(message)` in the web view, the serve shell sends {"push": message} on
// every page's socket.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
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

}  // namespace orvex::bridge
