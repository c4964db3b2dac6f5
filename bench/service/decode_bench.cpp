// Decoding a "logs" reply of 100,000 sessions, against bare JSON parsers of
// the same bytes as the floor.
#include <benchmark/benchmark.h>

#include <simdjson.h>
#include <QJsonDocument>
#include <nlohmann/json.hpp>

#include "service/Records.h"

namespace {

const QByteArray& logsReply() {
  static const QByteArray body = [] {
    QByteArray out = R"({"error":false,"message":"","logs":[)";
    qm::Date t = qm::parseServiceTimestamp("2026-03-10T12:00:00.000Z").value();
    for (int i = 0; i < 100000; ++i) {
      const auto in = t - std::chrono::minutes(17 * i + 3);
      const auto outT = in + std::chrono::seconds(60 + (i * 37) % 2400);
      if (i) out += ',';
      out += R"({"id":)" + QByteArray::number(100000 - i) + R"(,"phone_id":42,"check_in":")" +
             QByteArray::fromStdString(qm::formatServiceTimestamp(in)) + R"(","check_out":")" +
             QByteArray::fromStdString(qm::formatServiceTimestamp(outT)) + R"(","durations":")" +
             QByteArray::number((i * 37) % 2400 / 60 + 1) + R"( min"})";
    }
    out += "]}";
    return out;
  }();
  return body;
}

void DecodeUserLog(benchmark::State& state) {
  const QByteArray& body = logsReply();
  for (auto _ : state) {
    auto log = qm::decodeUserLog(body);
    benchmark::DoNotOptimize(log);
  }
  state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(DecodeUserLog)->Unit(benchmark::kMillisecond);

void SimdjsonParseOnly(benchmark::State& state) {
  const QByteArray& body = logsReply();
  simdjson::dom::parser parser;
  for (auto _ : state) {
    auto doc = parser.parse(body.constData(), static_cast<size_t>(body.size()), true);
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(SimdjsonParseOnly)->Unit(benchmark::kMillisecond);

void QJsonDocumentParseOnly(benchmark::State& state) {
  const QByteArray& body = logsReply();
  for (auto _ : state) {
    auto doc = QJsonDocument::fromJson(body);
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(QJsonDocumentParseOnly)->Unit(benchmark::kMillisecond);

void NlohmannParseOnly(benchmark::State& state) {
  const QByteArray& body = logsReply();
  for (auto _ : state) {
    auto doc = nlohmann::json::parse(body.constData(), body.constData() + body.size());
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(NlohmannParseOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
