// Both ways of linking against the development service on loopback, with
// the application's real network and timers: the pairing-code way shows the
// service's code and, once the code is "entered in WhatsApp" (the service's
// development endpoint), lands back on the contact list with the success
// message; the QR way shows the service's QR image, which the test reads
// back with ZXing and follows to link the account.
#define ZX_USE_UTF8 1  // text() gives UTF-8
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include "linking/NumberCode_ViewController.h"
#include "linking/Number_ViewController.h"
#include "linking/QR_ViewController.h"
#include "support/FakeCountryPicker.h"
#include "support/LiveApp.h"
#include "ui/AlertCenter.h"

namespace qm {
namespace {

constexpr int kWaitMs = 20000;
const QString kRoot = QStringLiteral("Main_ViewController");

// A GET on the service's development pages ("scanning", "entering the code").
bool visit(test::LiveApp& app, const QString& url) {
  const std::optional<HttpReply> got = app.devPage("GET", url);
  return got && DevServiceClient::succeeded(*got);
}

// The text of the QR code in `shown`, read as a scanner would (with a quiet
// zone around it); empty when none is found.
QString readQr(const QPixmap& shown) {
  QImage canvas(shown.width() + 80, shown.height() + 80, QImage::Format_Grayscale8);
  canvas.fill(Qt::white);
  {
    QPainter p(&canvas);
    p.drawPixmap(40, 40, shown);
  }
  const ZXing::ImageView view(canvas.constBits(), canvas.width(), canvas.height(), ZXing::ImageFormat::Lum,
                              static_cast<int>(canvas.bytesPerLine()));
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  const ZXing::Result result = ZXing::ReadBarcode(view, hints);
  return result.isValid() ? QString::fromStdString(result.text()) : QString();
}

class LinkingEndToEnd : public ::testing::Test {
 protected:
  LinkingEndToEnd() : app(live.base) {}

  // A returning user, logged in by the contact list, account not linked.
  void SetUp() override {
    ASSERT_TRUE(app.launch(QStringLiteral("7A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D")));
    app.showHome(homeWindow);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.ctx.globals.loginSucceeded; }, kWaitMs)) << "logged in";
    linkWindow.resize(390, 844);
    linkWindow.show();
  }

  template <class S, class... Args>
  S* open(Args&&... args) {
    auto* s = new S(app.ctx, std::forward<Args>(args)..., &linkWindow);
    s->setGeometry(linkWindow.rect());
    s->show();
    s->loadIfNeeded();
    s->viewWillAppear();
    return s;
  }

  // The success message came up over the linking screens and the stack is
  // back at the contact list.
  ::testing::AssertionResult landedHome() {
    const bool ok = QTest::qWaitFor(
        [&] {
          const Alert* a = AlertCenter::of(&linkWindow)->current();
          return a && a->title == QLatin1String("Zezuvor Successfully Connected");
        },
        kWaitMs);
    if (!ok) return ::testing::AssertionFailure() << "no success message";
    if (app.navigator.stack != QStringList{kRoot})
      return ::testing::AssertionFailure() << "stack: " << app.navigator.stack.join(u',').toStdString();
    if (!app.ctx.globals.phoneConnected) return ::testing::AssertionFailure() << "not marked linked";
    return ::testing::AssertionSuccess();
  }

  // What the alert on show over the linking screens says, for messages.
  QString alertText() {
    const Alert* a = AlertCenter::of(&linkWindow)->current();
    return a ? a->title + QStringLiteral(" / ") + a->message : QStringLiteral("none");
  }

  // The service as a new user meets it: no demo account, so the user's
  // WhatsApp account starts unlinked.
  test::LiveService live{[](qmdev::ServiceConfig& c) { c.demo = false; }};
  test::LiveApp app;
  QWidget homeWindow;
  QWidget linkWindow;
};

TEST_F(LinkingEndToEnd, ThePairingCodeWayShowsTheServiceCodeAndLandsHome) {
  app.navigator.stack = {kRoot, QStringLiteral("GetStarted_ViewController"), QStringLiteral("Number_ViewController")};
  test::FakeCountryPicker picker;
  picker.current =
      Country{QStringLiteral("DE"), QStringLiteral("Germany"), QStringLiteral("+49"), QStringLiteral("🇩🇪")};
  auto* number = open<Number_ViewController>(picker);
  number->findChild<QLineEdit*>(QStringLiteral("tf_Number"))->setText(QStringLiteral("151 1234 5678"));
  number->findChild<QPushButton*>(QStringLiteral("btn_Next"))->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.navigator.stack.back() == "NumberCode_ViewController"; }, kWaitMs))
      << "the service's code opens the pairing-code screen; stack " << app.navigator.stack.join(u',').toStdString()
      << "; alert " << alertText().toStdString();
  const QString code = app.ctx.globals.pairingCode;
  ASSERT_EQ(code.size(), 8) << code.toStdString();

  auto* codeScreen = open<NumberCode_ViewController>();
  EXPECT_EQ(codeScreen->findChild<QLabel*>(QStringLiteral("lbl_OTP"))->text(), code.left(4) + " - " + code.mid(4));
  // The user enters the code in WhatsApp.
  ASSERT_TRUE(visit(app, app.dev.pageAddress(QStringLiteral("dev/pair/") + code)));
  EXPECT_TRUE(landedHome());
  EXPECT_FALSE(codeScreen->isPollPending()) << "the poll ends with the link";
}

TEST_F(LinkingEndToEnd, TheQrWayShowsTheServiceImageThatCarriesTheDevLink) {
  app.navigator.stack = {kRoot, QStringLiteral("GetStarted_ViewController"), QStringLiteral("QR_ViewController")};
  auto* qr = open<QR_ViewController>();
  auto* image = qr->findChild<QLabel*>(QStringLiteral("QR_image_View"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !qr->shownQrImage().isNull(); }, kWaitMs))
      << "the QR image shows; shown " << qr->shownImageName().toStdString() << "; alert " << alertText().toStdString();
  EXPECT_TRUE(qr->shownImageName().isEmpty());
  const QString link = readQr(image->pixmap());
  ASSERT_TRUE(link.startsWith(app.dev.pageAddress(QStringLiteral("dev/link/")))) << link.toStdString();
  // The phone scans it.
  ASSERT_TRUE(visit(app, link));
  EXPECT_TRUE(landedHome());
}

// ---------------------------------------------------------------------------
// A hostile image source

// A scripted service on loopback: "/user/info" says "not linked" with the
// QR image at `qr`, "/user/init" gives a link, and the image paths answer
// badly: 40 MB of bytes, a body that trickles in forever, a web page.
class HostileService : public QObject {
 public:
  explicit HostileService(QString qrPath) : qr_(std::move(qrPath)) {
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }
  QString base() const { return origin() + QStringLiteral("api/"); }
  QString origin() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()); }
  int hits(const QString& path) const { return hits_.value(path); }

 private:
  void serve(QTcpSocket* socket) {
    QByteArray& request = buffers_[socket];
    request += socket->readAll();
    if (!request.contains("\r\n\r\n")) return;
    const QString path = QString::fromLatin1(request.split(' ').value(1));
    buffers_.remove(socket);
    ++hits_[path];
    if (path.endsWith(QLatin1String("/user/info"))) {
      const QString qr = qr_.startsWith(u'/') ? origin() + qr_.mid(1) : qr_;
      reply(socket, "application/json",
            R"({"error":false,"instance_data":{"phone_connected":false,"qr":")" + qr.toUtf8() +
                R"(","user":{"id":""}}})");
    } else if (path.endsWith(QLatin1String("/user/init"))) {
      reply(socket, "application/json", R"({"error":false,"qrcode":{"url":"https://qr.example/share.png"}})");
    } else if (path == QLatin1String("/big.png")) {
      reply(socket, "image/png", QByteArray(40 * 1024 * 1024, 'x'));
    } else if (path == QLatin1String("/page.png")) {
      reply(socket, "image/png", "<html><body>not a picture</body></html>");
    } else if (path == QLatin1String("/slow.png")) {
      socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 100000000\r\n\r\n");
      auto* drip = new QTimer(socket);
      connect(drip, &QTimer::timeout, socket, [socket] { socket->write("x"); });
      drip->start(200);
    } else {
      reply(socket, "text/plain", "not found", 404);
    }
  }
  static void reply(QTcpSocket* socket, const char* type, const QByteArray& body, int status = 200) {
    socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: " + type +
                  "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n");
    socket->write(body);
    socket->disconnectFromHost();
  }

  QString qr_;
  QTcpServer server_;
  QHash<QTcpSocket*, QByteArray> buffers_;
  QHash<QString, int> hits_;
};

TEST(LinkingHostileImage, TheQrScreenStaysResponsiveAndPolling) {
  const struct {
    const char* name;
    const char* qr;  // a path on the scripted service, or an address
  } cases[] = {
      {"40 MB image", "/big.png"},
      {"slow image", "/slow.png"},
      {"not an image", "/page.png"},
      {"file address", "file:///etc/passwd"},
      {"ftp address", "ftp://127.0.0.1/qr.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HostileService hostile{QString::fromLatin1(c.qr)};
    test::LiveApp app(hostile.base());
    app.navigator.stack = {kRoot, QStringLiteral("GetStarted_ViewController"), QStringLiteral("QR_ViewController")};
    QWidget window;
    window.resize(390, 844);
    window.show();
    auto* qr = new QR_ViewController(app.ctx, &window);
    qr->setGeometry(window.rect());
    qr->show();
    qr->setImageDeadline(2.0);
    qr->loadIfNeeded();
    qr->viewWillAppear();

    ASSERT_TRUE(QTest::qWaitFor([&] { return qr->shownImageName() == QLatin1String("linkNotConnectedIcon"); }, kWaitMs))
        << "shown: " << qr->shownImageName().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return hostile.hits(QStringLiteral("/api//user/init")) >= 1; }, kWaitMs))
        << "a fresh link is asked for";
    ASSERT_TRUE(QTest::qWaitFor([&] { return hostile.hits(QStringLiteral("/api//user/info")) >= 2; }, kWaitMs))
        << "the poll goes on";
    EXPECT_LE(hostile.hits(QStringLiteral("/slow.png")), 1) << "one download at a time";
    EXPECT_TRUE(qr->shownQrImage().isNull());
    EXPECT_EQ(AlertCenter::of(&window)->current(), nullptr);
    // Still answering the user: Back leaves at once.
    qr->findChild<QPushButton*>(QStringLiteral("btn_back"))->click();
    EXPECT_EQ(app.navigator.stack.back(), "GetStarted_ViewController");
    delete qr;
  }
}

}  // namespace
}  // namespace qm
