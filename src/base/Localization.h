#pragma once
// Every user-visible text goes through this lookup, with the English text as
// key, in one context for the whole application:
//
//   Tr::L("Add Number to Get Started")
//
// lupdate reads `Tr::L` as `Tr::tr` (-tr-function-alias tr+=L), so every text
// lands in the context "Tr" of the translation tables; texts that are looked
// up later are marked with QT_TRANSLATE_NOOP("Tr", "..."). The type stays in
// the global namespace so that lupdate names the context the same from
// everywhere.
#include <QCoreApplication>
#include <QString>

struct Tr {
  static constexpr const char* kContext = "Tr";
  static QString L(const char* english) { return QCoreApplication::translate(kContext, english); }
  // Texts from outside (a status from the service) that may have an entry.
  static QString L(const QString& english) {
    return QCoreApplication::translate(kContext, english.toUtf8().constData());
  }
};
