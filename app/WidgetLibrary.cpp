// Anchors the widgets library so it links even while it holds few windows.
namespace fux { int widgetLibraryAnchor() { return 0; } }
