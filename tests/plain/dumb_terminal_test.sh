#!/usr/bin/env bash
# At a real terminal (tmux) whose TERM is dumb, or unset, the game plays as
# plain text: no screen drawn, the terminal's own echo showing the command
# once after the prompt, and a clean exit.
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
tmux_ respawn-pane -k -t game "$environment '$game'; echo \"exit status \$?\""

# Waits, for at most 30 seconds, until the pane (with what has scrolled off
# it) holds the text; fails with what it shows if it never does.
wait_for() {
  local deadline=$((SECONDS + 30))
  until tmux_ capture-pane -p -S - -t game | grep -qF -- "$1"; do
    if ((SECONDS >= deadline)); then
      echo "never saw \"$1\"; the pane shows:" >&2
      tmux_ capture-pane -p -S - -t game >&2
      exit 1
    fi
    sleep 0.1
  done
}

wait_for "and never left."
tmux_ send-keys -t game Enter
wait_for "================================================================================"
wait_for "If you are stuck just type HELP."
tmux_ send-keys -t game q Enter
wait_for "Press any key to continue"
tmux_ send-keys -t game Enter
wait_for "exit status 0"

pane=$(tmux_ capture-pane -p -S - -t game)
grep -qx "> q" <<<"$pane" || { echo "the command is not shown once after its prompt:" >&2; echo "$pane" >&2; exit 1; }
