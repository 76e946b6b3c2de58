/*
 * Builds the parts of the main window that the other modes use: the tree frame, the information
 * page, the left button panel, the status lamps, the main menu and the banner. Each constructor
 * puts its child widgets in a box layout, with the frame as their parent, so Qt frees them
 * together with the frame. The menu and the banner come from free functions that return them for
 * the caller to place. The lamps always paint the same grey disc, and no code here changes their
 * colour.
 */
#include "ui/app/main_form_panels.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/controls/tool_icons.h"

namespace ui {

namespace {

// The panel's width in pixels. setFixedWidth keeps it from changing when the window is resized.
constexpr int kLeftPanelWidth = 88;
// The side of each lamp's square in pixels. The disc is drawn one pixel inside it, so a 12-pixel
// lamp shows a 10-pixel circle.
constexpr int kLampSize = 12;

// The expanding horizontal policy stretches each button to the panel's width, and the fixed
// vertical policy keeps every button at its natural height.
QToolButton* PanelButton(QWidget* parent, const QString& caption, const QIcon& icon) {
  auto* button = new QToolButton(parent);
  button->setText(caption);
  button->setIcon(icon);
  button->setIconSize(QSize(32, 32));
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setAutoRaise(true);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return button;
}

class Lamp : public QWidget {
 public:
  explicit Lamp(QWidget* parent) : QWidget(parent) { setFixedSize(kLampSize, kLampSize); }

 protected:
  // Shrinking the rect by one pixel on each side keeps the antialiased outline inside the widget,
  // so no edge is clipped.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::darkGray);
    painter.setBrush(Qt::gray);
    painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
  }
};

}  // namespace

// The tree is created in the initialiser with the frame as its parent, and zero margins let it
// fill the frame.
TTree_Frame::TTree_Frame(QWidget* parent) : QFrame(parent), m_tree(new QTreeWidget(this)) {
  setObjectName("TTree_Frame");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_tree->setHeaderHidden(true);
  layout->addWidget(m_tree);
}

TInfo_Frame::TInfo_Frame(QWidget* parent) : QFrame(parent) {
  setObjectName("TInfo_Frame");
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(
      "quorvin ASN.1 Decoder\n\nDecodes ASN.1 data encoded with the Basic Encoding Rules and shows the "
      "result as a tree beside the bytes.",
      this);
  // Plain text stops Qt from guessing rich text from the content. Word wrap and centring let the
  // paragraph reflow to the frame's width.
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignCenter);
  layout->addWidget(text);
}

TLeftButton_Panel::TLeftButton_Panel(QWidget* parent) : QFrame(parent) {
  setObjectName("TLeftButton_Panel");
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setFixedWidth(kLeftPanelWidth);
  auto* layout = new QVBoxLayout(this);
  Info_SB = PanelButton(this, "Info", ProgramIcon());
  Direct_SB = PanelButton(this, "Direct Mode", ToolIcon(ToolIconId::TextMode));
  File_SB = PanelButton(this, "File Mode", ToolIcon(ToolIconId::OpenBerFile));
  Asn1_SB = PanelButton(this, "ASN.1", ToolIcon(ToolIconId::GridMode));
  Exit_SB = PanelButton(this, "Exit", ToolIcon(ToolIconId::Exit));
  // The four mode buttons stack from the top, and the stretch pushes Exit to the bottom edge.
  for (QToolButton* button : {Info_SB, Direct_SB, File_SB, Asn1_SB}) layout->addWidget(button);
  layout->addStretch(1);
  layout->addWidget(Exit_SB);
}

TStatusLamps::TStatusLamps(QWidget* parent) : QFrame(parent) {
  setObjectName("TStatusLamps");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 0, 2, 0);
  // The lamps take the frame as their parent and are not kept in any member.
  for (int i = 0; i < kLampCount; ++i) layout->addWidget(new Lamp(this));
}

// The actions stay in the returned struct so the caller can connect them. The bar is parented to
// owner but hidden before it is returned.
MainMenu MakeMainMenu(QWidget* owner) {
  MainMenu menu;
  menu.bar = new QMenuBar(owner);
  menu.bar->setObjectName("MainMenu");
  QMenu* file = menu.bar->addMenu("&File");
  menu.emailResult = file->addAction("eMail Result");
  file->addSeparator();
  menu.exit = file->addAction("E&xit");
  QMenu* help = menu.bar->addMenu("&Help");
  menu.index = help->addAction("&Index");
  menu.about = help->addAction("&About");
  menu.bar->hide();
  return menu;
}

// The label is bold, four points above its default size, white on navy. setAutoFillBackground is
// needed, or the palette's Window colour would not be painted behind the text.
QLabel* MakeBanner(QWidget* parent) {
  auto* banner = new QLabel("quorvin ASN.1 Decoder", parent);
  banner->setObjectName("Banner");
  banner->setTextFormat(Qt::PlainText);
  QFont font = banner->font();
  font.setBold(true);
  font.setPointSize(font.pointSize() + 4);
  banner->setFont(font);
  banner->setMargin(6);
  banner->setAutoFillBackground(true);
  QPalette colours = banner->palette();
  colours.setColor(QPalette::Window, QColor(0, 0, 128));
  colours.setColor(QPalette::WindowText, Qt::white);
  banner->setPalette(colours);
  return banner;
}

}  // namespace ui
