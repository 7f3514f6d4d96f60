#include "app/common/program.hpp"

#include <iostream>

#include "bridge/program_commands.hpp"
#include "bridge/project/project_workspace.hpp"

namespace orvex::app {

Program::Program(const std::filesystem::path& dataRoot, std::optional<std::int64_t> sourceDateMs)
    : clock(sourceDateMs),
      storage(dataRoot),
      project(clock, random, storage, &scheduler),
      // A change of user re-scopes the storage keys and empties the store (which then restores
      // that user's last project).
      commands(
          bridge::buildProgramCommands(dataRoot, [this](const std::optional<std::string>& userId) {
              project.setUserScope(userId);
              project.reset();
          })) {
    project.setBackgroundWork(&worker);
    bridge::registerProjectWorkspace(commands, project, push);
    // A data folder that cannot be read is said at start, by name (the page shows it too).
    if (project.state().saveError) std::cerr << *project.state().saveError << "\n";
}

Program::~Program() {
    project.flushSave();
}

}  // namespace orvex::app
