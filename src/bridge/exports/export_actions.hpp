#pragma once
// The project workspace's export actions: "renderExport" {kind} -> {fileName, text}, built from
// the store's current state at the time of the call, and "exportFileName" {kind} -> the name.

#include "bridge/common/command_table.hpp"
#include "workspace/project_store.hpp"

namespace orvex::bridge {

void addExportActions(CommandTable& actions, const workspace::ProjectStore& store);

}  // namespace orvex::bridge
