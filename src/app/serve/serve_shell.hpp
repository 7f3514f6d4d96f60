#pragma once
// The serve shell: the same interface and command table over HTTP on 127.0.0.1, for an ordinary
// browser and for browser tests.
//
//   orvex-studio serve [--port N]
//
// Prints "http://127.0.0.1:PORT/?token=TOKEN" on standard output. Static assets need no token;
// the page socket and every command request must carry the per-launch token, and their Host (and
// Origin, when sent) must name this server (server.hpp).

#include <iosfwd>
#include <string>

#include "app/common/program.hpp"

namespace orvex::app::serve {

struct ServeOptions {
    int port = 0;  // 0 picks a free port
};

// Parses the arguments after "serve"; returns an error text, or empty on success.
std::string parseServeOptions(int argc, char** argv, ServeOptions& options);

// Serves until SIGINT or SIGTERM; returns the process exit status.
int runServe(const ServeOptions& options, Program& program, std::ostream& out, std::ostream& err);

}  // namespace orvex::app::serve
