/*
 * Checks the plain-text body of a support mail and the mailto URL that carries it. The body is
 * compared character for character with a fixed layout. The URL is built from an address and a
 * body, then read back through QUrl and QUrlQuery to show that the text was neither changed nor
 * split. An address that is not one plain mailbox, such as one that smuggles in a cc, must give an
 * invalid URL.
 */
#include "app/SupportMail.h"

#include <gtest/gtest.h>
#include <QUrlQuery>

namespace qm {
namespace {

TEST(SupportMailTest, BodyCarriesBuildIdentityAndSystem) {
  const QString id = QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301");
  EXPECT_EQ(supportMailBody(QStringLiteral("Write your message/issue here."), QStringLiteral("7"), id,
                            QStringLiteral("Debian GNU/Linux 12 (bookworm)")),
            QStringLiteral("Write your message/issue here.\n \n \n \n \n \nApp Version: 7 ;   \n UUID : ") + id +
                QStringLiteral(" \n OS Version: Debian GNU/Linux 12 (bookworm) "));
}

TEST(SupportMailTest, TheBodyTravelsPercentEncodedAndComesBackWhole) {
  const QString body = QStringLiteral("Hi & thanks?\n a+b = 100% #1 Grüße");
  const QUrl url = supportMailUrl(QStringLiteral("help@quillmark.app"), body);
  ASSERT_TRUE(url.isValid());
  EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
  EXPECT_EQ(url.path(), QStringLiteral("help@quillmark.app"));
  const QByteArray encoded = url.toEncoded();
  // Spaces and line breaks are %20 and %0A, never "+" or raw.
  EXPECT_TRUE(encoded.contains("%20")) << encoded.constData();
  EXPECT_TRUE(encoded.contains("%0A")) << encoded.constData();
  EXPECT_FALSE(encoded.contains(' '));
  EXPECT_FALSE(encoded.contains('+'));
  // "&", "?", "#" inside the body do not start a header or a fragment.
  EXPECT_FALSE(url.hasFragment());
  const QUrlQuery query(url);
  // One item means the body's "&" stayed data. Left raw, "Hi & thanks" would be cut at the "&"
  // into two query items, and the comparison below would get only the part before it.
  EXPECT_EQ(query.queryItems().size(), 1);
  EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), body);
}

TEST(SupportMailTest, AnAddressThatIsNotOneMailboxOpensNothing) {
  for (const char* address : {"", "help", "help@quillmark.app?cc=x@evil.example", "a@b.c&bcc=d@e.f", "a b@c.de",
                              "help@quillmark.app\nBcc: x@y.zz"})
    EXPECT_FALSE(supportMailUrl(QString::fromUtf8(address), QStringLiteral("x")).isValid()) << address;
}

}  // namespace
}  // namespace qm
