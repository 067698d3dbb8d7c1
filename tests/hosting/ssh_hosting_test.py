#!/usr/bin/env python3
"""The game as the forced command of an SSH account, set up as the README's
section on hosting says: Debian's sshd on 127.0.0.1 with a configuration,
port, host key and client key of the test's own, played with `ssh -tt` from
a shell in a real terminal emulator (tmux).

Usage: ssh_hosting_test.py HOLLOWMERE [unittest arguments]

Run as root, the test gives the game an account of its own and removes it
afterwards. Run as another user, sshd can let in only that user, so the game
becomes that user's forced command; where sshd cannot let that user play (a
login shell that runs no commands, terminals it may not hand over), nothing
can, and the test exits with 77 (skipped), saying why."""

import grp
import os
import pwd
import re
import secrets
import shlex
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(HERE, "..", "terminal"))
from tmux_terminal import LEAK_SUPPRESSIONS, Terminal  # noqa: E402 (it puts tests/support on the path)
from game_facts import HEADING, TITLE, prompt_row  # noqa: E402
from processes import processes  # noqa: E402
from reaper import Reaper  # noqa: E402
from waiting import WAIT_SECONDS, wait_until  # noqa: E402

README = os.path.join(HERE, "..", "..", "README.md")
SSHD = "/usr/sbin/sshd"  # sshd insists on being started by its full path
SKIPPED = 77  # ctest's SKIP_RETURN_CODE
# A player who drops the connection must not leave the game running for long.
DROPPED_CONNECTION_SECONDS = 5.0

ROOM_1_COMPASS = "* W + E *"  # room 1 opens west and east, and north and south
ROOM_2_COMPASS = "*   +   *"  # room 2, north of it, only north and south

GAME = None  # the hollowmere binary under test, from the command line
HOST = None  # the SshHost that every case connects to


def in_room(compass):
    return lambda rows: len(rows) > 3 and rows[0] == HEADING and compass in rows[3]


def readme_match_block():
    """The README's sshd settings for the game's account, as the lines of its
    `Match User` block."""
    with open(README) as file:
        found = re.search(r"^(    Match User \S+\n(?:        \S.*\n)+)", file.read(), re.M)
    if not found:
        raise AssertionError("the README's section on hosting shows no `Match User` block of sshd settings")
    return [line[4:] for line in found.group(1).splitlines()]


def run_checked(argv):
    """Runs a command of the set-up; useradd and userdel wait their turn
    while another test holds the lock on the account files."""
    def ran():
        result = subprocess.run(argv, capture_output=True, text=True, stdin=subprocess.DEVNULL)
        if result.returncode != 0 and "try again later" not in result.stderr:
            raise AssertionError(f"{shlex.join(argv)}: {result.stderr.strip()}")
        return result if result.returncode == 0 else None

    return wait_until(ran, f"{shlex.join(argv)} to find the account files free").stdout


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class SshHost:
    """A private sshd on 127.0.0.1 that gives an account the game, with the
    README's settings, and the key a player logs in with."""

    def __init__(self, game):
        self.directory = tempfile.mkdtemp(prefix="hollowmere-hosting-")
        os.chmod(self.directory, 0o755)  # the account reads the game and its key list here
        self.listener = None
        self.account_created = False
        # What a killed test would leave: ctest kills sshd with the test, and
        # the sessions below it, but the account and the files would stay.
        self._reaper = Reaper()
        self._reaper.add("rm", "-rf", self.directory)
        try:
            self._set_up(game)
        except BaseException:
            self.close()
            raise

    def path(self, name):
        return os.path.join(self.directory, name)

    def _set_up(self, game):
        if os.getuid() == 0:
            self.account = "hollowmere-ssh-" + secrets.token_hex(4)
            # --force: a killed session may leave a process of the account
            # that nothing collects.
            self._reaper.add("userdel", "--force", self.account)
            # Without PAM, sshd refuses an account whose password is locked
            # ("!", useradd's default), even for a key; "*" matches no password.
            run_checked(["useradd", "--system", "--no-create-home", "--home-dir", self.directory,
                         "--shell", "/bin/sh", "--password", "*", self.account])
            self.account_created = True
            # sshd's unprivileged half runs in this empty directory, which
            # Debian's service makes at boot.
            os.makedirs("/run/sshd", mode=0o755, exist_ok=True)
        else:
            self.account = pwd.getpwuid(os.getuid()).pw_name
        # Copies the account can reach, wherever the build tree lies.
        self.game = self.path("hollowmere")
        shutil.copy(game, self.game)
        os.chmod(self.game, 0o755)
        shutil.copy(LEAK_SUPPRESSIONS, self.path("lsan.supp"))
        for key in ("host_key", "player_key"):
            run_checked(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", key, "-f", self.path(key)])
        shutil.copy(self.path("player_key.pub"), self.path("authorized_keys"))
        self._start_sshd()
        with open(self.path("host_key.pub")) as file:
            host_key = file.read().strip()
        with open(self.path("known_hosts"), "w") as file:
            file.write(f"[127.0.0.1]:{self.port} {host_key}\n")

    def _config(self, port):
        match_block = "\n".join(readme_match_block())
        match_block = re.sub(r"^Match User \S+", f"Match User {self.account}", match_block)
        match_block, commands = re.subn(r"^(\s+ForceCommand exec )\S+", rf"\g<1>{self.game}", match_block,
                                        flags=re.M)
        if commands != 1:
            raise AssertionError("the README's Match block has no `ForceCommand exec` of the game")
        return f"""\
ListenAddress 127.0.0.1:{port}
HostKey {self.path("host_key")}
PidFile none
LogLevel VERBOSE
# Nothing of the machine's own set-up: no PAM (whose session modules may
# refuse inside a container), this account only, and the key alone.
UsePAM no
AllowUsers {self.account}
PasswordAuthentication no
KbdInteractiveAuthentication no
AuthorizedKeysFile {self.path("authorized_keys")}
# The key list lies in a scratch directory, under a /tmp that anyone may write to.
StrictModes no
SetEnv LSAN_OPTIONS=suppressions={self.path("lsan.supp")}:print_suppressions=0

{match_block}
"""

    def _start_sshd(self):
        """Starts sshd on a free port; another program may take the port
        between the probe and sshd's bind, so a few ports are tried."""
        for _ in range(5):
            port = free_port()
            with open(self.path("sshd_config"), "w") as file:
                file.write(self._config(port))
            with open(self.path("sshd.log"), "w") as log:
                self.listener = subprocess.Popen([SSHD, "-D", "-e", "-f", self.path("sshd_config")],
                                                 stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
            listening = f"Server listening on 127.0.0.1 port {port}"
            wait_until(lambda: listening in self.log() or self.listener.poll() is not None, "sshd to listen")
            if listening in self.log():
                self.port = port
                return
            if "Address already in use" not in self.log():
                raise AssertionError(f"sshd did not start:\n{self.log()}")
        raise AssertionError(f"sshd found no free port:\n{self.log()}")

    def log(self):
        with open(self.path("sshd.log"), errors="replace") as file:
            return file.read()

    def ssh(self, *arguments):
        """The client's command line, with the player's key and the host's known key."""
        return ["ssh", "-F", "/dev/null", "-i", self.path("player_key"), "-p", str(self.port),
                "-o", "IdentitiesOnly=yes", "-o", "BatchMode=yes", "-o", "StrictHostKeyChecking=yes",
                "-o", f"UserKnownHostsFile={self.path('known_hosts')}", "-o", "GlobalKnownHostsFile=/dev/null",
                *arguments, f"{self.account}@127.0.0.1"]

    def session_processes(self):
        """The processes sshd runs for players: those below the listener, and
        any that outlived their parent there: games of this test's copy and,
        for the account the test made, sshd's halves of its sessions. (Never
        all processes of a user ID: in a chroot, /proc shows the host's too.)"""
        table = processes()
        below = {self.listener.pid}
        while True:
            more = {pid for pid, process in table.items() if process.parent in below} - below
            if not more:
                break
            below |= more
        strays = {pid for pid in table if self._runs_game(pid) or self.account_created and self._serves_account(pid)}
        return (below - {self.listener.pid}) | strays

    def wait_for_game(self):
        """The one game the account runs, once sshd has started it: (pid, start time)."""
        def games():
            table = processes()
            return [(pid, table[pid].started) for pid in self.session_processes()
                    if pid in table and self._runs_game(pid)]

        wait_until(lambda: len(games()) == 1, "the one game of the session to start")
        return games()[0]

    def _runs_game(self, pid):
        try:
            return os.readlink(f"/proc/{pid}/exe") == self.game
        except OSError:  # ended, or a zombie
            return False

    def _serves_account(self, pid):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as file:
                return file.read().startswith(f"sshd: {self.account}".encode())
        except OSError:  # ended meanwhile
            return False

    @staticmethod
    def game_ended(game):
        """The game has exited (a zombie its parent has yet to reap has too)."""
        process = processes().get(game[0])
        return process is None or process.started != game[1] or process.state in ("Z", "X")

    def wait_for_no_sessions(self, after):
        wait_until(lambda: not self.session_processes(), f"no process of the session to be left {after}")

    def end_sessions(self):
        """Kills whatever sshd still runs for players."""
        left = self.session_processes()
        for pid in left:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        if left:
            wait_until(lambda: not self.session_processes(), "the killed sessions to end")

    def close(self):
        try:
            if self.listener:
                self.end_sessions()
                self.listener.terminate()
                self.listener.wait(timeout=WAIT_SECONDS)
        finally:
            if self.account_created:
                run_checked(["userdel", self.account])
            shutil.rmtree(self.directory, ignore_errors=True)
            self._reaper.close()


class Player:
    """A player at a shell in tmux who types `ssh -tt` to the game's account;
    the shell prints ssh's exit status when the session ends."""

    def __init__(self, host):
        self.terminal = Terminal()
        pid_file = self.terminal.path("ssh.pid")
        ssh = shlex.join(host.ssh("-tt"))
        # The shell reads the long command line from a file, so that it never wraps.
        with open(self.terminal.path("connect"), "w") as file:
            file.write(f"sh -c 'echo $$ > {pid_file}; exec \"$@\"' sh {ssh}; echo \"exit=$?\"\n")
        self.terminal.run(f". {self.terminal.path('connect')}")

        def ssh_pid():
            try:
                with open(pid_file) as file:
                    return int(file.read())
            except (FileNotFoundError, ValueError):
                return None

        wait_until(lambda: ssh_pid() is not None, "ssh to start")
        self.ssh_pid = ssh_pid()

    def exit_status(self):
        """ssh's exit status, once the shell has printed it, or None."""
        found = [row for row in self.terminal.rows() if re.fullmatch(r"exit=\d+", row)]
        return int(found[0][5:]) if found else None

    def close(self):
        self.terminal.close()


class HostedTestCase(unittest.TestCase):
    def setUp(self):
        # Whatever a failed case leaves running is ended before the next.
        self.addCleanup(HOST.end_sessions)


class PlayingOverSsh(HostedTestCase):
    def connect(self):
        player = Player(HOST)
        self.addCleanup(player.close)
        try:
            player.terminal.wait_for_row(1, TITLE)
        except AssertionError as problem:
            raise AssertionError(f"{problem}\nsshd's log:\n{HOST.log()}") from None
        return player, HOST.wait_for_game()

    def test_room_1_a_move_ctrl_z_goes_on_and_ctrl_c_ends_the_session(self):
        player, game = self.connect()
        terminal = player.terminal
        terminal.type("x")
        terminal.wait_for(in_room(ROOM_1_COMPASS), "room 1")
        terminal.run("n")
        room_2 = terminal.wait_for(lambda rows: in_room(ROOM_2_COMPASS)(rows) and prompt_row(rows) == "", "room 2")

        # No shell waits to take the terminal back, so Ctrl-Z stops nothing:
        # the same screen, and the keys typed after it still play.
        terminal.press("C-z")
        terminal.type("s")
        prompt = next(number for number, row in enumerate(room_2) if row.startswith(">"))
        rows = terminal.wait_for(lambda rows: prompt_row(rows) == "s", "the key typed after Ctrl-Z")
        self.assertEqual(rows[:prompt], room_2[:prompt], "the screen after Ctrl-Z")
        terminal.press("Enter")
        terminal.wait_for(in_room(ROOM_1_COMPASS), "room 1 again, after Ctrl-Z")
        self.assertIsNone(player.exit_status(), "ssh ended after Ctrl-Z")

        terminal.press("C-c")
        wait_until(lambda: player.exit_status() is not None, "the session to end after Ctrl-C")
        self.assertNotEqual(player.exit_status(), 0, "ssh's exit status after Ctrl-C")
        self.assertTrue(HOST.game_ended(game), "the game runs on after its session ended")
        HOST.wait_for_no_sessions("after Ctrl-C")

    def test_a_dropped_connection_ends_the_game_within_seconds(self):
        player, game = self.connect()
        player.terminal.type("x")
        player.terminal.wait_for(in_room(ROOM_1_COMPASS), "room 1")
        os.kill(player.ssh_pid, signal.SIGKILL)
        wait_until(lambda: HOST.game_ended(game), "the game to end after its client was killed",
                   DROPPED_CONNECTION_SECONDS)
        HOST.wait_for_no_sessions("after the client was killed")


class WhatTheAccountRefuses(HostedTestCase):
    def ssh(self, *arguments, command=()):
        try:
            return subprocess.run(HOST.ssh(*arguments) + list(command), stdin=subprocess.DEVNULL,
                                  capture_output=True, text=True, timeout=WAIT_SECONDS)
        except subprocess.TimeoutExpired as timeout:
            said = (timeout.stderr or b"").decode(errors="replace")
            raise AssertionError(f"ssh {shlex.join(arguments)} still runs after {WAIT_SECONDS:g}s:\n{said}") from None

    def test_a_command_gets_the_game_instead(self):
        # Without a terminal the game plays as plain text; its input is empty, which ends it.
        result = self.ssh("-T", command=["echo", "a-shell-ran-$((6*7))"])
        self.assertNotIn("a-shell-ran", result.stdout)
        self.assertEqual(result.stdout.split("\n")[0], TITLE)
        self.assertEqual(result.returncode, 0, result.stderr)
        HOST.wait_for_no_sessions("after the game's plain-text run")

    def test_no_forwarding(self):
        result = self.ssh("-N", "-o", "ExitOnForwardFailure=yes", "-R", "0:127.0.0.1:9")
        self.assertIn("remote port forwarding failed", result.stderr)
        self.assertNotEqual(result.returncode, 0)
        HOST.wait_for_no_sessions("after the refused forwarding")


def why_it_cannot_run():
    """None, or why sshd cannot give any account the game on this machine."""
    missing = [tool for tool in (SSHD, "ssh", "ssh-keygen") if shutil.which(tool) is None]
    if missing:
        raise SystemExit(f"this test needs {', '.join(missing)}: openssh-server and openssh-client "
                         "(scripts/install-dependencies installs them)")
    if os.getuid() == 0:
        return None
    user = pwd.getpwuid(os.getuid())
    # sshd runs the forced command as `SHELL -c COMMAND` with the account's login shell.
    if subprocess.run([user.pw_shell, "-c", "exit 3"], stdin=subprocess.DEVNULL, capture_output=True).returncode != 3:
        return (f"not root, so sshd can let in only {user.pw_name}, whose login shell {user.pw_shell} "
                "runs no commands; run the test as root to give the game an account of its own")
    # sshd hands a player's terminal over to the tty group, which only root
    # can do unless the kernel makes terminals in that group already (devpts
    # mounted with gid=5, as Debian mounts it).
    master, slave = os.openpty()
    group = os.fstat(slave).st_gid
    os.close(master)
    os.close(slave)
    if group != grp.getgrnam("tty").gr_gid:
        return ("not root, and this machine makes pseudo-terminals outside the tty group (devpts mounted "
                "without gid=5), which sshd run by another user cannot change; run the test as root")
    return None


def setUpModule():
    global HOST
    HOST = SshHost(GAME)
    unittest.addModuleCleanup(HOST.close)


if __name__ == "__main__":
    GAME = os.path.abspath(sys.argv.pop(1))
    reason = why_it_cannot_run()
    if reason:
        print(f"skipped: {reason}")
        sys.exit(SKIPPED)
    unittest.main()
