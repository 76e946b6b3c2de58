#pragma once
// The file-mode input frame: the input file of a pre-processor and a mailbox frame for
// the results that come back by mail.
#include <QWidget>

class QGroupBox;
class QPushButton;

namespace ui {

class ShellContext;

class MailboxFrameHost;
class PathPanel;
class TButton_Frame;
class TPop3_Frame;

class TFile_Frame : public QWidget {
  Q_OBJECT
 public:
  explicit TFile_Frame(MailboxFrameHost& host, QWidget* parent = nullptr);

  // Wires "..." to the file chooser; inside the main window the button has no action.
  void WireFileChooser();
  // The "..." command: an open dialog for the input file.
  void ChooseInputFile();
  // A chosen or dropped file becomes the input file.
  void SetInputFile(const QString& path);
  QString InputFile() const { return m_inputFile; }

  QGroupBox* MainDataGroup() const { return m_mainData; }
  QGroupBox* FileGroup() const { return m_fileGroup; }
  PathPanel* FilePanel() const { return m_filePanel; }
  QPushButton* Browse_Button() const { return m_browse; }
  TButton_Frame* ButtonFrame() const { return m_buttons; }
  TPop3_Frame* Mailbox() const { return m_mailbox; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ShellContext& m_shell;
  void PlaceFileRow();
  void UpdateDecode();

  QString m_inputFile;
  QGroupBox* m_mainData;
  QGroupBox* m_fileGroup;
  PathPanel* m_filePanel;
  QPushButton* m_browse;
  TButton_Frame* m_buttons;
  TPop3_Frame* m_mailbox;
  bool m_chooserWired = false;
};

}  // namespace ui
