#include "frontends/terminal/job_control.h"

#include <csignal>

#include "frontends/terminal/signal_watch.h"

namespace hollowmere {

bool JobControl::handle_signals() {
  if (signals_.take_suspend_request()) {
    if (!handed_back_) {
      actions_.hand_back_terminal();
      handed_back_ = true;
    }
    actions_.stop_process(SIGTSTP);
  }
  const bool continued = signals_.take_continued();
  const bool resized = signals_.take_resize();
  if (signals_.ending_signal() != 0) return false;
  // After any stop, the shell has had the terminal and put its own modes on it.
  if (continued) handed_back_ = true;
  if (handed_back_) {
    if (actions_.in_foreground()) {
      actions_.take_back_terminal();  // one repaint, in the window's size now
      handed_back_ = false;
    } else if (continued) {
      // Continued in the background (bg): it stops again until fg continues
      // it in the foreground.
      actions_.stop_process(SIGTTOU);
    }
    return true;
  }
  if (resized) actions_.follow_window_size();
  return true;
}

}  // namespace hollowmere
