#include "host/platform/lazy_host.hpp"

#include <dlfcn.h>
#include <unistd.h>

#include <mutex>
#include <stdexcept>
#include <system_error>

#include "host/intake/poppler_text.hpp"

namespace orvex::host {

namespace {

constexpr const char* kModuleName = "orvex-host-extras.so";

// Beside the program when installed or run from the build folder; the build tree's copy for the
// test programs, which live in a folder of their own.
std::filesystem::path modulePath() {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        self[n] = '\0';
        const auto beside = std::filesystem::path(self).parent_path() / kModuleName;
        std::error_code ec;
        if (std::filesystem::is_regular_file(beside, ec)) return beside;
    }
    return ORVEX_HOST_EXTRAS_BUILD_PATH;
}

const LazyHostFunctions* load() {
    const auto path = modulePath();
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        throw std::runtime_error(std::string("cannot load ") + kModuleName + ": " + dlerror());
    using Entry = const LazyHostFunctions* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(module, "orvexHostExtras"));
    if (!entry) throw std::runtime_error(std::string(kModuleName) + " has no entry point");
    return entry();
}

}  // namespace

const LazyHostFunctions& lazyHost() {
    // Loaded once; a failed load is tried again on the next call.
    static std::mutex mutex;
    static const LazyHostFunctions* functions = nullptr;
    const std::lock_guard lock(mutex);
    if (!functions) functions = load();
    return *functions;
}

// The public entry points forward to the module.

TextOutcome fallback_pdf_text(std::span<const std::uint8_t> bytes) {
    try {
        return lazyHost().popplerPdfText(bytes);
    } catch (const std::runtime_error& e) {
        return TextOutcome::failure(e.what());
    }
}

std::optional<std::string> spawnDetached(const std::vector<std::string>& argv) {
    try {
        return lazyHost().spawnDetached(argv);
    } catch (const std::runtime_error& e) {
        return std::string(e.what());
    }
}

RunResult runAndWait(const std::vector<std::string>& argv) {
    try {
        return lazyHost().runAndWait(argv);
    } catch (const std::runtime_error& e) {
        return {.started = false, .exitStatus = -1, .error = e.what()};
    }
}

std::optional<std::string> openWithDefaultApp(const std::string& target) {
    return spawnDetached({"xdg-open", target});
}

std::optional<std::string> openInFileManager(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        try {
            if (lazyHost().showItemInFileManager(path)) return std::nullopt;
        } catch (const std::runtime_error&) {
            // Fall back to opening the folder.
        }
        return openWithDefaultApp(path.parent_path().string());
    }
    return openWithDefaultApp(path.string());
}

}  // namespace orvex::host
