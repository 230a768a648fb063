// frmWelcome: the welcome window of the start-up road. "Продолжить" stores "Welcome" = 0 when the
// box "Не показывать больше это сообщение" is ticked, unloads the window and shows the
// getting-started window when its switch is on, else the main window. Closed by its frame (or in
// any way but its button) it only unloads, and as no window of the program is left then, it ends
// the program.
#pragma once

#include <functional>

#include "platform/vb/controls.h"
#include "platform/vb/form.h"
#include "platform/vb/picturebox.h"

class frmWelcome : public vb::Form {
 public:
  vb::PictureBox picTop{*this};
  vb::Label lblTitle{picTop};
  vb::PictureBox picLineTop{*this};
  vb::Label lblWelcome{*this};
  vb::PictureBox picLine{*this};
  vb::CheckBox chkDoNotShowThisDialog{*this};
  vb::CommandButton cmdContinue{*this};

  // `endProgram` ends the program: what the window calls when it goes without a window after it.
  explicit frmWelcome(std::function<void()> endProgram);

 protected:
  void Design() override;
  void Form_Load() override;
  void Form_Unload(int& cancel) override;

 private:
  void cmdContinue_Click();

  std::function<void()> endProgram_;
  // Set by "Продолжить" before it unloads the window: another window follows.
  bool handingOn_ = false;
};
