#pragma once
// A drop-down list anchored under a button: it opens downward over the
// window, its top `topOffset` below the anchor's top (the anchor's height
// unless set), as wide as the anchor, one row of `cellHeight` per entry (as
// many as fit above the window's bottom; the rest scroll). A click on a row
// or Return on the current row chooses it; Up and Down move; Escape or a
// click anywhere outside the list (the anchor aside) closes it without a
// choice, and so does its button going out of sight. The selection action
// runs after the list has closed.
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class QListWidget;

namespace qm {

class DropDown final : public QWidget {
  Q_OBJECT
 public:
  // The list belongs to the window of `anchor` and goes with the anchor.
  explicit DropDown(QWidget* anchor);
  ~DropDown() override;

  // Moves the list under another button of the same screen (one list
  // shared by several buttons); an open list closes first.
  void setAnchor(QWidget* anchor);
  QWidget* anchor() const { return anchor_; }

  void setDataSource(const QStringList& items);
  const QStringList& dataSource() const { return items_; }
  void setCellHeight(int height);
  int cellHeight() const { return cellHeight_; }
  // Distance from the anchor's top to the list's top.
  void setTopOffset(int offset) { topOffset_ = offset; }
  int topOffset() const { return topOffset_ < 0 && anchor_ ? anchor_->height() : topOffset_; }
  // Called with the chosen row and its text.
  void setSelectionAction(std::function<void(int index, const QString& item)> action) {
    selectionAction_ = std::move(action);
  }

  // Opens the list under its anchor with the focus on it; a list already
  // open stays as it is.
  void open();
  // Closes the list without a choice.
  void close();
  bool isOpen() const { return isVisible(); }
  // The row that Return would choose (-1 for none).
  int currentRow() const;
  // Chooses `row` as a click would.
  void choose(int row);

  QListWidget* list() const { return list_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();

  QPointer<QWidget> anchor_;
  QPointer<QWidget> focusBefore_;
  QListWidget* list_;
  QStringList items_;
  int cellHeight_ = 60;
  int topOffset_ = -1;
  std::function<void(int, const QString&)> selectionAction_;
};

}  // namespace qm
