// Anchor of the host library, so the target exists before its first service does.
namespace orvex::host {
int hostLayerAnchor() {
    return 0;
}
}  // namespace orvex::host
