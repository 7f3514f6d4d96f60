// Anchor of the workspace library, so the target exists before its first state machine does.
namespace orvex::workspace {
int workspaceLayerAnchor() { return 0; }
}  // namespace orvex::workspace
