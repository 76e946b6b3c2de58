/*
 * Keeps a process-wide list of the shell contexts that exist and routes the static Services
 * accessors and the free ShowError, ShowInformation and ShowHelpTopic calls to the newest one.
 * Each ShellContext calls Enter when it is built and Leave when it is destroyed, so Current is
 * valid only while at least one lives.
 */
#include "ui/services/services.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "ui/services/shell_context.h"

namespace ui {
namespace {

// A function-local static, so the list exists before the first Enter whatever the order of static
// initialisation.
std::vector<const ShellContext*>& Living() {
  static std::vector<const ShellContext*> shells;
  return shells;
}

}  // namespace

void Services::Enter(const ShellContext& shell) {
  Living().push_back(&shell);
}

void Services::Leave(const ShellContext& shell) {
  std::vector<const ShellContext*>& shells = Living();
  // Removes the shell wherever it sits, so contexts may end in any order; a shell that never
  // entered leaves the list unchanged.
  shells.erase(std::remove(shells.begin(), shells.end(), &shell), shells.end());
}

const ShellContext& Services::Current() {
  assert(!Living().empty());
  // The most recently entered context that still lives.
  return *Living().back();
}

MessageService& Services::Messages() {
  return Current().Messages();
}

FileDialogService& Services::FileDialogs() {
  return Current().FileDialogs();
}

UrlOpener& Services::Urls() {
  return Current().Urls();
}

void ShowError(QWidget* parent, const QString& text, const QString& caption) {
  Services::Current().ShowError(parent, text, caption);
}

void ShowInformation(QWidget* parent, const QString& text, const QString& caption) {
  Services::Current().ShowInformation(parent, text, caption);
}

bool ShowHelpTopic(viewlogic::HelpContext context) {
  return Services::Current().ShowHelpTopic(context);
}

}  // namespace ui
