// Every text colour of the interface against the colour it is shown on,
// computed from the palette and the style sheets: WCAG 2.1 AA asks 4.5:1,
// 3:1 for large text (24 px, or 18.66 px bold).
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <cmath>
#include <optional>

#include "ui/Images.h"
#include "ui/Theme.h"

namespace qm {
namespace {

// Undoes the sRGB encoding of a channel from 0 to 1, linear near black and a power curve above.
// The grey 0x76 is 0.463 as stored and about 0.181 as light.
double channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// The weights add up to 1, so white gives 1 and black 0. Alpha is ignored here, which is why
// colours are blended before they are measured.
double luminance(const QColor& c) {
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// A colour with alpha, laid over what is below it.
QColor over(const QColor& top, const QColor& below) {
  // The result is opaque: half-transparent white over black becomes a middle grey of 0.5.
  const double a = top.alphaF();
  return QColor::fromRgbF(static_cast<float>(top.redF() * a + below.redF() * (1 - a)),
                          static_cast<float>(top.greenF() * a + below.greenF() * (1 - a)),
                          static_cast<float>(top.blueF() * a + below.blueF() * (1 - a)));
}

double contrast(const QColor& text, const QColor& back) {
  // The order matters: the fill is laid over the window background first, then the text over that
  // result. Opaque colours pass through unchanged.
  const QColor b = over(back, Theme::background);
  const QColor t = over(text, b);
  const double l1 = luminance(t), l2 = luminance(b);
  // The lighter colour goes on top, so swapping text and background gives the same ratio. Black on
  // white is 1.05 / 0.05 = 21.
  return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

TEST(Contrast, TheFormulaMatchesKnownPairs) {
  EXPECT_NEAR(contrast(Qt::black, Qt::white), 21.0, 0.01);
  EXPECT_NEAR(contrast(Qt::white, QColor(0x00, 0xB4, 0x78)), 2.69, 0.01) << "white on the old button green";
  EXPECT_NEAR(contrast(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01) << "the lightest grey that passes on white";
}

// One rule of a style sheet, its colours as written (`@name` or `#hex`).
struct Rule {
  QString file;
  QString selector;
  std::optional<QColor> color;
  QList<QColor> backgrounds;  // a gradient gives each of its stops
  // The defaults of 15 and 400 also mean "not stated" when a state rule is filled in from its
  // plain rule.
  int fontPixels = 15;        // the application's font
  int weight = 400;
  bool transparentBack = false;
};

// Empty for a notation it does not know, so the caller can tell that from a real colour.
std::optional<QColor> colourOf(const QString& token) {
  if (token.startsWith(u'@')) return Theme::color(QStringView(token).sliced(1));
  if (token.startsWith(u'#')) return QColor(token);
  if (token == QLatin1String("white")) return QColor(Qt::white);
  if (token == QLatin1String("black")) return QColor(Qt::black);
  return std::nullopt;
}

QList<Rule> rulesOf(const QString& file) {
  QFile f(file);
  // EXPECT and not ASSERT, which cannot be used in a function that returns a value. A file that
  // does not open fails the test and yields no rules.
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
  QString text = QString::fromUtf8(f.readAll());
  // Comments go first, since a brace or semicolon inside one would break the splitting below. The
  // match is the shortest possible and may span lines.
  text.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
  static const QRegularExpression block(QStringLiteral("([^{}]+)\\{([^}]*)\\}"));
  static const QRegularExpression colourToken(QStringLiteral("(@[A-Za-z][A-Za-z0-9]*|#[0-9A-Fa-f]{3,8}\\b)"));
  QList<Rule> out;
  for (auto it = block.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QStringList selectors = m.captured(1).split(u',', Qt::SkipEmptyParts);
    Rule base;
    base.file = QFileInfo(file).fileName();
    for (const QString& raw : m.captured(2).split(u';', Qt::SkipEmptyParts)) {
      // Only the first colon separates name and value; a gradient such as `qlineargradient(x1:0,
      // ...)` has more of them in its value.
      const qsizetype colon = raw.indexOf(u':');
      if (colon < 0) continue;
      const QString name = raw.left(colon).trimmed();
      const QString value = raw.mid(colon + 1).trimmed();
      if (name == QLatin1String("color")) {
        base.color = colourOf(value);
      } else if (name == QLatin1String("background") || name == QLatin1String("background-color")) {
        if (value.startsWith(QLatin1String("transparent")) || value == QLatin1String("none"))
          base.transparentBack = true;
        for (auto t = colourToken.globalMatch(value); t.hasNext();)
          if (auto c = colourOf(t.next().captured(1))) base.backgrounds << *c;
      } else if (name == QLatin1String("font-size") && value.endsWith(QLatin1String("px"))) {
        base.fontPixels = value.chopped(2).toInt();
      } else if (name == QLatin1String("font-weight")) {
        base.weight = value == QLatin1String("bold") ? 700 : value.toInt();
      }
    }
    // A rule for "a, b" becomes two rules with the same properties. Simplified white space lets
    // selectors written across lines match as map keys.
    for (const QString& s : selectors) {
      Rule r = base;
      r.selector = s.simplified();
      out << r;
    }
  }
  return out;
}

// The selector without its state (":pressed", ":disabled", …).
QString withoutState(const QString& selector) {
  QString s = selector;
  // Turns "QPushButton:pressed" into "QPushButton", along with an argument in brackets if the
  // state has one. A selector that comes back unchanged counts as plain.
  s.remove(QRegularExpression(QStringLiteral(":[a-z-]+(\\([^)]*\\))?$")));
  return s;
}

// Every text on a background in one rule, or in a state rule with what
// the same selector's plain rule gives it (a pressed button keeps its text
// colour over its pressed fill).
TEST(Contrast, EveryStyleSheetPairMeetsWcagAA) {
  // Has to come before the folder is listed, because the sheets are read from the program's
  // resources.
  qmRegisterResources();
  const QStringList sheets = QDir(QStringLiteral(":/styles")).entryList({QStringLiteral("*.qss")});
  ASSERT_FALSE(sheets.isEmpty());
  int pairs = 0;
  for (const QString& sheet : sheets) {
    const QList<Rule> rules = rulesOf(QStringLiteral(":/styles/") + sheet);
    QMap<QString, Rule> plain;
    for (const Rule& r : rules)
      if (withoutState(r.selector) == r.selector) {
        // Several plain rules for one selector are merged in sheet order: a later one replaces
        // what it states and leaves the rest.
        Rule& p = plain[r.selector];
        if (r.color) p.color = r.color;
        if (!r.backgrounds.isEmpty()) p.backgrounds = r.backgrounds;
        if (r.fontPixels != 15) p.fontPixels = r.fontPixels;
        if (r.weight != 400) p.weight = r.weight;
      }
    // A copy, because the missing values are filled in below.
    for (Rule r : rules) {
      const auto base = plain.constFind(withoutState(r.selector));
      if (base != plain.constEnd()) {
        if (!r.color) r.color = base->color;
        // A state that makes its background transparent must not get the plain fill back. It is
        // left with no background and is skipped below.
        if (r.backgrounds.isEmpty() && !r.transparentBack) r.backgrounds = base->backgrounds;
        if (r.fontPixels == 15) r.fontPixels = base->fontPixels;
        if (r.weight == 400) r.weight = base->weight;
      }
      if (!r.color || r.backgrounds.isEmpty()) continue;
      // Bold text is large from 56 / 3 = 18.67 pixels, tested in whole numbers: 18 gives 54 and
      // fails, 19 gives 57 and passes.
      const bool large = r.fontPixels >= 24 || (r.fontPixels * 3 >= 56 && r.weight >= 700);
      const double needed = large ? 3.0 : 4.5;
      // Text over a gradient has to be readable on each of its stops.
      for (const QColor& back : r.backgrounds) {
        ++pairs;
        EXPECT_GE(contrast(*r.color, back), needed)
            << r.file.toStdString() << " " << r.selector.toStdString() << ": " << r.color->name().toStdString()
            << " on " << back.name(QColor::HexArgb).toStdString();
      }
    }
  }
  // Without this the test would pass with nothing compared if the parser stopped finding colours.
  EXPECT_GT(pairs, 20);
}

// The pairs the palette makes without a style sheet (the application's
// QPalette, texts drawn in code).
TEST(Contrast, EveryPalettePairMeetsWcagAA) {
  struct Pair {
    const char* text;
    const char* back;
    double needed;
  };
  // Each pair asks for the full 4.5, so none depends on its text being large.
  const Pair pairs[] = {
      {"text", "background", 4.5},
      {"text", "surface", 4.5},
      {"text", "surfaceRaised", 4.5},
      {"text", "card", 4.5},
      {"textSecondary", "background", 4.5},
      {"textSecondary", "surface", 4.5},
      {"textSecondary", "card", 4.5},
      {"textMuted", "surface", 4.5},
      {"onAccent", "accent", 4.5},
      {"background", "accent", 4.5},  // highlighted text
      {"accent", "background", 4.5},
      {"link", "background", 4.5},
      {"offline", "background", 4.5},
      {"warningText", "warningSurface", 4.5},
      {"onboardingTitle", "onboardingPage", 4.5},
      {"onboardingText", "onboardingPage", 4.5},
      {"chartCaption", "chartCard", 4.5},
      {"menuGreen", "menuBackground", 4.5},
      {"presenceOnline", "surface", 4.5},
      {"presenceOffline", "surface", 4.5},
      {"statusOnline", "surface", 4.5},
      {"statusOffline", "surface", 4.5},
  };
  for (const Pair& p : pairs)
    EXPECT_GE(contrast(Theme::color(QString::fromLatin1(p.text)), Theme::color(QString::fromLatin1(p.back))), p.needed)
        << p.text << " on " << p.back;
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// The sheets name their colours "@name"; anything else passes through.
TEST(ThemeSheets, ColourNamesAreReplacedAndTheRestPassesThrough) {
  // A name is a letter and then the longest run of letters and digits. "@textSecondary2" is
  // therefore not "@textSecondary" with a 2 behind it but an unknown name, shown as magenta. An @
  // before a space, a digit or the end is plain text, and a second @ starts a new name.
  struct Case {
    const char* sheet;
    const char* resolved;
  } cases[] = {
      {"color: @text;", "color: #e8ecf1;"},
      {"@text", "#e8ecf1"},
      {"a:@accent;b:@offline", "a:#25d366;b:#f05a5a"},
      {"@accent@text", "#25d366#e8ecf1"},
      {"email@ 1x @1x @", "email@ 1x @1x @"},
      {"x: @textSecondary2;", "x: #ff00ff;"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Theme::resolveColors(QString::fromUtf8(c.sheet)), QString::fromUtf8(c.resolved)) << c.sheet;
}

}  // namespace
}  // namespace qm
