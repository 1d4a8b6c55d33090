// Anchors the core archive while its services are being written.
namespace core {
int coreLibraryVersion() { return 1; }
}  // namespace core
