#pragma once
// A screen's outlets, found by the names of its layout.
#include <gtest/gtest.h>
#include <QWidget>

namespace qm::test {

// The widget named `name` below `root`; a test failure (and nullptr) when
// there is none.
template <class T = QWidget>
T* outlet(const QWidget* root, const char* name) {
  T* widget = root->findChild<T*>(QLatin1String(name));
  if (!widget) ADD_FAILURE() << "no " << name << " on the screen";
  return widget;
}

}  // namespace qm::test
