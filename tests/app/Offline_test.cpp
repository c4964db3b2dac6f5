// A machine with no network at all, only loopback (the test runs in a
// network namespace of its own, see in-offline-namespace.sh): the app's
// client, with the system's own reachability check and real transport,
// reaches the development service on loopback and logs in.
#include <gtest/gtest.h>
#include <QTest>

#include "platform/linux/NetworkReachability.h"
#include "service/Endpoints.h"
#include "support/LiveApp.h"

namespace qm {
namespace {

struct Presenter : CallPresenter {
  void showProgress() override {}
  void dismissProgress(double) override {}
  void showAlert(const QString& title, const QString&) override { alerts << title; }
  QStringList alerts;
};

TEST(Offline, TheServiceOnLoopbackIsReachedWithNoNetworkAtAll) {
  NetworkReachability system;
  // Where the system's network backend answers, it says what is true here:
  // no network. A check that trusted it alone refused every call.
  std::printf("the system's reachability says: %s\n", system.isReachable() ? "reachable" : "no network");

  test::LiveService live;
  FixedCredentials credentials(live.base, QString());
  test::LiveApp app(live.base);
  ServiceClient client(app.http, system, credentials);
  Presenter presenter;
  QObject owner;
  QString outcome;
  runServiceCall(client, presenter, &owner,
                 Endpoints::login(QStringLiteral("6B1D2E3F-4A5B-4C6D-8E7F-0123456789AB"), QStringLiteral("ab01cd02")),
                 {[&](const JsonReply&, const QByteArray&) { outcome = QStringLiteral("logged in"); },
                  [&](const JsonReply& reply) { outcome = QStringLiteral("refused: ") + reply.message(); },
                  [&] { outcome = QStringLiteral("transport failure"); }});
  EXPECT_TRUE(presenter.alerts.isEmpty()) << presenter.alerts.join(u'|').toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !outcome.isEmpty(); }, 15000)) << "no answer";
  EXPECT_EQ(outcome, QStringLiteral("logged in"));
}

}  // namespace
}  // namespace qm
