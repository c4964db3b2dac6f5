#pragma once
// Asking where to save a file: the desktop's own save dialog where Qt's
// platform theme offers one (the portal, GTK, KDE), else Qt's. It is
// window-modal and opened without an event loop of its own.
#include <QString>
#include <functional>

class QFileDialog;
class QWidget;

namespace qm {

// Opens the dialog over `parent`'s window in `folder` with `fileName`
// suggested; `done` runs once with the chosen path, and not at all when the
// user cancels. `filter` is a name filter such as "CSV files (*.csv)"; a
// chosen name without a suffix gets `suffix`.
QFileDialog* askSavePath(QWidget* parent, const QString& title, const QString& folder, const QString& fileName,
                         const QString& filter, const QString& suffix, std::function<void(const QString& path)> done);

// A file name made from outside text (a contact's name, a period): no path
// separators, control or reserved characters, no leading dot, at most 120
// characters, never empty.
QString safeFileName(const QString& text);

}  // namespace qm
