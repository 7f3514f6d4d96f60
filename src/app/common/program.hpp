#pragma once
// What every shell runs on: the project store with the signed-in user's storage, the command
// table that exposes it, the push channel, the timer that the store's delayed save uses and the
// worker its full runs are made on.

#include <filesystem>
#include <memory>
#include <optional>

#include "app/common/program_clock.hpp"
#include "bridge/common/command_queue.hpp"
#include "bridge/common/command_table.hpp"
#include "bridge/common/push_channel.hpp"
#include "bridge/common/queue_scheduler.hpp"
#include "bridge/common/worker_thread.hpp"
#include "host/platform/system_random.hpp"
#include "host/project/sqlite_key_value_store.hpp"
#include "workspace/project_store.hpp"

namespace orvex::app {

struct Program {
    // Everything the program keeps lives in the data folder `dataRoot` (host::appDataRoot()).
    // With `sourceDateMs` (SOURCE_DATE_EPOCH) every result and export is stamped with that moment.
    explicit Program(const std::filesystem::path& dataRoot,
                     std::optional<std::int64_t> sourceDateMs = std::nullopt);
    // Writes the project's pending change (a normal exit); the shell's queue is gone by then.
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    ProgramClock clock;
    host::SystemRandom random;
    host::SqliteUserStorage storage;
    bridge::QueueScheduler scheduler;
    bridge::PushChannel push;
    // Declared before the store: a run still under way when the store goes is dropped, and the
    // worker then waits for it to stop.
    bridge::WorkerThread worker;
    workspace::ProjectStore project;
    bridge::CommandTable commands;
};

// While alive, the workspaces' timers run on `queue` (a shell's command queue).
class QueueAttachment {
  public:
    QueueAttachment(Program& program, bridge::CommandQueue& queue) : program_(program) {
        program_.scheduler.attach(&queue);
    }
    ~QueueAttachment() { program_.scheduler.attach(nullptr); }
    QueueAttachment(const QueueAttachment&) = delete;
    QueueAttachment& operator=(const QueueAttachment&) = delete;

  private:
    Program& program_;
};

}  // namespace orvex::app
