// Process entry: picks the shell from the first argument.
#include <cstring>
#include <iostream>

#include "app/cli/analyze_command.hpp"

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "analyze") == 0) {
        return orvex::app::cli::runAnalyze(argc - 2, argv + 2, std::cout, std::cerr);
    }
    std::cerr << "usage: orvex-studio analyze FILE [--format fountain|fdx|plaintext|pdf-text] [--json]\n";
    return 2;
}
