/*
 * Checks the embedded interface on a dedicated POSIX thread with an 8 MiB stack and waits for it.
 * The caller gets either a ready AppContext or one line of error text. The worker thread writes
 * its outcome into a Job that lives on the caller's stack, and that Job is read only after the
 * join. Exceptions thrown during the check become error text instead of leaving the thread.
 */
#include "app/common/app_context.hpp"

#include <pthread.h>

#include <cstring>

#include "app/assets/asset_table.hpp"

namespace orvex::app {

namespace {

// 8 × 1024 × 1024 = 8,388,608 bytes.
constexpr size_t kStartupStackBytes = 8u * 1024u * 1024u;

struct Job {
    // runJob always overwrites this default before the join.
    std::variant<AppContext, std::string> result = std::string("not built");
};

// Checks that the entry document is embedded and that its body decodes.
std::variant<AppContext, std::string> buildNow() {
    const auto* entry = assets::findAsset(assets::kEntryDocument);
    if (entry == nullptr) {
        return std::string("the interface is not embedded in this build (no ") +
               std::string(assets::kEntryDocument) + ")";
    }
    // An asset that is present but fails to decompress is reported separately from a missing one.
    if (!assets::decompress(*entry)) {
        return std::string("the embedded interface is damaged (") +
               std::string(assets::kEntryDocument) + " does not decode)";
    }
    AppContext context;
    context.entryDocument = std::string(assets::kEntryDocument);
    return context;
}

void* runJob(void* arg) {
    auto* job = static_cast<Job*>(arg);
    try {
        job->result = buildNow();
    } catch (const std::exception& e) {
        // The exception's text becomes the result, so the thread function returns normally.
        job->result = std::string(e.what());
    }
    return nullptr;
}

}  // namespace

std::variant<AppContext, std::string> buildAppContext() {
    Job job;
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, kStartupStackBytes);
    pthread_t thread;
    const int rc = pthread_create(&thread, &attr, &runJob, &job);
    pthread_attr_destroy(&attr);
    // When thread creation fails, runJob never runs and the job's default is discarded in favour
    // of this message.
    if (rc != 0) return std::string("cannot start the start-up thread: ") + std::strerror(rc);
    // The join must come before the read, because the thread writes into `job` on this stack.
    pthread_join(thread, nullptr);
    return job.result;
}

}  // namespace orvex::app
