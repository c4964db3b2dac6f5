// Decoding a "logs" reply of 100,000 and of 1,000,000 sessions, against
// bare JSON parsers of the same bytes as the floor. Each size is decoded a
// few times in a row, as replies of one size follow one another.
#include <benchmark/benchmark.h>

#include <simdjson.h>
#include <QJsonDocument>
#include <nlohmann/json.hpp>

#include "service/Records.h"

namespace {

QByteArray makeLogsReply(int sessions) {
  QByteArray out = R"({"error":false,"message":"","logs":[)";
  qm::Date t = qm::parseServiceTimestamp("2026-03-10T12:00:00.000Z").value();
  for (int i = 0; i < sessions; ++i) {
    const auto in = t - std::chrono::minutes(17 * i + 3);
    const auto outT = in + std::chrono::seconds(60 + (i * 37) % 2400);
    if (i) out += ',';
    out += R"({"id":)" + QByteArray::number(sessions - i) + R"(,"phone_id":42,"check_in":")" +
           QByteArray::fromStdString(qm::formatServiceTimestamp(in)) + R"(","check_out":")" +
           QByteArray::fromStdString(qm::formatServiceTimestamp(outT)) + R"(","durations":")" +
           QByteArray::number((i * 37) % 2400 / 60 + 1) + R"( min"})";
  }
  out += "]}";
  return out;
}

const QByteArray& logsReply(std::int64_t sessions) {
  static const QByteArray small = makeLogsReply(100'000);
  static const QByteArray large = makeLogsReply(1'000'000);
  return sessions > 100'000 ? large : small;
}

void DecodeUserLog(benchmark::State& state) {
  const QByteArray& body = logsReply(state.range(0));
  for (auto _ : state) {
    auto log = qm::decodeUserLog(body);
    benchmark::DoNotOptimize(log);
  }
  state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(DecodeUserLog)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void SimdjsonParseOnly(benchmark::State& state) {
  const QByteArray& body = logsReply(state.range(0));
  simdjson::dom::parser parser;
  for (auto _ : state) {
    auto doc = parser.parse(body.constData(), static_cast<size_t>(body.size()), true);
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(SimdjsonParseOnly)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void QJsonDocumentParseOnly(benchmark::State& state) {
  const QByteArray& body = logsReply(state.range(0));
  for (auto _ : state) {
    auto doc = QJsonDocument::fromJson(body);
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(QJsonDocumentParseOnly)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void NlohmannParseOnly(benchmark::State& state) {
  const QByteArray& body = logsReply(state.range(0));
  for (auto _ : state) {
    auto doc = nlohmann::json::parse(body.constData(), body.constData() + body.size());
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(NlohmannParseOnly)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
