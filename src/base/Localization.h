#pragma once
// Every user-visible text goes through this lookup, with the English text as
// key, in one context for the whole application.
#include <QCoreApplication>
#include <QString>

namespace qm {

inline constexpr const char* kTranslationContext = "Quillmark";

inline QString L(const char* english) { return QCoreApplication::translate(kTranslationContext, english); }
inline QString L(const QString& english) {
  return QCoreApplication::translate(kTranslationContext, english.toUtf8().constData());
}

}  // namespace qm

// Marks a literal for the translation tools where it is not looked up at once.
#define QM_TR_NOOP(text) QT_TRANSLATE_NOOP("Quillmark", text)
