/*
 * Asks for a save path through a dialog that reports back by callback, and turns free text into a
 * usable file name.
 */
#include "ui/SaveDialog.h"

#include <QFileDialog>

namespace qm {

QFileDialog* askSavePath(QWidget* parent, const QString& title, const QString& folder, const QString& fileName,
                         const QString& filter, const QString& suffix, std::function<void(const QString& path)> done) {
  auto* dialog = new QFileDialog(parent, title, folder, filter);
  dialog->setObjectName(QStringLiteral("saveDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setDefaultSuffix(suffix);
  dialog->selectFile(fileName);
  // The dialog is the connection's context, so the callback cannot fire once WA_DeleteOnClose has
  // destroyed the dialog.
  QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [done = std::move(done)](const QString& path) {
    if (!path.isEmpty()) done(path);
  });
  dialog->open();
  return dialog;
}

QString safeFileName(const QString& text) {
  static const QString kReserved = QStringLiteral("/\\:*?\"<>|");
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format || kReserved.contains(c))
      out += u'_';
    else
      out += c;
  }
  // Runs after the replacement, so a tab has already become "_" and only plain or other spaces
  // collapse here.
  out = out.simplified();
  while (out.startsWith(u'.')) out.remove(0, 1);
  if (out.size() > 120) {
    out.truncate(120);
    // The size counts UTF-16 units: a cut through a surrogate pair drops its first half too,
    // leaving 119.
    if (out.back().isHighSurrogate()) out.chop(1);
  }
  out = out.trimmed();
  return out.isEmpty() ? QStringLiteral("sessions") : out;
}

}  // namespace qm
