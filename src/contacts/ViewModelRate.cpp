#include "contacts/ViewModelRate.h"

#include <QSysInfo>
#include <QUrl>

#include "app/AppContext.h"
#include "app/SupportMail.h"
#include "base/BuildConfig.h"
#include "base/Localization.h"
#include "contacts/RatePopUp.h"
#include "ui/ShareSheet.h"

namespace qm {

using K = UserDefaultsKeys;

namespace {

// A user who declined is asked again when the count reaches a multiple of
// this.
constexpr int kDeclinedInterval = 100;
// A user who has not answered is asked on this check and the count starts
// again on the next one.
constexpr int kAskOnCheck = 4;
constexpr int kRestartOnCheck = 5;

// The marketing version the mail reports ("1.0" if the build has none).
QString marketingVersion() {
  static const QString version = [] {
    const QString v = QStringLiteral(QM_APP_VERSION);
    return v.isEmpty() ? QStringLiteral("1.0") : v;
  }();
  return version;
}

}  // namespace

bool ratingVersionDiffers(const SettingsStore& settings, const QString& buildVersion) {
  const std::optional<QString> last = settings.getText(K::lastVersionPromptedForReview);
  return !last || last->isEmpty() || *last != buildVersion;
}

void resetRatingCount(SettingsStore& settings) {
  settings.setInt(K::processCompletedCount, 0);
  settings.setText(K::lastVersionPromptedForReview, QString());
  settings.flush();
}

bool countRatingCheck(SettingsStore& settings, const QString& buildVersion) {
  // Read once, before this check changes anything.
  const bool differs = ratingVersionDiffers(settings, buildVersion);
  bool show = false;

  if (settings.getBool(K::dontLike)) {
    const int count = settings.getInt(K::processCompletedCount) + 1;
    settings.setInt(K::processCompletedCount, count);
    settings.flush();
    if (count % kDeclinedInterval == 0 && differs) show = true;
  }

  if (!settings.getBool(K::RateGiven)) {
    const int count = settings.getInt(K::processCompletedCount) + 1;
    settings.setInt(K::processCompletedCount, count);
    settings.flush();
    if (count == kAskOnCheck) {
      if (differs) show = true;
    } else if (count >= kRestartOnCheck) {
      resetRatingCount(settings);
    }
  }
  return show;
}

ViewModelRate::ViewModelRate(AppContext& ctx, QString buildVersion, QObject* parent)
    : QObject(parent),
      ctx_(ctx),
      buildVersion_(buildVersion.isNull() ? QStringLiteral(QM_BUILD_VERSION) : std::move(buildVersion)) {}

ViewModelRate::~ViewModelRate() = default;

RatePopUp* ViewModelRate::ratePopUp() const { return ratePopUp_; }

void ViewModelRate::checkAndShowRatePopUp(QWidget* host) {
  vcr = host;
  if (countRatingCheck(ctx_.settings, buildVersion_)) showRatePopUp();
}

void ViewModelRate::showRatePopUp() {
  if (!vcr) return;
  // An overlay from an earlier check stays; the answers act on this one.
  auto* popup = new RatePopUp(vcr);
  connect(popup, &RatePopUp::happyTapped, this, &ViewModelRate::rateUs);
  connect(popup, &RatePopUp::unhappyTapped, this, &ViewModelRate::dontLike);
  connect(popup, &RatePopUp::writeUsTapped, this, &ViewModelRate::writeUs);
  connect(popup, &RatePopUp::laterTapped, this, &ViewModelRate::laterRemind);
  popup->showInFront();
  ratePopUp_ = popup;
}

void ViewModelRate::removeRatePopUp() {
  if (!ratePopUp_) return;
  RatePopUp* popup = ratePopUp_;
  ratePopUp_ = nullptr;
  popup->hide();
  // The answer arrives from one of its buttons: it goes once that is done.
  popup->deleteLater();
}

void ViewModelRate::rateUs() {
  // Without the screen it was asked on, the answer is not taken.
  if (!vcr) return;
  // The desktop has no review prompt of its own: rating happens on the
  // store page, in the browser.
  const QUrl store = webPageAddress(ctx_.config.appStorePage);
  if (store.isValid()) ctx_.platform.desktop.openUrl(store);
  SettingsStore& settings = ctx_.settings;
  settings.setText(K::lastVersionPromptedForReview, buildVersion_);
  settings.setBool(K::RateGiven, true);
  settings.flush();
  resetRatingCount(settings);
  removeRatePopUp();
}

void ViewModelRate::dontLike() {
  SettingsStore& settings = ctx_.settings;
  settings.setBool(K::dontLike, true);
  settings.setBool(K::RateGiven, true);
  settings.flush();
  removeRatePopUp();
}

void ViewModelRate::laterRemind() {
  resetRatingCount(ctx_.settings);
  removeRatePopUp();
}

void ViewModelRate::writeUs() {
  // The overlay stays: the mail program opens beside the window.
  if (!vcr) return;
  const QString body = supportMailBody(Tr::L("Write your message/issue here."), marketingVersion(),
                                       ctx_.credentials.deviceIdentity(), QSysInfo::prettyProductName());
  openMail(vcr, ctx_, supportMailUrl(ctx_.config.supportMail, body));
}

}  // namespace qm
