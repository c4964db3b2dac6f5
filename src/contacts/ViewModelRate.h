#pragma once
// The rating prompt: at chosen appearances of the home screen it asks the
// user whether they enjoy the app. A happy answer opens the store page, an
// unhappy one stops the regular prompting, "Later" starts the count again
// and the write-us link opens a mail to support with the overlay left in
// place.
//
// The counting is in free functions over the settings, so that it is
// tested without widgets; ViewModelRate shows the overlay and carries out
// the answers.
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace qm {

class AppContext;
class RatePopUp;
class SettingsStore;

// Whether the prompt may show for `buildVersion`: the version stored at the
// last prompt is absent or another one (an empty one always differs).
bool ratingVersionDiffers(const SettingsStore& settings, const QString& buildVersion);
// Starts the count again: no checks counted, no version prompted for.
// Flushes.
void resetRatingCount(SettingsStore& settings);
// Counts one check and tells whether the overlay is to show. A user who
// declined is asked again on every 100th check; one who has neither rated
// nor declined on the 4th check of every 5; one who rated, never.
bool countRatingCheck(SettingsStore& settings, const QString& buildVersion);

class ViewModelRate : public QObject {
  Q_OBJECT
 public:
  // `buildVersion` is the build number the prompt is remembered for.
  explicit ViewModelRate(AppContext& ctx, QString buildVersion = QString(), QObject* parent = nullptr);
  ~ViewModelRate() override;

  // Counts a check and shows the overlay over `host` when it is time.
  // `host` is where the overlay and the mail alert appear.
  void checkAndShowRatePopUp(QWidget* host);

  // The overlay shown last (nullptr before the first or once answered).
  RatePopUp* ratePopUp() const;
  QWidget* host() const { return vcr; }

 public slots:
  // The four answers (the overlay's buttons).
  void rateUs();
  void dontLike();
  void writeUs();
  void laterRemind();

 private:
  void showRatePopUp();
  void removeRatePopUp();

  AppContext& ctx_;
  const QString buildVersion_;
  QPointer<QWidget> vcr;  // the host of the last check
  QPointer<RatePopUp> ratePopUp_;
};

}  // namespace qm
