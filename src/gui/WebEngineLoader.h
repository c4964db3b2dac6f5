#pragma once
// Web views on the web engine, which comes as a plugin: the module
// "quillmark-webengine" beside the program in a build folder, in
// ../lib/quillmark when installed. It is loaded when a screen first
// asks for a web view, once per process, so that start-up and memory do not
// pay for the engine. When the plugin is missing or cannot run here, the
// provider gives no views (the screens fall back to the desktop browser) and
// says why once, as a warning.
#include <QString>

#include "ui/WebView.h"

namespace qm {

// Web views from the plugin of this program (beside it, or installed in
// ../lib/quillmark).
WebViewProvider webEngineProvider();
// Web views from the plugin at `pluginPath` (a file name, with or without
// its suffix).
WebViewProvider webEngineProvider(const QString& pluginPath);

// Readies `window` (not yet shown) for the web views it may show later.
// A web view draws through the GPU, and a window shown without such a
// child would have to be made anew, as another native window, when the
// first one comes (X reports a bad drawable for the old one). Where the
// plugin is installed, the window starts out able to show them.
void prepareForWebViews(QWidget* window);
void prepareForWebViews(QWidget* window, const QString& pluginPath);

}  // namespace qm
