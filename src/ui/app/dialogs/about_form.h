#pragma once
// The about box: program name, version, the processor it runs on, the components it
// uses and two links to the maker's web site. Borderless; dragged by its background.
#include <QDialog>
#include <QPoint>
#include <functional>

class QLabel;

namespace ui {

class ShellContext;

class ColorButton;
class TMouseSensitiveLabel;

class TAboutForm : public QDialog {
  Q_OBJECT

 public:
  // Text of the web link; the contact link opens it + "/contact.html".
  static constexpr const char* kWebAddress = "https://www.quorvin.com";
  static constexpr const char* kTitle = "quorvin ASN.1 Decoder";

  // Produces the processor line; the default measures the clock (about half a second).
  using ProcessorLineSource = std::function<QString()>;
  // Produces the FileVersion string; empty when the program has no version block.
  using FileVersionSource = std::function<QString()>;

  explicit TAboutForm(ShellContext& shell, QWidget* parent = nullptr);

  void SetProcessorLineSource(ProcessorLineSource source);
  void SetFileVersionSource(FileVersionSource source);
  static QString MeasuredProcessorLine();
  static QString RunningFileVersion();

  // Shows the box modally.
  void Execute();
  // The steps of each showing; the costly ones run on the first showing only.
  void PrepareForShow();

  QString TitleText() const;
  QString VersionText() const;
  QString ProcessorText() const;
  TMouseSensitiveLabel* ContactLink() const { return m_contact; }
  TMouseSensitiveLabel* WebLink() const { return m_web; }

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  ShellContext& m_shell;
  void BuildLogo();
  void BuildTexts();
  void BuildLinks();

  ProcessorLineSource m_processorLine;
  FileVersionSource m_fileVersion;
  bool m_prepared = false;
  bool m_dragging = false;
  QPoint m_dragOffset;
  QLabel* m_logo = nullptr;
  QLabel* m_title = nullptr;
  QLabel* m_titleShadow = nullptr;
  QLabel* m_version = nullptr;
  QLabel* m_processor = nullptr;
  TMouseSensitiveLabel* m_contact = nullptr;
  TMouseSensitiveLabel* m_web = nullptr;
  QWidget* m_okBar = nullptr;
  ColorButton* m_ok = nullptr;
};

}  // namespace ui
