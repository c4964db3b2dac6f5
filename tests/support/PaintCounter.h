#pragma once
// Counts the paint events that watched widgets receive, by object name:
// what a change on screen makes the repaint manager draw again.
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <map>
#include <string>

namespace qm::test {

class PaintCounter final : public QObject {
 public:
  void watch(QWidget* w) { w->installEventFilter(this); }
  std::map<std::string, int> counts;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++counts[o->objectName().toStdString()];
    return false;
  }
};

}  // namespace qm::test
