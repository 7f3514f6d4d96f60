// Process entry: picks the shell from the first argument.
//
//   orvex-studio                 the desktop window (the serve shell where there is no display)
//   orvex-studio serve [--port N]
//   orvex-studio analyze FILE ...
//   orvex-studio --help | --version
//
// The desktop shell is a module loaded only when the window opens, so the command line and the
// serve shell start without loading GTK and WebKit.
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "app/cli/analyze_command.hpp"
#include "app/common/app_context.hpp"
#include "app/common/program.hpp"
#include "app/serve/serve_shell.hpp"
#include "bridge/common/app_commands.hpp"
#include "host/platform/data_root.hpp"
#include "host/platform/private_files.hpp"

#if defined(ORVEX_WITH_MIMALLOC)
#include <mimalloc.h>
#endif

namespace {

// Every form of the command line, each option of each.
std::string usage() {
    std::string analyze = orvex::app::cli::kAnalyzeUsage;
    analyze.replace(0, std::string_view("usage: ").size(), "       ");
    return "usage: orvex-studio                  the desktop window (serve without a display)\n"
           "       orvex-studio serve [--port N]\n" +
           analyze +
           "\n"
           "       orvex-studio --help | --version\n";
}

constexpr const char* kDesktopModule = "orvex-studio-desktop.so";

// Builds the application context, or ends the process with status 101.
orvex::app::AppContext contextOrExit() {
    auto built = orvex::app::buildAppContext();
    if (auto* failure = std::get_if<std::string>(&built)) {
        std::cerr << "orvex-studio: failed to build the application context: " << *failure
                  << std::endl;
        std::exit(orvex::app::kContextBuildFailedStatus);
    }
    return std::get<orvex::app::AppContext>(std::move(built));
}

// What the window and serve shells share: the data folder and the moment results are stamped
// with. Either missing or unusable ends the process before anything is shown.
struct ProgramSettings {
    std::filesystem::path dataRoot;
    std::optional<std::int64_t> sourceDateMs;
};

std::optional<ProgramSettings> programSettings() {
    const auto root = orvex::host::appDataRoot();
    if (!root) {
        std::cerr << "orvex-studio: " << orvex::host::kNoDataRoot << std::endl;
        return std::nullopt;
    }
    const auto sourceDate = orvex::app::sourceDateEpochMs();
    if (const auto* problem = std::get_if<std::string>(&sourceDate)) {
        std::cerr << "orvex-studio: " << *problem << std::endl;
        return std::nullopt;
    }
    return ProgramSettings{*root, std::get<std::optional<std::int64_t>>(sourceDate)};
}

int serve(int argc, char** argv, const char* notice) {
    orvex::app::serve::ServeOptions options;
    if (const std::string error = orvex::app::serve::parseServeOptions(argc, argv, options);
        !error.empty()) {
        std::cerr << "orvex-studio serve: " << error << "\n" << usage();
        return 2;
    }
    const auto settings = programSettings();
    if (!settings) return 1;
    contextOrExit();
    orvex::app::Program program(settings->dataRoot, settings->sourceDateMs);
    if (notice) std::cout << notice << std::endl;
    return orvex::app::serve::runServe(options, program, std::cout, std::cerr);
}

// The desktop module beside the program's own file.
std::filesystem::path desktopModulePath() {
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return kDesktopModule;
    self[n] = '\0';
    return std::filesystem::path(self).parent_path() / kDesktopModule;
}

using OpenDisplayFn = bool (*)(int*, char***);
using RunDesktopFn = int (*)(const orvex::app::AppContext*, orvex::app::Program*);

// A command-line run is short and touches a few tens of megabytes once: backing its heap with 2 MiB
// pages (where the kernel grants them) saves most of its page faults, which cost it more than the
// analysis itself. `serve` does the same: a long screenplay's state is written, compared and sent
// as hundreds of megabytes of short-lived JSON values, and with ordinary pages more than half of
// a load's time went to faulting their memory in. The allocator takes its first memory while the
// shared libraries start, before main, so the choice is made from the executable's
// pre-initialisation hook, which runs before any library's initialisers and is given the
// arguments. The window keeps ordinary pages.
#if defined(ORVEX_WITH_MIMALLOC)
void preferLargePagesForCommandLine(int argc, char** argv, char**) {
    if (argc >= 2 && argv && argv[1] &&
        (std::strcmp(argv[1], "analyze") == 0 || std::strcmp(argv[1], "serve") == 0))
        mi_option_enable(mi_option_large_os_pages);
}
[[gnu::used, gnu::section(".preinit_array")]] void (*const preferLargePagesHook)(
    int, char**, char**) = &preferLargePagesForCommandLine;
#endif

}  // namespace

int main(int argc, char** argv) {
    orvex::host::keepNewFilesPrivate();
    if (argc >= 2 && std::strcmp(argv[1], "analyze") == 0) {
        return orvex::app::cli::runAnalyze(argc - 2, argv + 2, std::cout, std::cerr);
    }
    if (argc >= 2 && std::strcmp(argv[1], "serve") == 0) {
        return serve(argc - 2, argv + 2, nullptr);
    }
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << usage();
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << orvex::bridge::productVersion() << "\n";
        return 0;
    }
    if (argc >= 2) {
        std::cerr << usage();
        return 2;
    }
    void* module = dlopen(desktopModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
    auto openDisplay =
        module ? reinterpret_cast<OpenDisplayFn>(dlsym(module, "orvexDesktopOpenDisplay"))
               : nullptr;
    auto runDesktop =
        module ? reinterpret_cast<RunDesktopFn>(dlsym(module, "orvexDesktopRun")) : nullptr;
    if (!openDisplay || !runDesktop) {
        std::cerr << "orvex-studio: the desktop window cannot be loaded ("
                  << (module ? "entry points missing" : dlerror()) << ")" << std::endl;
    }
    if (!openDisplay || !runDesktop || !openDisplay(&argc, &argv)) {
        return serve(0, argv + argc,
                     "No display is available, so ORVEX-Studio runs in the browser instead: "
                     "open the address below.");
    }
    const auto settings = programSettings();
    if (!settings) return 1;
    const auto context = contextOrExit();
    orvex::app::Program program(settings->dataRoot, settings->sourceDateMs);
    return runDesktop(&context, &program);
}
