// The desktop smoke harness: the program's own window, driven through the desktop shell's test
// port by a probe that reports how it started and then closes it. Built with the tests only.
//
//   orvex-studio-smoke --snapshot FILE.png [--save-answer PATH]
//
// With --save-answer a stand-in answers the save dialog with PATH and the probe saves one CSV
// export through it.
#include <cstring>
#include <iostream>
#include <string_view>

#include "app/common/app_context.hpp"
#include "app/common/program.hpp"
#include "host/platform/data_root.hpp"
#include "host/platform/private_files.hpp"
#include "smoke_probe.hpp"

int main(int argc, char** argv) {
    using namespace orvex;
    orvex::host::keepNewFilesPrivate();
    app::smoke::SmokeOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--snapshot" && i + 1 < argc) {
            options.snapshotPath = argv[++i];
        } else if (arg == "--save-answer" && i + 1 < argc) {
            options.saveAnswer = argv[++i];
        } else {
            std::cerr << "usage: orvex-studio-smoke --snapshot FILE.png [--save-answer PATH]\n";
            return 2;
        }
    }
    if (options.snapshotPath.empty()) {
        std::cerr << "orvex-studio-smoke: --snapshot is required\n";
        return 2;
    }
    if (!app::desktop::openDisplay(argc, argv)) {
        std::cerr << "orvex-studio-smoke: no display\n";
        return 1;
    }
    const auto root = host::appDataRoot();
    if (!root) {
        std::cerr << "orvex-studio-smoke: " << host::kNoDataRoot << "\n";
        return 1;
    }
    auto built = app::buildAppContext();
    if (auto* failure = std::get_if<std::string>(&built)) {
        std::cerr << "orvex-studio-smoke: " << *failure << "\n";
        return app::kContextBuildFailedStatus;
    }
    app::Program program(*root);
    app::smoke::SmokeProbe probe(options);
    return app::desktop::runDesktop(std::get<app::AppContext>(built), program, &probe);
}
