#include "timeline/Timeline_ViewController.h"

#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include "base/DateFormats.h"
#include "base/Localization.h"
#include "history/HistoryStore.h"
#include "reports/LogAggregation.h"
#include "service/Endpoints.h"
#include "timeline/TimelineView.h"
#include "ui/Theme.h"
#include "ui/ViewStyle.h"
#include "ui_Timeline_ViewController.h"

namespace qm {

namespace {
// A running session grows on today's timeline once a minute.
constexpr double kTickSeconds = 60;

// A chevron pointing left or right, in the text colour.
QIcon chevron(bool right) {
  QPixmap pm(40, 40);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Theme::color(u"text"), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const double tip = right ? 26 : 14, back = right ? 16 : 24;
  p.drawPolyline(QPolygonF({QPointF(back, 10), QPointF(tip, 20), QPointF(back, 30)}));
  return QIcon(pm);
}
}  // namespace

Timeline_ViewController::Timeline_ViewController(AppContext& ctx, QWidget* parent)
    : Screen(ctx, parent),
      ui_(std::make_unique<Ui::Timeline_ViewController>()),
      model_(new TimelineModel(
          ctx.history, [&ctx] { return ctx.scheduler.now(); }, this)) {
  ui_->setupUi(this);
  setStyleSheet(Theme::styleSheet(QStringLiteral("timeline")));
  for (QPushButton* b : {ui_->Back_Btn, ui_->LeftArrow_Btn, ui_->RightArrow_Btn}) {
    b->setIcon(chevron(b == ui_->RightArrow_Btn));
    b->setIconSize({20, 20});
  }
  prepareControls(this, {{ui_->Back_Btn, QT_TRANSLATE_NOOP("Tr", "Back")},
                         {ui_->LeftArrow_Btn, QT_TRANSLATE_NOOP("Tr", "Previous day")},
                         {ui_->RightArrow_Btn, QT_TRANSLATE_NOOP("Tr", "Next day")},
                         {ui_->timelineView, QT_TRANSLATE_NOOP("Tr", "Sessions of the day")}});
  for (QWidget* iconOnly : {ui_->Back_Btn, ui_->LeftArrow_Btn, ui_->RightArrow_Btn})
    iconOnly->setToolTip(iconOnly->accessibleName());
  ui_->timelineView->setModel(model_);

  connect(ui_->Back_Btn, &QPushButton::clicked, this, &Timeline_ViewController::Back_Action);
  for (QPushButton* b : {ui_->LeftArrow_Btn, ui_->RightArrow_Btn})
    connect(b, &QPushButton::clicked, this, [this, b] { Day_Arrow_Action(b->property("tag").toInt()); });
  connect(model_, &TimelineModel::changed, this, &Timeline_ViewController::showModel);
  connect(ui_->timelineView, &TimelineView::pointerTimeChanged, this, [this](const QString& text) {
    ui_->lbl_pointerTime->setText(text.isEmpty() ? QString() : Tr::L("Pointer at %1").arg(text));
  });
  connect(ui_->timelineView, &TimelineView::currentBarChanged, this,
          [this](const QString& text) { ui_->lbl_barInfo->setText(text); });
}

Timeline_ViewController::~Timeline_ViewController() = default;

void Timeline_ViewController::setContactsList(const QVariantList& contacts) {
  contactsGiven_ = contacts;
  std::vector<HistoryStore::Contact> list;
  for (const QVariant& v : contacts) {
    const QVariantMap m = v.toMap();
    bool ok = false;
    const qint64 id = m.value(QStringLiteral("id")).toLongLong(&ok);
    if (ok) list.push_back({id, m.value(QStringLiteral("name")).toString()});
  }
  if (ctx_.history) {
    std::vector<userList_Model> named;
    for (const auto& c : list) {
      userList_Model m;
      m.id = c.id;
      m.name = c.name;
      named.push_back(std::move(m));
    }
    ctx_.history->rememberContacts(named);
  }
  model_->setContacts(std::move(list));
}

void Timeline_ViewController::viewDidLoad() {
  ui_->lbl_Page_Title->setText(Tr::L("Timeline"));
  model_->showDay(ctx_.scheduler.now());
  if (model_->rows().empty()) model_->setContacts({});
  refreshFromService();
}

// Each contact's logs once, merged into the history (the rows follow it);
// without the service the stored sessions stay on show.
void Timeline_ViewController::refreshFromService() {
  if (!ctx_.history || !ctx_.client.isNetworkReachable()) return;
  QPointer<HistoryStore> store(ctx_.history);
  QPointer<Timeline_ViewController> self(this);
  AppContext* ctx = &ctx_;
  for (const auto& row : model_->rows()) {
    ++refreshesPending_;
    ctx_.client.sendServiceRequest(Endpoints::logs(row.contactId),
                                   [store, self, ctx, id = row.contactId](HttpReply reply) {
                                     if (self) --self->refreshesPending_;
                                     auto decoded = reply.ok ? decodeUserLog(reply.body) : std::nullopt;
                                     if (!store || !decoded || !decoded->logs) return;
                                     dropOpenEntries(*decoded->logs);
                                     store->mergeReply(id, *decoded->logs, ctx->scheduler.now());
                                   });
  }
}

void Timeline_ViewController::viewWillAppear() {
  tick_.start(ctx_.scheduler, kTickSeconds, true, [this] {
    if (model_->isToday()) model_->reload();
  });
  model_->reload();
}

void Timeline_ViewController::viewDidDisappear() { tick_.stop(); }

void Timeline_ViewController::Day_Arrow_Action(int tag) { model_->stepDay(tag != 0); }

void Timeline_ViewController::showModel() {
  const std::string locale = DeviceEnv::current().locale;
  const Date start = model_->dayStart();
  const double hours = static_cast<double>(millisOf(model_->dayEnd()) - millisOf(start)) / 3'600'000.0;
  QString day = formatSkeleton(start, DateSkeleton::date);
  // A day the clocks change on says how long it is.
  if (hours != 24) day += QStringLiteral(" · ") + Tr::L("%1 hours").arg(hours);
  ui_->lbl_day->setText(day);
  QStringList figures;
  for (const auto& row : model_->rows())
    figures << Tr::L("%1: %2 logins, %3 online")
                   .arg(row.name)
                   .arg(row.day.loginCount)
                   .arg(onlineTimeText(row.day.onlineSeconds, locale));
  ui_->lbl_figures->setText(figures.join(u'\n'));
  ui_->lbl_empty->setText(ctx_.history ? (model_->rows().empty() ? Tr::L("No contacts to show yet.") : QString())
                                       : Tr::L("The history could not be opened."));
  ui_->lbl_empty->setVisible(!ui_->lbl_empty->text().isEmpty());
  ui_->timelineView->refresh();
}

void Timeline_ViewController::Back_Action() {
  if (ctx_.navigator) ctx_.navigator->pop(this, true);
}

}  // namespace qm
