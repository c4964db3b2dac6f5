#pragma once
// The day's timeline: every watched contact's sessions of one day as bars on
// one shared axis, from the local history, stepping day by day and updating
// as presence pushes arrive. Opened from the contact list, which hands over
// its contacts (the property "contacts": a list of maps with "id" and
// "name"); without them it shows the contacts the history knows.
#include <memory>

#include "timeline/TimelineModel.h"
#include "ui/Screen.h"

namespace Ui {
class Timeline_ViewController;
}

namespace qm {

class Timeline_ViewController : public Screen {
  Q_OBJECT
  Q_PROPERTY(QVariantList contacts READ contactsList WRITE setContactsList)
 public:
  explicit Timeline_ViewController(AppContext& ctx, QWidget* parent = nullptr);
  ~Timeline_ViewController() override;

  void setContactsList(const QVariantList& contacts);
  QVariantList contactsList() const { return contactsGiven_; }
  const TimelineModel& model() const { return *model_; }
  // The contacts' logs asked for at load whose answer (of any kind) has not
  // come yet.
  int refreshesPending() const { return refreshesPending_; }

  void viewDidLoad() override;
  void viewWillAppear() override;
  void viewDidDisappear() override;

 public slots:
  void Back_Action();
  // Tag 0 the day before, any other the day after.
  void Day_Arrow_Action(int tag);

 private:
  void showModel();
  void refreshFromService();

  std::unique_ptr<Ui::Timeline_ViewController> ui_;
  TimelineModel* model_;
  ScopedTimer tick_;
  QVariantList contactsGiven_;
  int refreshesPending_ = 0;
};

}  // namespace qm
