// Help, FAQ, privacy and terms pages, and the store lookup.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "DevServiceFixture.h"

namespace qmdev::test {
namespace {

TEST(Pages, ServedByLanguageWithA404ForOthers) {
  DevService svc;
  struct Case {
    const char* path;
    int status;
    const char* contentType;
    const char* contains;
  };
  const Case cases[] = {
      {"/help/Help_en.html", 200, "text/html", "<html lang=\"en\">"},
      {"/help/Help_de.html", 200, "text/html", "<html lang=\"de\">"},
      {"/faq/Faq_en.html", 200, "text/html", "<html lang=\"en\">"},
      {"/faq/Faq_de.html", 200, "text/html", "<html lang=\"de\">"},
      {"/help/Help_es.html", 200, "text/html", "<html lang=\"es\">"},
      {"/help/Help_fr.html", 200, "text/html", "<html lang=\"fr\">"},
      {"/faq/Faq_es.html", 200, "text/html", "<html lang=\"es\">"},
      {"/faq/Faq_fr.html", 200, "text/html", "<html lang=\"fr\">"},
      {"/help/Help_it.html", 404, "text/html", ""},
      {"/faq/Faq_pt.html", 404, "text/html", ""},
      {"/faq/Faq_en.htm", 404, "text/html", ""},
      {"/AppPolicy/Vantory%20Varirid%20Online.html", 200, "text/html", "Privacy Policy"},
      {"/AppPolicy/Vantory_Varirid_Online_TermsofuseandAgreement-V2.pdf", 200, "application/pdf", "%PDF-1."},
  };
  httplib::Client cli("127.0.0.1", svc.port());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto get = cli.Get(c.path);
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, c.status);
    EXPECT_EQ(get->get_header_value("Content-Type").rfind(c.contentType, 0), 0u)
        << get->get_header_value("Content-Type");
    EXPECT_NE(get->body.find(c.contains), std::string::npos);
    // The web page screen checks that a page exists with HEAD.
    auto head = cli.Head(c.path);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, c.status);
  }
  // The terms document is a complete PDF.
  const std::string pdf = cli.Get("/AppPolicy/Vantory_Varirid_Online_TermsofuseandAgreement-V2.pdf")->body;
  EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
}

TEST(Pages, StoreLookupAnswersTheConfiguredVersion) {
  ServiceConfig config;
  config.storeVersion = "1.10.2";
  DevService svc(config);
  const Reply r = svc.call("GET", "/lookup?bundleId=app.quillmark.desktop");
  ASSERT_EQ(r.status, 200);
  const auto doc = QJsonDocument::fromJson(QByteArray::fromStdString(r.body)).object();
  const auto results = doc["results"].toArray();
  ASSERT_EQ(results.size(), 1);
  ASSERT_TRUE(results[0].toObject()["version"].isString());
  EXPECT_EQ(results[0].toObject()["version"].toString(), QStringLiteral("1.10.2"));

  const auto none = QJsonDocument::fromJson(QByteArray::fromStdString(svc.call("GET", "/lookup").body)).object();
  EXPECT_TRUE(none["results"].isArray());
  EXPECT_TRUE(none["results"].toArray().isEmpty());
}

}  // namespace
}  // namespace qmdev::test
