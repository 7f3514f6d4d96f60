#pragma once
// The project workspace's element and paperwork actions:
//   "addElement" {sceneId, category, name}, "removeElement" {sceneId, category, name},
//   "changeElement" {sceneId, from: {category, name}, to: {category, name}} (the producer's
//   element edits); "sceneScript" {sceneId} -> the scene's script elements [{type, text}];
//   "elementCategories" -> [{category, label, colour}] in sheet order; "projectElements" ->
//   [{category, name, scenes}], every element of the breakdown with the scenes it appears in;
//   "renderPaperwork" {kind} -> {fileName, text} for a CSV kind or {fileName, data} (base64) for
//   a PDF kind, built from the store's current state.

#include "bridge/common/command_table.hpp"
#include "workspace/project_store.hpp"

namespace orvex::bridge {

void addPaperworkActions(CommandTable& actions, workspace::ProjectStore& store);

}  // namespace orvex::bridge
