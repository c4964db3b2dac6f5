#pragma once
// A layer over the whole of its parent: a shade that dims what is below,
// kept to the parent's rect as it resizes, shown in front of its siblings.
// Alerts, the progress overlay and the home screen's popups are overlays;
// what they carry (a card) is their own.
#include <QColor>
#include <QPointer>
#include <QWidget>

namespace qm {

class Overlay : public QWidget {
  Q_OBJECT
  // The colour laid over the parent (the palette's "shade" unless set).
  Q_PROPERTY(QColor shade READ shade WRITE setShade)
 public:
  explicit Overlay(QWidget* parent = nullptr);

  QColor shade() const { return shade_; }
  void setShade(const QColor& color);

  // Covers the parent, shows and comes to the front.
  void showInFront();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void followParent();

  QColor shade_;
  QPointer<QWidget> followed_;
};

}  // namespace qm
