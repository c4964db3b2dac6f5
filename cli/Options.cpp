#include "Options.h"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

#include "base/DeviceEnv.h"

namespace qm::cli {
namespace {

constexpr qsizetype kUsageWidth = 100;
constexpr qsizetype kOptionColumn = 20;  // where an option's help starts

const OptionSpec* find(const std::vector<OptionSpec>& options, const QString& name) {
  for (const OptionSpec& o : options)
    if (name == QLatin1String(o.name)) return &o;
  return nullptr;
}

// An argument as an option: its name without the dashes, and the value
// after '=' if it has one; none for "-", "--" and what has no dash.
struct Spelled {
  QString written;  // as typed, up to '='
  QString name;
  bool hasValue = false;
};
std::optional<Spelled> spelled(const QString& arg) {
  if (arg.size() < 2 || !arg.startsWith(u'-') || arg == QLatin1String("--")) return std::nullopt;
  Spelled s;
  const qsizetype eq = arg.indexOf(u'=');
  s.written = eq < 0 ? arg : arg.left(eq);
  s.hasValue = eq >= 0;
  s.name = s.written.mid(s.written.startsWith(QLatin1String("--")) ? 2 : 1);
  return s;
}

bool isHelp(const QString& name) { return name == QLatin1String("h") || name == QLatin1String("help"); }

// Why QCommandLineParser refused `args`, naming the argument: it reads them
// as the walk below does (a value option takes the next argument whatever it
// is; "--" ends the options).
QString refusal(const std::vector<OptionSpec>& options, const QStringList& args, const QCommandLineParser& parser) {
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--")) break;
    const auto s = spelled(args[i]);
    if (!s) continue;
    const OptionSpec* spec = find(options, s->name);
    if (!spec && !isHelp(s->name)) return QStringLiteral("unknown option '%1' (try --help)").arg(s->written);
    const bool takesValue = spec && spec->value;
    if (!takesValue && s->hasValue) return QStringLiteral("%1 takes no value").arg(s->written);
    if (takesValue && !s->hasValue) {
      if (i + 1 >= args.size()) return QStringLiteral("%1 needs a value").arg(s->written);
      ++i;
    }
  }
  return parser.errorText();
}

QString placeholder(const OptionSpec& o) {
  QString s = QStringLiteral("--") + QLatin1String(o.name);
  if (o.value) s += u' ' + QLatin1String(o.value);
  return s;
}

}  // namespace

std::optional<QString> ParsedOptions::value(const char* name) const {
  const auto at = values_.constFind(QLatin1String(name));
  if (at == values_.cend()) return std::nullopt;
  return *at;
}

std::variant<ParsedOptions, QString> parseOptions(const std::vector<OptionSpec>& options, const QStringList& args) {
  QCommandLineParser parser;
  // One dash or two name the same long option: -h is --help.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  QList<QCommandLineOption> declared;
  for (const OptionSpec& o : options) {
    QCommandLineOption option(QString::fromLatin1(o.name));
    if (o.value) option.setValueName(QString::fromLatin1(o.value));
    declared.append(option);
  }
  declared.append(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
  parser.addOptions(declared);
  // The parser counts the program's name first.
  if (!parser.parse(QStringList{QStringLiteral("quillmark-cli")} + args)) return refusal(options, args, parser);
  ParsedOptions parsed;
  parsed.help_ = parser.isSet(QStringLiteral("help"));
  for (const OptionSpec& o : options) {
    const QString name = QString::fromLatin1(o.name);
    if (!parser.isSet(name)) continue;
    parsed.given_.insert(name);
    if (o.value) parsed.values_.insert(name, parser.values(name).constLast());
  }
  if (!parser.positionalArguments().isEmpty())
    return QStringLiteral("unexpected argument '%1' (try --help)").arg(parser.positionalArguments().front());
  return parsed;
}

QString usageLines(const char* command, const QStringList& forms, const std::vector<OptionSpec>& options) {
  // Options that a form names itself are not repeated after it.
  const auto named = [&forms](const OptionSpec& o) {
    const QRegularExpression word(QStringLiteral("--%1(?![A-Za-z0-9-])").arg(QLatin1String(o.name)));
    return std::any_of(forms.begin(), forms.end(), [&](const QString& f) { return word.match(f).hasMatch(); });
  };
  QStringList rest;
  for (const OptionSpec& o : options)
    if (!named(o)) rest << u'[' + placeholder(o) + u']';
  rest << QStringLiteral("[-h|--help]");
  QString out;
  const QString lead = QStringLiteral("quillmark-cli ") + QLatin1String(command) + u' ';
  const QString indent(QStringLiteral("Usage: ").size() + lead.size(), u' ');
  const QStringList shapes = forms.isEmpty() ? QStringList{QString()} : forms;
  for (qsizetype i = 0; i < shapes.size(); ++i) {
    QString line = (i == 0 ? QStringLiteral("Usage: ") : QStringLiteral("       ")) + lead;
    QStringList words = shapes[i].isEmpty() ? QStringList{} : QStringList{shapes[i]};
    words += rest;
    bool first = true;
    for (const QString& w : words) {
      if (!first && line.size() + 1 + w.size() > kUsageWidth) {
        out += line + u'\n';
        line = indent;
      } else if (!first) {
        line += u' ';
      }
      line += w;
      first = false;
    }
    out += line + u'\n';
  }
  return out;
}

QString optionsTable(const std::vector<OptionSpec>& options) {
  QString out;
  const auto row = [&out](const QString& left, const QString& help) {
    QString l = QStringLiteral("  ") + left;
    l += QString(std::max<qsizetype>(1, kOptionColumn - l.size()), u' ');
    QString text = help;
    text.replace(u'\n', u'\n' + QString(kOptionColumn, u' '));
    out += l + text + u'\n';
  };
  for (const OptionSpec& o : options) row(placeholder(o), QString::fromUtf8(o.help));
  row(QStringLiteral("-h, --help"), QStringLiteral("show this help."));
  return out;
}

std::optional<Date> parseInstant(const QString& text, const std::string& timeZone) {
  if (text.size() == 10) {
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (!day.isValid()) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar cal(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZone)), status);
    if (U_FAILURE(status)) return std::nullopt;
    // A midnight that a clock change skips starts the day at the end of the
    // gap; a repeated one at its first occurrence.
    cal.setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    cal.setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    cal.clear();
    cal.set(day.year(), day.month() - 1, day.day(), 0, 0, 0);
    const UDate start = cal.getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return dateFromMillis(static_cast<std::int64_t>(start));
  }
  if (auto d = parseServiceTimestamp(text.toStdString())) return d;
  const QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!dt.isValid() || dt.timeSpec() == Qt::LocalTime) return std::nullopt;
  return dateFromMillis(dt.toMSecsSinceEpoch());
}

std::optional<QString> readInstants(const ParsedOptions& given,
                                    std::initializer_list<std::pair<const char*, std::optional<Date>*>> fields,
                                    const std::string& timeZone) {
  for (const auto& [name, field] : fields) {
    const auto v = given.value(name);
    if (!v) continue;
    *field = parseInstant(*v, timeZone);
    if (!*field)
      return QStringLiteral("--%1: '%2' is not an ISO-8601 date (2026-12-18) or instant with Z or an offset")
          .arg(QLatin1String(name), *v);
  }
  return std::nullopt;
}

std::variant<std::optional<std::string>, QString> timeZoneOption(const ParsedOptions& given) {
  const auto zone = given.value("tz");
  if (!zone) return std::optional<std::string>{};
  if (!isKnownTimeZone(zone->toStdString())) return QStringLiteral("unknown time zone '%1'").arg(*zone);
  return std::optional<std::string>{zone->toStdString()};
}

}  // namespace qm::cli
