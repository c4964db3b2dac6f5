#include "base/PhoneNumberFacts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <mutex>
#include <utility>

namespace qm {
namespace {

std::string& chosenPath() {
  static std::string path;
  return path;
}

// The module of the program: beside it in the build folder; installed, in
// the private plugin folder of its prefix (<prefix>/bin/quillmark,
// <prefix>/lib/quillmark/plugins/quillmark-phonenumbers.so).
QString programModule() {
  const QDir program(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath());
  const QString beside = program.filePath(QStringLiteral("quillmark-phonenumbers"));
  const QString installed = program.filePath(QStringLiteral("../lib/quillmark/plugins/quillmark-phonenumbers"));
  if (!QFileInfo::exists(beside + QStringLiteral(".so")) && QFileInfo::exists(installed + QStringLiteral(".so")))
    return QDir::cleanPath(installed);
  return beside;
}

const PhoneNumberFacts* load() {
  // The library stays loaded for the process: the table points into it.
  QLibrary library(chosenPath().empty() ? programModule() : QString::fromStdString(chosenPath()));
  QString why;
  const PhoneNumberFacts* facts = nullptr;
  if (!library.load()) {
    why = library.errorString();
  } else if (auto entry = reinterpret_cast<PhoneNumberFactsEntry>(library.resolve(kPhoneNumberFactsEntry)); !entry) {
    why = QStringLiteral("%1 has no %2").arg(library.fileName(), QLatin1String(kPhoneNumberFactsEntry));
  } else if (const PhoneNumberFacts* table = entry(); !table || table->version != kPhoneNumberFactsVersion) {
    why = QStringLiteral("%1 is of another version").arg(library.fileName());
  } else {
    facts = table;
  }
  if (!facts)
    qWarning("quillmark: no countries are known, the phone number module is not available: %s", qPrintable(why));
  return facts;
}

}  // namespace

const PhoneNumberFacts* phoneNumberFacts() {
  static std::once_flag once;
  static const PhoneNumberFacts* facts = nullptr;
  std::call_once(once, [] { facts = load(); });
  return facts;
}

void usePhoneNumberModule(std::string path) { chosenPath() = std::move(path); }

}  // namespace qm
