#include "app/common/program.hpp"

#include "bridge/program_commands.hpp"
#include "bridge/project_workspace.hpp"

namespace orvex::app {

Program::Program()
    : storage(host::defaultDataFolder()),
      project(clock, random, storage, &scheduler),
      commands(bridge::buildProgramCommands()) {
    bridge::registerProjectWorkspace(commands, project, push);
}

Program::~Program() {
    project.flushSave();
}

}  // namespace orvex::app
