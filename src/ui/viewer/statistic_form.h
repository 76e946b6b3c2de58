#pragma once
// The statistics dialog a result window owns: the decoder statistics of the selected
// message and the time the decode took.
#include <QDialog>
#include <array>

#include "platform/shell_settings.h"
#include "result/statistics.h"

class QLabel;
class QPushButton;

namespace ui {

class TStatistic_Form : public QDialog {
  Q_OBJECT

 public:
  // The dialog's rows, top to bottom.
  enum class Row { InputLength, AnalyzedLength, ErrorCode, ErrorDescription, DecodingTime };
  static constexpr int kRowCount = 5;

  // The flags are the shell's: `DialogActive` is set while the dialog is active.
  explicit TStatistic_Form(platform::ProcessFlags& flags, QWidget* parent = nullptr);

  // Puts the value texts into the rows.
  void SetRows(const result::StatisticsRows& rows);

  // Shows the dialog modally; `DialogActive` stays set until it closes.
  int Execute();

  QString CaptionText(Row row) const;
  QString ValueText(Row row) const;
  QLabel* ValueLabel(Row row) const { return m_values[static_cast<std::size_t>(row)]; }
  QPushButton* OkButton() const { return m_ok; }

  void done(int result) override;

 protected:
  bool event(QEvent* event) override;

 private:
  platform::ProcessFlags& m_flags;
  std::array<QLabel*, kRowCount> m_captions{};
  std::array<QLabel*, kRowCount> m_values{};
  QPushButton* m_ok = nullptr;
};

}  // namespace ui
