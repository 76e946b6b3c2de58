#pragma once
// Finds a dialog's controls by the caption the user sees.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QWidget>

namespace dialogtest {

template <typename T>
QString CaptionOf(const T* widget) {
  if constexpr (std::is_base_of_v<QGroupBox, T>) {
    return widget->title();
  } else {
    return widget->text();
  }
}

// The one child of type T with this caption; fails the test when there is not exactly one.
template <typename T>
T* ByCaption(const QWidget* parent, const QString& caption) {
  T* found = nullptr;
  int count = 0;
  for (T* child : parent->findChildren<T*>()) {
    if (CaptionOf(child) != caption) continue;
    found = child;
    ++count;
  }
  EXPECT_EQ(count, 1) << "controls captioned \"" << caption.toStdString() << "\"";
  return found;
}

}  // namespace dialogtest
