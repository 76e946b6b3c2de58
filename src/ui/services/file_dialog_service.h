#pragma once
// File-open, file-save and folder dialogs go through this interface so that tests
// can script the user's choice.
#include <QString>
#include <optional>

class QWidget;

namespace ui {

class FileDialogService {
 public:
  virtual ~FileDialogService() = default;
  // `filter` uses Qt's form: "INI (*.ini);;All (*)"; empty for no filter.
  virtual std::optional<QString> OpenFile(QWidget* parent, const QString& title, const QString& startDir,
                                          const QString& filter) = 0;
  virtual std::optional<QString> SaveFile(QWidget* parent, const QString& title, const QString& startPath,
                                          const QString& filter) = 0;
  virtual std::optional<QString> PickFolder(QWidget* parent, const QString& title, const QString& startDir) = 0;
};

}  // namespace ui
