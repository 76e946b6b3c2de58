/*
 * Builds tuples of references to the listed members of the two settings structs so a test can
 * compare whole structs with one tuple equality. The ShellSettings tuple joins two std::tie calls
 * with std::tuple_cat; the second holds the service-host, result-file, mode, decode-time and
 * remote values. Same works for any type that has a Tie overload in this namespace.
 */
#pragma once
// Whole-struct comparison of the settings structs for the dialog tests.
#include <tuple>

#include "platform/shell_settings.h"

namespace dialogtest {

// The tuple refers into w, so it must not outlive the struct. A member left off this list is never
// compared by Same.
inline auto Tie(const platform::WindowDisplaySettings& w) {
  return std::tie(w.pos, w.len, w.no, w.description, w.saveInput, w.iniTree, w.iniThreshold, w.iniInput, w.iniInfo,
                  w.iniValue, w.iniDisp, w.smallFont, w.root, w.images, w.inputFront, w.showAscii, w.hexMode,
                  w.iniFilter, w.filterFile, w.onlyFilemode);
}

inline auto Tie(const platform::ShellSettings& s) {
  return std::tuple_cat(
      std::tie(s.resultDir, s.newResultWnd, s.delTemp, s.preProcPid, s.protocolPid, s.treeInit, s.protocoSid, s.pos,
               s.saveInput, s.no, s.description, s.len, s.smallFont, s.root, s.images, s.iniTree, s.iniThreshold,
               s.inputFront, s.hexMode, s.showAscii, s.iniFilter, s.filterFile, s.onlyFilemode, s.iniInput, s.iniInfo,
               s.iniValue, s.iniDisp, s.maxPDULength),
      std::tie(s.serviceHostDir, s.resultFilePath, s.currentMode, s.lastDecodeTime, s.remote.host, s.remote.timeoutMs,
               s.remote.mailAddress, s.remote.mailSubject, s.remote.mailShowDialog, s.remote.popServer,
               s.remote.popPort, s.remote.popAccount, s.remote.popPassword, s.remote.popFilter,
               s.remote.popAllowPlainLogin, s.remote.popDeadlineSeconds));
}

template <typename T>
bool Same(const T& a, const T& b) {
  // Tuple equality compares element by element with each member's own operator==.
  return Tie(a) == Tie(b);
}

}  // namespace dialogtest
