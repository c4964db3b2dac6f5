/*
 * Keeps a search field and a list on one model: each edit replaces the model's rows, and a row
 * number then means a position in that filtered list. Key presses of the field, the list and the
 * close button pass through one event filter, so the arrows can move the selection while the focus
 * stays in the field. Choosing and cancelling both set finished_, hide the picker and schedule its
 * deletion before they emit, so one picker reports at most one outcome. The presenter creates a
 * new picker per call and holds it through a pointer that clears itself on deletion.
 */
#include "ui/CountryPicker.h"

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Localization.h"
#include "ui/Theme.h"
#include "ui/ViewStyle.h"

namespace qm {

// The filtered countries, one row each: "🇩🇪  Germany  +49".
class CountryListModel final : public QAbstractListModel {
 public:
  explicit CountryListModel(QObject* parent) : QAbstractListModel(parent) {}

  // The reset makes the view drop its current index, so after each call no row is current until
  // one is set again.
  void setCountries(std::vector<Country> countries) {
    beginResetModel();
    countries_ = std::move(countries);
    endResetModel();
  }
  const std::vector<Country>& countries() const { return countries_; }

  int rowCount(const QModelIndex& parent = {}) const override {
    // Only the root has rows; a row has none below it, as Qt expects of a flat list.
    return parent.isValid() ? 0 : static_cast<int>(countries_.size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Country& c = countries_[static_cast<size_t>(index.row())];
    switch (role) {
      case Qt::DisplayRole:
        return c.flag + QStringLiteral("  ") + localName(c) + QStringLiteral("  ") + c.dialCode;
      case Qt::AccessibleTextRole:
        // Leaves the flag out, so a screen reader gets plain text such as "Germany +49".
        return localName(c) + u' ' + c.dialCode;
      case Qt::ToolTipRole:
        return localName(c);
      default:
        return {};
    }
  }

 private:
  std::vector<Country> countries_;
};

CountryPicker::CountryPicker(QWidget* parent) : Overlay(parent) {
  setObjectName(QStringLiteral("countryPicker"));
  setAccessibleName(Tr::L("Country Code"));
  setStyleSheet(Theme::styleSheet(QStringLiteral("countrypicker")));

  card_ = new QWidget(this);
  card_->setObjectName(QStringLiteral("countryPickerCard"));
  card_->setAttribute(Qt::WA_StyledBackground);

  auto* title = new QLabel(Tr::L("Country Code"), card_);
  title->setObjectName(QStringLiteral("lbl_countryPickerTitle"));
  title->setTextFormat(Qt::PlainText);

  close_ = new QPushButton(Tr::L("Close"), card_);
  close_->setObjectName(QStringLiteral("btn_close"));
  close_->setAccessibleName(Tr::L("Close"));
  close_->setCursor(Qt::PointingHandCursor);
  close_->setAutoDefault(false);

  search_ = new QLineEdit(card_);
  search_->setObjectName(QStringLiteral("tf_search"));
  search_->setPlaceholderText(Tr::L("Search country"));
  search_->setAccessibleName(Tr::L("Search country"));

  model_ = new CountryListModel(this);
  model_->setCountries(allCountries());
  list_ = new QListView(card_);
  list_->setObjectName(QStringLiteral("countryList"));
  setAccessibleScrollName(list_, Tr::L("Country Code"));
  list_->setModel(model_);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Lets the view measure one row for all; the page step in eventFilter() also takes row 0's
  // height for every row.
  list_->setUniformItemSizes(true);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  auto* header = new QHBoxLayout;
  header->addWidget(title, 1);
  header->addWidget(close_);

  auto* cardLayout = new QVBoxLayout(card_);
  cardLayout->setContentsMargins(16, 16, 16, 16);
  cardLayout->setSpacing(12);
  cardLayout->addLayout(header);
  cardLayout->addWidget(search_);
  cardLayout->addWidget(list_, 1);

  auto* layout = new QVBoxLayout(this);
  // The margins leave shade showing around the card, 48 pixels at the top, where a press cancels.
  layout->setContentsMargins(16, 48, 16, 16);
  layout->addWidget(card_);

  connect(search_, &QLineEdit::textChanged, this, &CountryPicker::applyFilter);
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { chooseRow(index.row()); });
  connect(close_, &QPushButton::clicked, this, &CountryPicker::cancel);
  search_->installEventFilter(this);
  list_->installEventFilter(this);
  close_->installEventFilter(this);
}

const std::vector<Country>& CountryPicker::shownCountries() const { return model_->countries(); }

void CountryPicker::showEvent(QShowEvent* event) {
  Overlay::showEvent(event);
  // Comes after the base class, which may have focused the first control in tab order instead.
  search_->setFocus(Qt::OtherFocusReason);
}

void CountryPicker::applyFilter(const QString& query) {
  model_->setCountries(filterCountries(query));
  // What the user typed for picks the best match with Enter.
  if (!query.trimmed().isEmpty() && model_->rowCount() > 0) list_->setCurrentIndex(model_->index(0));
}

void CountryPicker::moveSelection(int step) {
  const int rows = model_->rowCount();
  // With no rows the upper bound below would be -1, under the lower bound 0, which std::clamp does
  // not allow.
  if (rows == 0) return;
  const QModelIndex current = list_->currentIndex();
  // Of 5 rows, a step of 4 from row 3 gives 7, clamped to 4. Without a current row, either
  // direction starts at row 0.
  const int row = current.isValid() ? std::clamp(current.row() + step, 0, rows - 1) : 0;
  list_->setCurrentIndex(model_->index(row));
  list_->scrollTo(model_->index(row));
}

void CountryPicker::chooseRow(int row) {
  // Input can still arrive between hiding and the deferred deletion; finished_ turns it away.
  if (finished_ || row < 0 || row >= model_->rowCount()) return;
  finished_ = true;
  // A copy, so the signal's argument does not depend on the model's rows, which a slot could
  // replace.
  const Country country = model_->countries()[static_cast<size_t>(row)];
  hide();
  // The call comes from a signal or event of the picker's own children, so deleting at once would
  // destroy the sender while it still runs.
  deleteLater();
  emit chosen(country);
}

void CountryPicker::cancel() {
  if (finished_) return;
  finished_ = true;
  hide();
  deleteLater();
  emit cancelled();
}

bool CountryPicker::eventFilter(QObject* watched, QEvent* event) {
  // The base class follows its parent's size through this same filter, so other events must reach
  // it.
  if (event->type() != QEvent::KeyPress) return Overlay::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
    case Qt::Key_Escape:
      cancel();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (watched == close_) return false;  // the button's own press
      // Without a current row, -1 makes chooseRow() return at once, but the key is still consumed.
      chooseRow(list_->currentIndex().isValid() ? list_->currentIndex().row() : -1);
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      if (watched != search_) return false;  // the list moves by itself
      {
        // A viewport 400 high with rows of 30 gives a page of 13. An empty list reports a height
        // of -1, which the inner max turns into a divisor of 1; the outer max keeps the step at
        // least 1.
        const int page = std::max(1, list_->viewport()->height() / std::max(1, list_->sizeHintForRow(0)));
        const int step = key->key() == Qt::Key_Up       ? -1
                         : key->key() == Qt::Key_Down   ? 1
                         : key->key() == Qt::Key_PageUp ? -page
                                                        : page;
        moveSelection(step);
      }
      return true;
    default:
      break;
  }
  // Typing while the list has the focus goes on into the search field.
  if (watched == list_ && !key->text().isEmpty() && key->text().at(0).isPrint()) {
    search_->setFocus(Qt::OtherFocusReason);
    // The event passes this filter again with search_ as the watched object, so it goes on to the
    // field and does not loop.
    QCoreApplication::sendEvent(search_, event);
    return true;
  }
  return Overlay::eventFilter(watched, event);
}

// A tap on the shade around the card cancels, as the close button does.
void CountryPicker::mousePressEvent(QMouseEvent* event) {
  if (!card_->geometry().contains(event->position().toPoint())) {
    cancel();
    return;
  }
  Overlay::mousePressEvent(event);
}

// Without qm:: the name would find this member and recurse endlessly.
std::optional<Country> WidgetCountryPicker::currentCountry() const { return qm::currentCountry(); }

void WidgetCountryPicker::present(QWidget* over, std::function<void(const Country&)> chosen) {
  dismiss();
  auto* picker = new CountryPicker(over);
  shown_ = picker;
  // With the picker as context, the connection and the stored callback go when the picker does.
  QObject::connect(picker, &CountryPicker::chosen, picker, [chosen = std::move(chosen)](const Country& country) {
    if (chosen) chosen(country);
  });
  picker->showInFront();
}

void WidgetCountryPicker::dismiss() {
  if (!shown_) return;
  CountryPicker* picker = shown_;
  // Cleared before hiding, so a nested call during the hide finds nothing shown. No signal is
  // emitted here, so the callback does not run.
  shown_ = nullptr;
  picker->hide();
  picker->deleteLater();
}

}  // namespace qm
