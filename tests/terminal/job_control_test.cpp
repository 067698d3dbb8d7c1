// Ctrl-Z, bg and fg, and the signals around them, as a shell with job
// control sends them: what the game does to the terminal and to itself.
#include "frontends/terminal/job_control.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "frontends/terminal/signal_watch.h"

namespace hollowmere {
namespace {

// The terminal and the process, as job control sees them: what it did to
// them, in order, and the shell's answer to each stop.
class RecordedActions : public JobControl::Actions {
 public:
  std::vector<std::string> done;
  bool foreground = true;
  // What the shell does while the game is stopped by each signal; by
  // default nothing, as where no shell waits (the stop is then discarded).
  std::function<void(RecordedActions&, int)> while_stopped = [](RecordedActions&, int) {};

  void hand_back_terminal() override { done.push_back("hand back"); }
  void take_back_terminal() override { done.push_back("take back"); }
  void follow_window_size() override { done.push_back("follow the window's size"); }
  bool in_foreground() const override { return foreground; }
  void stop_process(int stop_signal) override {
    done.push_back(stop_signal == SIGTSTP ? "stop (SIGTSTP)" : "stop (SIGTTOU)");
    while_stopped(*this, stop_signal);
  }
};

// fg: the game continued with the terminal its own again.
void fg(RecordedActions& actions) {
  actions.foreground = true;
  std::raise(SIGCONT);
}
// bg: continued, but the shell keeps the terminal.
void bg(RecordedActions& actions) {
  actions.foreground = false;
  std::raise(SIGCONT);
}

struct JobControlCase {
  const char* name;
  std::vector<int> signals;  // what comes before the game looks
  std::function<void(RecordedActions&, int)> shell;
  std::vector<std::string> done;  // by the game, over two looks at the signals
  bool goes_on = true;
  bool shell_has_terminal = false;  // at the end
};

void PrintTo(const JobControlCase& test, std::ostream* out) { *out << test.name; }

class JobControlTest : public ::testing::TestWithParam<JobControlCase> {};

TEST_P(JobControlTest, DoesWhatAShellWithJobControlExpects) {
  SignalWatch signals;
  RecordedActions actions;
  actions.while_stopped = GetParam().shell;
  JobControl job_control(signals, actions);
  for (int number : GetParam().signals) std::raise(number);
  bool goes_on = job_control.handle_signals();
  if (goes_on) goes_on = job_control.handle_signals();  // the next look, at the next wait
  EXPECT_EQ(actions.done, GetParam().done);
  EXPECT_EQ(goes_on, GetParam().goes_on);
  EXPECT_EQ(job_control.terminal_handed_back(), GetParam().shell_has_terminal);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, JobControlTest,
    ::testing::Values(JobControlCase{"ctrl_z_then_fg",
                                     {SIGTSTP},
                                     [](RecordedActions& actions, int) { fg(actions); },
                                     {"hand back", "stop (SIGTSTP)", "take back"}},
                      // Continued in the background it stops as any program that needs
                      // the terminal would, and goes on only in the foreground.
                      JobControlCase{"ctrl_z_bg_then_fg",
                                     {SIGTSTP},
                                     [](RecordedActions& actions, int stop_signal) {
                                       if (stop_signal == SIGTSTP)
                                         bg(actions);
                                       else
                                         fg(actions);
                                     },
                                     {"hand back", "stop (SIGTSTP)", "stop (SIGTTOU)", "take back"}},
                      // kill %1: SIGTERM, then SIGCONT to deliver it. The terminal is the
                      // shell's by then, and the game leaves it alone.
                      JobControlCase{"killed_while_stopped",
                                     {SIGTSTP},
                                     [](RecordedActions&, int) {
                                       std::raise(SIGTERM);
                                       std::raise(SIGCONT);
                                     },
                                     {"hand back", "stop (SIGTSTP)"},
                                     false,
                                     true},
                      // No shell to go back to (an SSH forced command): the stop is
                      // discarded, and the game takes the terminal back at once.
                      JobControlCase{"ctrl_z_without_a_shell",
                                     {SIGTSTP},
                                     [](RecordedActions&, int) {},
                                     {"hand back", "stop (SIGTSTP)", "take back"}},
                      // SIGSTOP and SIGCONT from elsewhere: the shell may have had the
                      // terminal meanwhile.
                      JobControlCase{"a_stop_the_game_did_not_ask_for", {SIGCONT}, {}, {"take back"}},
                      JobControlCase{"a_resize", {SIGWINCH}, {}, {"follow the window's size"}},
                      // In the taking back the window's size is read again anyway.
                      JobControlCase{"a_resize_while_stopped",
                                     {SIGTSTP},
                                     [](RecordedActions& actions, int) {
                                       std::raise(SIGWINCH);
                                       fg(actions);
                                     },
                                     {"hand back", "stop (SIGTSTP)", "take back"}},
                      JobControlCase{"an_ending_signal", {SIGTERM}, {}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hollowmere
