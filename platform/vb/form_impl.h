// Inside the layer only: the state of a form, which its window and its geometry (form.cpp,
// form_geometry.cpp) share.
#pragma once

#include "platform/layer_only.h"

#include <QEventLoop>
#include <QMargins>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include "platform/vb/form.h"

namespace vb {

struct Form::Impl {
  QPointer<QWidget> widget;
  win::HWND handle = 0;
  QEventLoop* modalLoop = nullptr;
  bool initialized = false;
  bool unloading = false;
  vb::StdFont font;
  OLE_COLOR back = vbButtonFace;
  int borderStyle = vbSizable;
  bool controlBox = true;
  int mousePointer = vbDefault;
  bool keyPreview = false;
  QMargins Frame() const;
  // The window's outer size, its frame counted even before the window system has framed it.
  QSize OuterSize() const;
  void SetOuterSize(QSize outer);
  // An outer size asked for before the window system framed the window: applied once the frame is
  // known, so the window ends up with the outer size it was given.
  QSize pendingOuter;
  bool OuterPending() const;
  // Maximised with a fixed border: the window fills the screen's work area by its own size and
  // place, since a window manager may keep a window without a maximise button from maximising.
  bool fillsWorkArea = false;
  void FillWorkArea();
  // Maximised, it is shown full screen where the desktop's panels take a part of the screen.
  bool coversScreen = false;
  bool PanelsOnScreen() const;
};

// A window of a fixed border style: the user cannot size it.
inline bool FixedSize(int borderStyle) {
  return borderStyle == vbFixedSingle || borderStyle == vbFixedDouble || borderStyle == vbFixedToolWindow;
}

}  // namespace vb
