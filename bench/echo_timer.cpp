// Times the echo of typed keys in programs that wait at a prompt in
// pseudo-terminals: from writing a key to a terminal's master end until the
// first byte of the program's answer can be read there. The benchmark opens
// the terminals, starts the programs, brings them to their prompts and hands
// the master ends down; this instrument only types and times, in C++ so that
// its own cost stays small beside an echo of a hundred microseconds.
//
// Every key is paced the same way, as a typist's are: a key, its echo, then
// quiet until the program has written nothing for a while. A program that
// is fed keys back to back stays hot and looks several times faster.
//
//   one at a time: each round types one key to each program in turn, so all
//     of them share the machine's state of the moment;
//   --together: each round types one key to every program at once, as many
//     players typing on one host. The terminals are shared out among as many
//     threads as the machine has processors: the players' connections would
//     write from many processors at once, and one thread writing to a
//     thousand terminals in turn would time mostly its own queue.
//
// The keys alternate between a letter and Backspace, so the line stays short.
// Prints one line per terminal, in the order given: the echo delays of its
// keys in nanoseconds. A program that does not answer a key within the bound
// is typed no more keys, so its line is short.
#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <barrier>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto echo_bound = std::chrono::seconds(5);

struct Terminal {
  int master = -1;
  bool answering = true;  // answered every key so far
  bool awaiting_echo = false;
  Clock::time_point sent;
  std::vector<std::int64_t> delays;
};

char key_of_round(int round) { return round % 2 == 0 ? 'a' : '\x7f'; }

class Typist {
 public:
  Typist(std::span<Terminal> terminals, std::chrono::milliseconds quiet)
      : terminals_(terminals), quiet_(quiet), events_(terminals.size()) {
    poller_ = epoll_create1(EPOLL_CLOEXEC);
    for (std::size_t i = 0; i < terminals_.size(); ++i) {
      epoll_event watched{};
      watched.events = EPOLLIN;
      watched.data.u64 = i;
      epoll_ctl(poller_, EPOLL_CTL_ADD, terminals_[i].master, &watched);
    }
  }
  ~Typist() { close(poller_); }
  Typist(const Typist&) = delete;
  Typist& operator=(const Typist&) = delete;

  // One key to each answering terminal, each echo awaited before the next key.
  void type_one_at_a_time(int round) {
    for (Terminal& terminal : terminals_) {
      if (!terminal.answering) continue;
      send(terminal, key_of_round(round));
      await_echoes();
      wait_for_quiet();
    }
  }

  // One key to every answering terminal, written back to back; echoes that
  // come while the later keys are still being written are taken at once.
  // The order turns from round to round, so that no program is always last.
  void type_together(int round) {
    const std::size_t count = terminals_.size();
    const std::size_t first = count == 0 ? 0 : static_cast<std::size_t>(round) * 7919 % count;
    for (std::size_t k = 0; k < count; ++k) {
      Terminal& terminal = terminals_[(first + k) % count];
      if (!terminal.answering) continue;
      send(terminal, key_of_round(round));
      collect(0);
    }
    await_echoes();
    wait_for_quiet();
  }

 private:
  void send(Terminal& terminal, char key) {
    terminal.sent = Clock::now();
    if (write(terminal.master, &key, 1) != 1) {
      terminal.answering = false;
      return;
    }
    terminal.awaiting_echo = true;
    ++awaited_;
  }

  void await_echoes() {
    const auto deadline = Clock::now() + echo_bound;
    while (awaited_ > 0 && Clock::now() < deadline) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      collect(static_cast<int>(left.count()) + 1);
    }
    for (Terminal& terminal : terminals_) {
      if (!terminal.awaiting_echo) continue;
      terminal.awaiting_echo = false;
      terminal.answering = false;
    }
    awaited_ = 0;
  }

  // Until the programs have written nothing for the quiet time, or one of
  // them has gone on writing for as long as an echo may take.
  void wait_for_quiet() {
    const auto deadline = Clock::now() + echo_bound;
    while (collect(static_cast<int>(quiet_.count())) > 0 && Clock::now() < deadline) {
    }
  }

  // Reads what the terminals have written within the timeout; returns how
  // many had something. The time is taken once, when the wait returns: the
  // moment the answers could first be read.
  int collect(int timeout_ms) {
    const int ready = epoll_wait(poller_, events_.data(), static_cast<int>(events_.size()), timeout_ms);
    if (ready <= 0) return 0;
    const auto now = Clock::now();
    for (int e = 0; e < ready; ++e) {
      Terminal& terminal = terminals_[events_[e].data.u64];
      char discarded[4096];
      const bool gone =
          (events_[e].events & EPOLLIN) == 0 || read(terminal.master, discarded, sizeof discarded) <= 0;
      if (terminal.awaiting_echo) {
        terminal.awaiting_echo = false;
        --awaited_;
        if (!gone) terminal.delays.push_back(std::chrono::nanoseconds(now - terminal.sent).count());
      }
      if (gone) {
        terminal.answering = false;
        epoll_ctl(poller_, EPOLL_CTL_DEL, terminal.master, nullptr);
      }
    }
    return ready;
  }

  std::span<Terminal> terminals_;
  std::chrono::milliseconds quiet_;
  std::vector<epoll_event> events_;
  int poller_ = -1;
  int awaited_ = 0;
};

// Each thread types to its share of the terminals; every round starts on
// all threads at once, when all have had their quiet time.
void type_together(std::vector<Terminal>& terminals, int rounds, std::chrono::milliseconds quiet) {
  const std::size_t thread_count =
      std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, terminals.size());
  std::barrier round_start(static_cast<std::ptrdiff_t>(thread_count));
  std::vector<std::jthread> threads;
  for (std::size_t t = 0; t < thread_count; ++t) {
    const std::size_t first = terminals.size() * t / thread_count;
    const std::size_t last = terminals.size() * (t + 1) / thread_count;
    threads.emplace_back([&, first, last] {
      Typist typist(std::span<Terminal>(terminals).subspan(first, last - first), quiet);
      for (int round = 0; round < rounds; ++round) {
        round_start.arrive_and_wait();
        typist.type_together(round);
      }
    });
  }
}

bool parse_number(std::string_view text, int& number) {
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), number);
  return problem == std::errc() && end == text.data() + text.size() && number >= 0;
}

int usage() {
  std::fputs(
      "usage: hollowmere-echo-timer [--together] --rounds R --quiet-ms Q MASTER-FD...\n"
      "  types R keys to the programs on the terminals' master ends and prints,\n"
      "  per terminal, the echo delay of each key in nanoseconds\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool together = false;
  int rounds = -1;
  int quiet_ms = -1;
  std::vector<Terminal> terminals;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--together") {
      together = true;
    } else if (argument == "--rounds" && i + 1 < argc) {
      if (!parse_number(argv[++i], rounds)) return usage();
    } else if (argument == "--quiet-ms" && i + 1 < argc) {
      if (!parse_number(argv[++i], quiet_ms)) return usage();
    } else {
      Terminal terminal;
      if (!parse_number(argument, terminal.master)) return usage();
      terminals.push_back(std::move(terminal));
    }
  }
  if (rounds < 0 || quiet_ms < 0 || terminals.empty()) return usage();

  const auto quiet = std::chrono::milliseconds(quiet_ms);
  if (together) {
    type_together(terminals, rounds, quiet);
  } else {
    Typist typist(terminals, quiet);
    for (int round = 0; round < rounds; ++round) typist.type_one_at_a_time(round);
  }
  for (const Terminal& terminal : terminals) {
    std::string line;
    for (const std::int64_t delay : terminal.delays) {
      if (!line.empty()) line += ' ';
      line += std::to_string(delay);
    }
    std::puts(line.c_str());
  }
  return 0;
}
