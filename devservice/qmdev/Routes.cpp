// Routing: which handler answers an address, bearer authentication, and
// the envelope for every refusal; pages and the store lookup outside /api/.
#include <optional>
#include <string_view>

#include "qmdev/Crypto.h"
#include "qmdev/Pages.h"
#include "qmdev/ServiceInternal.h"

namespace qmdev {

// Registers handlers on the router. The library tries the patterns of a method in the order they
// were added and the first match wins, so the order here is part of the routing.
void Service::installRoutes() {
  auto api = [this](const httplib::Request& req, httplib::Response& res) { dispatchApi(req, res); };
  // Must stay ahead of "/api/.*", which matches this address too and would send it to dispatchApi,
  // whose table has no row for it.
  server_->Get("/api/push/stream",
               [this](const httplib::Request& req, httplib::Response& res) { openPushStream(req, res); });
  server_->Get("/api/.*", api);
  server_->Post("/api/.*", api);
  server_->Put("/api/.*", api);
  server_->Delete("/api/.*", api);
  server_->Patch("/api/.*", api);
  // The catch-all for GET comes last, or it would take the API addresses as well.
  server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) { serveOther(req, res); });
  // This handler runs outside dispatchApi and serveOther, so it turns a Refusal into its own
  // status here. Uncaught, it would reach the exception handler below and become a 500.
  server_->Post("/dev/unlink", [this](const httplib::Request& req, httplib::Response& res) {
    try {
      serveDevUnlink(req, res);
    } catch (const Refusal& r) {
      sendJson(res, r.status(), envelopeJson(true, r.what()));
    }
  });

  // Handlers read the query decoded; one that is not valid UTF-8 is refused
  // before any of them could echo its bytes into a JSON reply.
  server_->set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    for (const auto& [key, value] : req.params) {
      if (isValidUtf8(key) && isValidUtf8(value)) continue;
      // The first bad key or value settles the reply, and Handled keeps the request from being
      // routed.
      sendJson(res, 400, envelopeJson(true, "The query string is not valid UTF-8"));
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });

  // Everything the library refuses by itself (oversized bodies, unknown
  // methods) still answers with the envelope.
  server_->set_error_handler(
      httplib::Server::HandlerWithResponse([](const httplib::Request& req, httplib::Response& res) {
        // The library also calls this for error replies a handler has already written. Those have
        // a body and must go out unchanged.
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        // A POST to "/nowhere" matches no pattern and gets the HTML page. An unrouted address
        // under "/api/" goes on to the envelope below.
        if (req.path.rfind("/api/", 0) != 0 && res.status == 404) {
          sendHtml(res, 404, "Not Found", "There is no page at this address.");
          return httplib::Server::HandlerResponse::Handled;
        }
        const int status = res.status;
        const std::string message = status == 413   ? "The request body is larger than 1 MiB"
                                    : status == 404 ? "Unknown endpoint"
                                                    : "The request was refused";
        sendJson(res, status, envelopeJson(true, message));
        return httplib::Server::HandlerResponse::Handled;
      }));
  server_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    sendJson(res, 500, envelopeJson(true, "Internal error"));
  });
}

std::int64_t Service::authenticate(const httplib::Request& req, std::string* tokenHash) {
  const std::string header = req.get_header_value("Authorization");
  static constexpr std::string_view prefix = "Bearer ";
  if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0)
    throw Refusal(401, "Log in first: this call needs the bearer token of a logged-in device");
  const std::string hash = sha256Hex(std::string_view(header).substr(prefix.size()));
  const auto find = [&](Db& db) -> std::optional<std::int64_t> {
    auto q = db.query("SELECT id FROM users WHERE token_hash = ?1", hash);
    if (q.next()) return q.i64(0);
    return std::nullopt;
  };
  // Only the demo notes each call (its world's last use); otherwise the
  // lookup is a read that waits for no one.
  std::optional<std::int64_t> id;
  if (config_.demo) {
    id = store_->transact([&](Db& db) {
      const auto user = find(db);
      if (user) useDemoWorld(db, *user, clock_->now());
      return user;
    });
  } else {
    id = store_->read(find);
  }
  if (!id) throw Refusal(401, "Unknown bearer token: log in again");
  if (tokenHash) *tokenHash = hash;
  return *id;
}

void Service::dispatchApi(const httplib::Request& req, httplib::Response& res) {
  // The app sends some paths with a leading "/" after the "/api/" of its
  // base address ("/api//user/info"); both spellings name one endpoint.
  std::string_view name(req.path);
  // The "/api/.*" patterns match the whole path, so these 5 characters are present.
  name.remove_prefix(5);
  while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  const std::string& m = req.method;

  using Handler = std::string (Service::*)(const Call&);
  struct Route {
    std::string_view method, name;
    Handler handler;
  };
  // One name may have several rows, one for each method, as "contact" does.
  static constexpr Route routes[] = {
      {"GET", "user/info", &Service::userInfo},
      {"GET", "user/init", &Service::userInit},
      {"POST", "user/verifyPhone", &Service::verifyPhone},
      {"GET", "contact", &Service::listContacts},
      {"POST", "contact", &Service::addContact},
      {"PUT", "contact", &Service::updateContact},
      {"DELETE", "contact", &Service::deleteContact},
      {"POST", "contact/verify", &Service::verifyContact},
      {"POST", "contact/resendOtp", &Service::resendOtp},
      {"POST", "logs", &Service::contactLogs},
      {"GET", "support/messages", &Service::supportMessages},
      {"POST", "support/messages", &Service::sendSupportMessage},
      {"POST", "support/read", &Service::markSupportRead},
      {"GET", "support/unread", &Service::supportUnread},
  };
  try {
    // Login stays out of the table because every row is authenticated first, and a client logging
    // in has no token yet.
    if (name == "login") {
      if (m != "POST") throw Refusal(405, "Use POST for this endpoint");
      sendJson(res, 200, login(req));
      return;
    }
    // Tells a wrong method from a wrong name: GET on "logs" ends as 405, any method on "nothing"
    // as 404. Both are decided without checking the token.
    bool known = false;
    for (const auto& r : routes) {
      if (r.name != name) continue;
      known = true;
      if (r.method != m) continue;
      // The braces evaluate left to right, so authentication finishes before the clock is read.
      // The handler then works with that single instant throughout.
      const Call call{req, authenticate(req), clock_->now()};
      sendJson(res, 200, (this->*r.handler)(call));
      return;
    }
    throw Refusal(known ? 405 : 404, known ? "This method is not allowed here" : "Unknown endpoint");
  } catch (const Refusal& r) {
    // HTTP expects a 401 to name the scheme the client should use.
    if (r.status() == 401) res.set_header("WWW-Authenticate", "Bearer");
    sendJson(res, r.status(), envelopeJson(true, r.what()));
  } catch (const std::exception& e) {
    // The details go to the console only; the client gets a fixed message.
    say(std::string("request failed: ") + e.what());
    sendJson(res, 500, envelopeJson(true, "Internal error"));
  }
}

void Service::serveOther(const httplib::Request& req, httplib::Response& res) {
  const std::string& path = req.path;
  try {
    if (const Page* page = findPage(path)) {
      res.status = 200;
      res.set_content(std::string(page->body), std::string(page->contentType));
      return;
    }
    if (path == "/lookup") {
      JsonOut o;
      o.beginObject();
      const std::string bundle = req.get_param_value("bundleId");
      // The count must agree with the array: a missing or empty bundleId gives 0 and no entry, any
      // other gives one entry with the configured store version.
      o.key("resultCount").num(bundle.empty() ? 0 : 1).key("results").beginArray();
      if (!bundle.empty())
        o.beginObject().key("bundleId").str(bundle).key("version").str(config_.storeVersion).endObject();
      o.endArray().endObject();
      sendJson(res, 200, o.take());
      return;
    }
    // Returns what lies between prefix and suffix: "/qr/abc.png" has 11 characters, less 4 and 4
    // leaves "abc". The length test comes first so that the subtractions cannot wrap and the two
    // parts cannot overlap.
    auto tail = [&](std::string_view prefix, std::string_view suffix = {}) -> std::optional<std::string> {
      if (path.size() < prefix.size() + suffix.size() || path.compare(0, prefix.size(), prefix) != 0) return {};
      if (path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) return {};
      return path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
    };
    // "/qr/.png" yields an empty token, which still counts as a match, so the serve functions can
    // receive an empty string.
    if (auto token = tail("/qr/", ".png")) return serveQrImage(*token, res);
    if (auto token = tail("/dev/link/")) return serveDevLink(*token, res);
    if (auto code = tail("/dev/pair/")) return serveDevPair(*code, res);
    if (auto id = tail("/dev/otp/")) return serveDevOtp(req, *id, res);
    sendHtml(res, 404, "Not Found", "There is no page at this address.");
  } catch (const Refusal& r) {
    sendJson(res, r.status(), envelopeJson(true, r.what()));
  } catch (const std::exception& e) {
    say(std::string("request failed: ") + e.what());
    sendJson(res, 500, envelopeJson(true, "Internal error"));
  }
}

}  // namespace qmdev
