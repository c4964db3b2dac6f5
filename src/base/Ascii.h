#pragma once
// Character classes of plain ASCII, for names and tokens that must be
// exactly these characters whatever the locale or script (QChar's own
// isLetter takes every script's letters).
#include <QChar>

namespace qm {

constexpr bool isAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
constexpr bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
constexpr bool isAsciiLetterOrDigit(QChar c) { return isAsciiLetter(c) || isAsciiDigit(c); }

}  // namespace qm
