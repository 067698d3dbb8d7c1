// A real screen reader for the browser tests: Debian's Orca, on an X
// display of its own (Xvfb), with its own D-Bus session bus, the
// accessibility bus, and speech-dispatcher speaking through its dummy
// module into no sound card. What Orca says is read from its debug log,
// where it writes every utterance it sends to speech. Keys are typed with
// xdotool, as a person's, so that Orca hears them as it hears a keyboard.
//
// OrcaSession.start() starts all of it, each process by itself, and
// stop() ends them by their ids, with anything they started in turn. It
// throws a CannotStartOrca error, which says why, where a part is missing
// or does not start.

import { execFile, spawn } from "node:child_process";
import { accessSync, constants, copyFileSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { promisify } from "node:util";

export class CannotStartOrca extends Error {}

const programs = {
  xvfb: "/usr/bin/Xvfb",
  dbusDaemon: "/usr/bin/dbus-daemon",
  dbusSend: "/usr/bin/dbus-send",
  accessibilityBus: "/usr/libexec/at-spi-bus-launcher",
  speechDispatcher: "/usr/bin/speech-dispatcher",
  dummyVoice: "/usr/lib/speech-dispatcher-modules/sd_dummy",
  orca: "/usr/bin/orca",
  xdotool: "/usr/bin/xdotool",
};

const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

// Waits, with a bound, until check() gives something other than a false
// value, and returns that. The bounds are generous: on a small machine
// busy with other builds, Orca and chromium can fall far behind.
async function waitFor(check, what, timeout = 90000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const result = await check();
    if (result) return result;
    if (Date.now() > deadline) throw new Error(`${what}, not within ${timeout} ms`);
    await sleep(100);
  }
}

// The utterances of an Orca debug log, oldest first. Each is logged as
// "SPEECH OUTPUT: 'text'" and what Orca adds after the closing quote; the
// lines of a text of several lines are indented to the log's margin.
export function utterancesOf(log) {
  const utterances = [];
  const entries = log.split(/\n(?=\d\d:\d\d:\d\d\.\d+ - |\S)/);
  for (const entry of entries) {
    const start = entry.indexOf("SPEECH OUTPUT: '");
    if (start < 0) continue;
    // What follows the closing quote ({'established': False, ...}, or a
    // list of those) is Orca's own.
    const quoted = /^([\s\S]*?)'\s*(?:\[?\{'established'[\s\S]*)?$/.exec(entry.slice(start + "SPEECH OUTPUT: '".length));
    if (quoted) utterances.push(quoted[1].replace(/\n +/g, "\n"));
  }
  return utterances;
}

// The ids of the processes whose parent is one of these, and theirs, and so
// on: what a process has started and not disowned.
function descendantsOf(ids) {
  const parents = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]));
    } catch {}
  }
  const found = [];
  let generation = [...ids];
  while (generation.length > 0) {
    generation = [...parents].filter(([, parent]) => generation.includes(parent)).map(([id]) => id);
    found.push(...generation);
  }
  return found;
}

export class OrcaSession {
  static async start() {
    for (const [name, file] of Object.entries(programs)) {
      try {
        accessSync(file, constants.X_OK);
      } catch {
        throw new CannotStartOrca(`${file} (for ${name}) is not installed: scripts/install-web-dependencies installs it`);
      }
    }
    const session = new OrcaSession();
    try {
      await session.#start();
    } catch (error) {
      const logs = session.#logTails();
      await session.stop();
      throw new CannotStartOrca(`Orca did not start: ${error.message}\n${logs}`);
    }
    return session;
  }

  #directory = mkdtempSync(path.join(tmpdir(), "hollowmere-orca-"));
  #processes = [];
  #logs = [];
  // The environment of every program of the session.
  environment = {};
  debugLog = path.join(this.#directory, "orca-debug.log");

  #spawn(name, file, args, options = {}) {
    const log = path.join(this.#directory, `${name}.log`);
    writeFileSync(log, "");
    const child = spawn(file, args, {
      env: { ...process.env, ...this.environment },
      stdio: ["ignore", "pipe", "pipe", ...(options.extraPipe ? ["pipe"] : [])],
    });
    let output = "";
    const keep = (data) => {
      output += data;
      writeFileSync(log, output);
    };
    child.stdout.on("data", keep);
    child.stderr.on("data", keep);
    this.#processes.push(child);
    this.#logs.push(log);
    child.output = () => output;
    return child;
  }

  async #start() {
    const directory = this.#directory;
    const runtime = path.join(directory, "runtime");
    mkdirSync(runtime, { mode: 0o700 });
    const configuration = path.join(directory, "config");
    mkdirSync(path.join(configuration, "speech-dispatcher"), { recursive: true });
    // Speech with no synthesiser and no sound card: the dummy voice into
    // ALSA's null device.
    writeFileSync(
      path.join(configuration, "speech-dispatcher", "speechd.conf"),
      'AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\nAudioOutputMethod "alsa"\nAudioALSADevice "null"\n',
    );
    this.environment = {
      XDG_RUNTIME_DIR: runtime,
      XDG_CONFIG_HOME: configuration,
      XDG_DATA_HOME: path.join(directory, "data"),
      XDG_CACHE_HOME: path.join(directory, "cache"),
      // Chromium serves the accessibility bus only when asked to.
      ACCESSIBILITY_ENABLED: "1",
    };

    // The display, which tells its number when it is ready.
    const xvfb = this.#spawn("xvfb", programs.xvfb, ["-displayfd", "3", "-screen", "0", "1280x800x24", "-nolisten", "tcp"], {
      extraPipe: true,
    });
    let displayNumber = "";
    xvfb.stdio[3].on("data", (data) => (displayNumber += data));
    this.environment.DISPLAY = `:${(await waitFor(() => /^\d+\n/.test(displayNumber) && displayNumber, "Xvfb's display")).trim()}`;

    // A session bus of its own, which prints its address when it listens.
    const bus = this.#spawn("dbus", programs.dbusDaemon, [
      "--session", "--nofork", "--print-address=1", `--address=unix:path=${path.join(runtime, "bus")}`,
    ]);
    this.environment.DBUS_SESSION_BUS_ADDRESS = (
      await waitFor(() => /^unix:.*\n/.exec(bus.output())?.[0], "the session bus's address")
    ).trim();

    // The accessibility bus, whose name the session bus knows once it runs
    // (asked without starting another).
    this.#spawn("at-spi", programs.accessibilityBus, ["--launch-immediately"]);
    const askOwner = [
      "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
      "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus",
    ];
    await waitFor(
      () => promisify(execFile)(programs.dbusSend, askOwner, { env: { ...process.env, ...this.environment } }).then(
        ({ stdout }) => stdout.includes("boolean true"),
        () => false,
      ),
      "the accessibility bus",
    );

    // Speech, on the socket Orca looks for, kept running however long it
    // has no client.
    const socket = path.join(runtime, "speech-dispatcher", "speechd.sock");
    this.#spawn("speech-dispatcher", programs.speechDispatcher, [
      "--run-single", "--timeout", "0", "--communication-method", "unix_socket", "--socket-path", socket,
      "--log-dir", directory,
    ]);
    await waitFor(() => {
      try {
        return readdirSync(path.dirname(socket)).includes("speechd.sock");
      } catch {
        return false;
      }
    }, "speech-dispatcher's socket");

    const preferences = path.join(directory, "orca");
    mkdirSync(preferences);
    this.#spawn("orca", programs.orca, ["--replace", "-u", preferences, `--debug-file=${this.debugLog}`]);
    await waitFor(() => this.utterances().includes("Screen reader on."), 'Orca saying "Screen reader on."');
  }

  #logTails() {
    const tails = [];
    for (const log of [...this.#logs, this.debugLog]) {
      try {
        const text = readFileSync(log, "utf8").trim();
        if (text) tails.push(`--- ${path.basename(log)}:\n${text.split("\n").slice(-15).join("\n")}`);
      } catch {}
    }
    return tails.join("\n");
  }

  // Everything Orca has said, oldest first.
  utterances() {
    try {
      return utterancesOf(readFileSync(this.debugLog, "utf8"));
    } catch {
      return [];
    }
  }

  // Waits until Orca has said, after the first `since` utterances, one
  // that matches; returns what it said from then on.
  async heard(pattern, since, what, timeout = 60000) {
    try {
      await waitFor(() => this.utterances().slice(since).some((said) => pattern.test(said)), what, timeout);
    } catch (error) {
      throw new Error(`${error.message}; Orca said:\n${this.utterances().slice(since).join("\n---\n")}`);
    }
    return this.utterances().slice(since);
  }

  // Keys typed on the display's keyboard, in xdotool's names ("Return",
  // "BackSpace", "KP_Enter"), each after the one before has been taken.
  async press(...keys) {
    for (const key of keys) {
      await promisify(execFile)(programs.xdotool, ["key", "--delay", "60", key], { env: { ...process.env, ...this.environment } });
      await sleep(80);
    }
  }

  // Text typed key by key.
  async type(text) {
    await promisify(execFile)(programs.xdotool, ["type", "--delay", "60", text], { env: { ...process.env, ...this.environment } });
  }

  // The keyboard's focus on the browser's window, the only one on the display.
  async focusBrowserWindow() {
    const environment = { env: { ...process.env, ...this.environment } };
    const { stdout } = await waitFor(
      () => promisify(execFile)(programs.xdotool, ["search", "--onlyvisible", "--class", "chromium"], environment).catch(() => false),
      "the browser's window",
    );
    const window = stdout.trim().split("\n").at(-1);
    await promisify(execFile)(programs.xdotool, ["windowfocus", "--sync", window], environment);
    await promisify(execFile)(programs.xdotool, ["mousemove", "--window", window, "200", "200"], environment);
  }

  async stop() {
    // The last started first, each with what it started.
    for (const child of [...this.#processes].reverse()) {
      const ids = [child.pid, ...descendantsOf([child.pid])].filter(Boolean);
      for (const id of ids.reverse()) {
        try {
          process.kill(id, "SIGTERM");
        } catch {}
      }
      if (child.exitCode === null && child.signalCode === null)
        await Promise.race([new Promise((resolve) => child.once("exit", resolve)), sleep(3000)]);
      for (const id of ids) {
        try {
          process.kill(id, "SIGKILL");
        } catch {}
      }
    }
    this.#processes = [];
    // Orca's whole log, for a developer who asks for it.
    if (process.env.HOLLOWMERE_KEEP_ORCA_LOG) copyFileSync(this.debugLog, process.env.HOLLOWMERE_KEEP_ORCA_LOG);
    rmSync(this.#directory, { recursive: true, force: true });
  }
}
