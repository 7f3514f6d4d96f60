// Process entry: picks the shell from the first argument.
//
//   orvex-studio                 the desktop window (the serve shell where there is no display)
//   orvex-studio serve [--port N]
//   orvex-studio analyze FILE ...
#include <cstring>
#include <iostream>
#include <variant>

#include "app/cli/analyze_command.hpp"
#include "app/common/app_context.hpp"
#include "app/desktop/desktop_shell.hpp"
#include "app/serve/serve_shell.hpp"
#include "bridge/program_commands.hpp"

namespace {

constexpr const char* kUsage =
    "usage: orvex-studio [serve [--port N]]\n"
    "       orvex-studio analyze FILE [--format fountain|fdx|plaintext|pdf-text] [--title T] "
    "[--json] [--demo-scale]\n";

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

int serve(int argc, char** argv, const char* notice) {
    orvex::app::serve::ServeOptions options;
    if (const std::string error = orvex::app::serve::parseServeOptions(argc, argv, options);
        !error.empty()) {
        std::cerr << "orvex-studio serve: " << error << "\n" << kUsage;
        return 2;
    }
    const auto commands = orvex::bridge::buildProgramCommands();
    contextOrExit();
    if (notice) std::cout << notice << std::endl;
    return orvex::app::serve::runServe(options, commands, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "analyze") == 0) {
        return orvex::app::cli::runAnalyze(argc - 2, argv + 2, std::cout, std::cerr);
    }
    if (argc >= 2 && std::strcmp(argv[1], "serve") == 0) {
        return serve(argc - 2, argv + 2, nullptr);
    }
    if (argc >= 2) {
        std::cerr << kUsage;
        return 2;
    }
    if (!orvex::app::desktop::openDisplay(argc, argv)) {
        return serve(0, argv + argc,
                     "No display is available, so ORVEX-Studio runs in the browser instead: "
                     "open the address below.");
    }
    const auto commands = orvex::bridge::buildProgramCommands();
    const auto context = contextOrExit();
    return orvex::app::desktop::runDesktop(context, commands);
}
