// Anchors the game archive while its modules are being written.
namespace zolvi {
int gameLibraryVersion() { return 1; }
}  // namespace zolvi
