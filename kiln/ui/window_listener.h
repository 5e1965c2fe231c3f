#pragma once

#include "kiln/ui/ui_event.h"

namespace kiln::ui {

// Window notifications; all arrive on the UI thread.
class WindowListener {
 public:
  virtual ~WindowListener() = default;

  virtual void OnOpened(UIEvent& e) {}
  virtual void OnClosing(UIEvent& e) {}
  // Asked before a close request is honoured; false keeps the window open.
  virtual bool OnCloseRequested(UIEvent& e) { return true; }
  virtual void OnResize(UIEvent& e) {}
  virtual void OnDpiChanged(UIEvent& e) {}
  virtual void OnGotFocus(UIEvent& e) {}
  virtual void OnLostFocus(UIEvent& e) {}
  virtual void OnFileDrop(FileDropEvent& e) {}
  virtual void OnMonitorUpdate(UIEvent& e) {}
  virtual void OnClosed(UIEvent& e) {}
};

// Input notifications, in descending priority order until one marks the
// event handled.
class WindowInputListener {
 public:
  virtual ~WindowInputListener() = default;

  virtual void OnKeyDown(KeyEvent& e) {}
  virtual void OnKeyUp(KeyEvent& e) {}
  virtual void OnKeyChar(TextEvent& e) {}
  virtual void OnMouseDown(MouseEvent& e) {}
  virtual void OnMouseMove(MouseEvent& e) {}
  virtual void OnMouseUp(MouseEvent& e) {}
  virtual void OnMouseWheel(MouseEvent& e) {}
  virtual void OnTouchEvent(TouchEvent& e) {}
};

}  // namespace kiln::ui
