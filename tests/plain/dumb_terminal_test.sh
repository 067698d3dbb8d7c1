#!/usr/bin/env bash
# At a real terminal (tmux) whose TERM is dumb, or unset, the game plays as
# plain text: no screen drawn, the terminal's own echo showing each line
# once where it was typed, a pause taking a whole line, and a clean exit;
# and a line the input's end cuts short still ends its row.
# Usage: dumb_terminal_test.sh HOLLOWMERE_EXECUTABLE dumb|unset
set -euo pipefail
game=$1
case $2 in
  dumb) environment="env TERM=dumb" ;;
  unset) environment="env -u TERM" ;;
  *) echo "usage: $0 EXECUTABLE dumb|unset" >&2; exit 2 ;;
esac

# A tmux server of its own, whose socket goes with the scratch folder.
scratch=$(mktemp -d)
tmux_() { tmux -S "$scratch/tmux.socket" -f /dev/null "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true; rm -rf "$scratch"' EXIT

tmux_ new-session -d -x 80 -y 25 -s game
tmux_ set-option -t game remain-on-exit on
play() { tmux_ respawn-pane -k -t game "$environment '$game'; echo \"exit status \$?\""; }

# Waits, for at most 30 seconds, until the pane (with what has scrolled off
# it) holds the text, or holds it as many times as asked; fails with what
# it shows if it never does. A key typed before the game has written what
# comes before it would be echoed above it, as at any terminal.
wait_for() {
  local deadline=$((SECONDS + 30))
  until (($(tmux_ capture-pane -p -S - -t game | grep -cF -- "$1") >= ${2:-1})); do
    if ((SECONDS >= deadline)); then
      echo "never saw \"$1\" ${2:-1} times; the pane shows:" >&2
      tmux_ capture-pane -p -S - -t game >&2
      exit 1
    fi
    sleep 0.1
  done
}

# Fails, with what the pane shows, unless it holds the row exactly once.
expect_row_once() {
  local pane
  pane=$(tmux_ capture-pane -p -S - -t game)
  if [[ $(grep -cxF -- "$1" <<<"$pane") != 1 ]]; then
    echo "$2: \"$1\" is not a row of its own, once; the pane shows:" >&2
    echo "$pane" >&2
    exit 1
  fi
}

play
wait_for "and never left."
# A line typed at the title: "n" would have moved north, had it been typed
# into the first command.
tmux_ send-keys -t game x n Enter
wait_for "If you are stuck just type HELP."
tmux_ send-keys -t game l Enter
wait_for "YOU CAN MOVE NORTH, SOUTH, EAST, OR WEST"
tmux_ send-keys -t game Enter
wait_for "If you are stuck just type HELP." 2
tmux_ send-keys -t game q Enter
wait_for "Press any key to continue"
tmux_ send-keys -t game Enter
wait_for "exit status 0"
expect_row_once "xn" "the line typed at the title"
expect_row_once "> q" "the command"

# The input ended in the middle of a command: the row ends all the same.
tmux_ clear-history -t game
play
wait_for "and never left."
tmux_ send-keys -t game Enter
wait_for "If you are stuck just type HELP."
tmux_ send-keys -t game l o o k Space a r C-d C-d
wait_for "exit status 0"
expect_row_once "> look ar" "the cut command"
