#pragma once
// Page tabs drawn as flat buttons: 160 x 20, bold navy captions, the active one cream.
#include <QTabBar>
#include <QTabWidget>

namespace ui {

class PageTabBar : public QTabBar {
  Q_OBJECT
 public:
  explicit PageTabBar(QWidget* parent = nullptr);

 protected:
  QSize tabSizeHint(int index) const override;
  QSize minimumTabSizeHint(int index) const override;
  void paintEvent(QPaintEvent* event) override;
};

// A page control whose tabs are drawn as above.
class Asn1PageControl : public QTabWidget {
  Q_OBJECT
 public:
  explicit Asn1PageControl(QWidget* parent = nullptr);
};

}  // namespace ui
