#pragma once
// The command table of the whole program: every subsystem's commands, registered in one place.

#include "bridge/command_table.hpp"

namespace orvex::bridge {

CommandTable buildProgramCommands();

}  // namespace orvex::bridge
