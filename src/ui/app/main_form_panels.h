#pragma once
// The parts of the main window that the family's other modes use: the left button
// panel, the status bar with its lamps, the banner, the bottom panel, the main menu,
// the tree frame and the information frame. The ASN.1 mode hides them all.
#include <QFrame>

class QAction;
class QLabel;
class QMenuBar;
class QStatusBar;
class QToolButton;
class QTreeWidget;

namespace ui {

// The tree frame of the family's protocol tree; its handlers have no action.
class TTree_Frame : public QFrame {
  Q_OBJECT
 public:
  explicit TTree_Frame(QWidget* parent = nullptr);
  QTreeWidget* Tree() const { return m_tree; }

 private:
  QTreeWidget* m_tree;
};

// The information page of ModeInfo.
class TInfo_Frame : public QFrame {
  Q_OBJECT
 public:
  explicit TInfo_Frame(QWidget* parent = nullptr);
};

class TLeftButton_Panel : public QFrame {
  Q_OBJECT
 public:
  explicit TLeftButton_Panel(QWidget* parent = nullptr);
  QToolButton* Info_SB;
  QToolButton* Direct_SB;
  QToolButton* File_SB;
  QToolButton* Asn1_SB;
  QToolButton* Exit_SB;
};

// Three lamps for the Service Host's state; all off while no Service Host runs.
class TStatusLamps : public QFrame {
  Q_OBJECT
 public:
  explicit TStatusLamps(QWidget* parent = nullptr);
  static constexpr int kLampCount = 3;
};

struct MainMenu {
  QMenuBar* bar = nullptr;
  QAction* emailResult = nullptr;  // no action
  QAction* exit = nullptr;
  QAction* index = nullptr;
  QAction* about = nullptr;
};

// The menu, built but never put on the window.
MainMenu MakeMainMenu(QWidget* owner);

// The banner above the frames.
QLabel* MakeBanner(QWidget* parent);

}  // namespace ui
