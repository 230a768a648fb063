/*
 * Keeps the window objects the core acts on, each handed over by the window itself, and gives them
 * to core routines. frmMain and frmDecoding dereference their pointer unchecked, so a window must
 * be set before it is used; frmOpening may return null. StateChanged tells the main window only
 * when one is set, and the error boxes build their text here.
 */
#include "core/main_window.h"

#include <new>

#include "core/state_flag.h"
#include "platform/vb/error.h"
#include "platform/vb/msgbox.h"
#include "platform/vb/strings.h"

namespace core {
namespace {
// Null until the matching setter runs; passing null to a setter removes the window again.
MainWindowServices* mainWindow = nullptr;
DecodingWindowServices* decodingWindow = nullptr;
OpeningWindowServices* openingWindow = nullptr;
}  // namespace

void SetMainWindow(MainWindowServices* window) { mainWindow = window; }
void SetDecodingWindow(DecodingWindowServices* window) { decodingWindow = window; }
MainWindowServices& frmMain() { return *mainWindow; }
bool HasMainWindow() { return mainWindow != nullptr; }
DecodingWindowServices& frmDecoding() { return *decodingWindow; }
void SetOpeningWindow(OpeningWindowServices* window) { openingWindow = window; }
OpeningWindowServices* frmOpening() { return openingWindow; }

void StateChanged() {
  if (mainWindow != nullptr) mainWindow->CoreStateChanged();
}

void ShowErrorBox(std::int32_t number, const std::u16string& description) {
  vb::MsgBox(u"Произошла ошибка № " + vb::CStr(static_cast<std::int64_t>(number)) + u"\r\n" + description, vb::vbCritical,
             kProgramTitle);
}

void ShowOutOfMemory() {
  // A box that cannot be shown for want of memory itself tells nothing more; it must not carry the
  // failure on.
  try {
    ShowErrorBox(vb::err::kOutOfMemory, vb::StandardErrorText(vb::err::kOutOfMemory));
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace core
