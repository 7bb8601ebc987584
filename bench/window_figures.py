#!/usr/bin/env python3
# The window's cost side by side with the reference LÖVE scene: CPU seconds and peak memory of ten
# seconds of the idle scene, and process start to first frame, each program in its own Xvfb, the two
# alternated, several runs each; the figures are ratios within the same run. Also memory over play
# (--soak MINUTES) and tap to voice start (--taps N).
# Depends on Python 3, Xvfb, the `suzu` program of a build, LÖVE 11.4 (`love`, installed through apt
# when missing) and xdotool (for --soak and --taps), and the reference scene in ../shared/peer-love.
import argparse
import os
import resource
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

def find_peer():
    # ../shared/peer-love from the project root; from a worktree further down, the nearest one above.
    folder = ROOT
    while True:
        candidate = os.path.join(os.path.dirname(folder), "shared", "peer-love")
        if os.path.isdir(candidate) or os.path.dirname(folder) == folder:
            return candidate
        folder = os.path.dirname(folder)


PEER = find_peer()
SCREEN = "1024x768x24"  # the desktop's usable height fits the 480 x 720 window (scale 1.5) the reference uses
SECONDS = 10
ARGS = None  # the command line, once parsed
FRAMES = 60 * SECONDS

# Wraps the reference's love.draw to say when its first frame was drawn, and changes nothing else.
PEER_WRAPPER = """love.filesystem.load("peer_main.lua")()
local draw, told = love.draw, false
function love.draw()
  draw()
  if not told then told = true io.write("first-frame\\n") io.flush() end
end
"""


def ensure_packages(names):
    missing = [n for n in names if shutil.which(n) is None]
    if not missing:
        return
    packages = {"love": "love", "xdotool": "xdotool", "Xvfb": "xvfb"}
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    print("installing", " ".join(packages[n] for n in missing), file=sys.stderr)
    subprocess.run(sudo + ["apt-get", "install", "-y", "-qq", "--no-install-recommends"] +
                   [packages[n] for n in missing], check=True, env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))


def prepare_peer(work):
    peer = os.path.join(work, "peer")
    os.makedirs(peer)
    shutil.copy(os.path.join(PEER, "conf.lua"), peer)
    shutil.copy(os.path.join(PEER, "main.lua"), os.path.join(peer, "peer_main.lua"))
    with open(os.path.join(peer, "main.lua"), "w") as f:
        f.write(PEER_WRAPPER)
    subprocess.run([sys.executable, os.path.join(PEER, "make_images.py"), os.path.join(peer, "images")], check=True,
                   stdout=subprocess.DEVNULL)
    return peer


class Xvfb:
    """An X server of its own for one run, so that its CPU time is the run's alone."""

    def __enter__(self):
        read, write = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", SCREEN, "-nolisten", "tcp"],
                                     pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            self.display = ":" + f.readline().strip()
        return self

    def cpu(self):
        with open(f"/proc/{self.proc.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def __exit__(self, *exc):
        self.proc.terminate()
        self.proc.wait()


def run_once(command, env, cwd):
    """Runs a program to its end under its own X server: (CPU s, peak RSS MiB, first frame s, X server CPU s)."""
    with Xvfb() as x:
        server_before = x.cpu()
        start = time.monotonic()
        proc = subprocess.Popen(command, cwd=cwd, env=dict(env, DISPLAY=x.display), stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL)
        first = None
        buffered = b""
        while True:
            ready, _, _ = select.select([proc.stdout], [], [], 60)
            if not ready:
                proc.kill()
                raise RuntimeError(f"{command[0]} stalled")
            chunk = os.read(proc.stdout.fileno(), 4096)
            if not chunk:
                break
            buffered += chunk
            if first is None and b"first-frame" in buffered:
                first = time.monotonic() - start
        _, status, usage = os.wait4(proc.pid, 0)
        server = x.cpu() - server_before
    if status != 0:
        raise RuntimeError(f"{command[0]} ended with status {status}")
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024, first, server


def suzu_documents(work):
    """A documents folder as a player's second start finds it: the language chosen, the saved values
    written by the first start (which the game does only once)."""
    base = os.path.join(work, "documents-base")
    if not os.path.isdir(base):
        os.makedirs(base)
        with open(os.path.join(base, "language.data"), "w") as f:
            f.write("english")  # the companion scene straight away, without the first run's chooser
        run_once([ARGS.suzu, "--documents", base, "--frames", "1"], dict(os.environ), ROOT)
    documents = tempfile.mkdtemp(prefix="documents-", dir=work)
    shutil.copytree(base, documents, dirs_exist_ok=True)
    return documents


def suzu_command(binary, work, frames):
    return [binary, "--documents", suzu_documents(work), "--frames", str(frames), "--report-first-frame"]


def summarise(name, rows):
    def spread(values):
        values = [v for v in values if v is not None]
        return (statistics.median(values), min(values), max(values)) if values else (float("nan"),) * 3
    return {name: {"cpu": spread([r[0] for r in rows]), "rss": spread([r[1] for r in rows]),
                   "first": spread([r[2] for r in rows]), "server": spread([r[3] for r in rows])}}


def idle(args, work, peer):
    variants = {"suzu": (args.suzu, {})}
    if args.software_too:
        variants["suzu (SDL_RENDER_DRIVER=software)"] = (args.suzu, {"SDL_RENDER_DRIVER": "software"})
    if args.before:
        variants["suzu before"] = (args.before, {})
        if args.software_too:
            variants["suzu before (SDL_RENDER_DRIVER=software)"] = (args.before, {"SDL_RENDER_DRIVER": "software"})
    results = {name: [] for name in list(variants) + ["reference"]}
    for _ in range(args.runs):
        for name, (binary, extra) in variants.items():
            results[name].append(run_once(suzu_command(binary, work, FRAMES), dict(os.environ, **extra), ROOT))
        results["reference"].append(run_once(["love", "."], dict(os.environ, PEER_FRAMES=str(FRAMES)), peer))
    summary = {}
    for name, rows in results.items():
        summary.update(summarise(name, rows))
    load = os.getloadavg()
    print(f"\n{args.runs} runs each, alternated; load average {load[0]:.1f} / {load[1]:.1f} on {os.cpu_count()} cores")
    print(f"{'figure (median, min-max)':44} {'program':42} {'value':>22} {'ratio':>6}")
    ref = summary["reference"]
    labels = [("cpu", f"CPU seconds in {SECONDS} s of the idle scene", "{:.2f}"),
              ("rss", f"peak resident memory, {SECONDS} s idle (MiB)", "{:.0f}"),
              ("first", "process start to first frame (s)", "{:.3f}"),
              ("server", f"X server CPU seconds in the same {SECONDS} s", "{:.2f}")]
    for key, label, fmt in labels:
        for name, figures in summary.items():
            med, lo, hi = figures[key]
            ratio = med / ref[key][0] if ref[key][0] else float("nan")
            shown = f"{fmt.format(med)} ({fmt.format(lo)}-{fmt.format(hi)})"
            print(f"{label:44} {name:42} {shown:>22} {ratio:6.2f}")


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def window_of(pid, display):
    for _ in range(100):
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid)],
                               env=dict(os.environ, DISPLAY=display), capture_output=True, text=True)
        if found.stdout.strip():
            return found.stdout.split()[0]
        time.sleep(0.1)
    raise RuntimeError("the window did not appear")


def tap(display, window, x, y):
    env = dict(os.environ, DISPLAY=display)
    subprocess.run(["xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1"], env=env, check=True)


# With --panels: each in turn opened from the scene and closed by its back button, one every
# PANEL_EVERY taps (about every 20 s, 90 in 30 minutes); window pixels of the 480 x 720 window.
PANEL_BUTTONS = [(336, 679), (432, 679), (240, 679), (438, 198), (438, 300)]  # gift, scene, date, language, cake
BACK_BUTTON = (42, 33)
PANEL_EVERY = 8


def soak(args, work):
    """Memory through play: a stroke on her every few seconds (and a panel every 20 s with --panels),
    resident memory sampled every 10 s."""
    minutes = args.soak
    # SDL's dummy sound device: the mixer runs and every voice is decoded, as with a sound card.
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    with Xvfb() as x:
        proc = subprocess.Popen([args.suzu, "--documents", suzu_documents(work)], env=dict(env, DISPLAY=x.display),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = window_of(proc.pid, x.display)
        samples = []
        start = time.monotonic()
        next_sample = start
        taps = 0
        panels = 0
        while time.monotonic() - start < minutes * 60:
            tap(x.display, window, 240, 300)  # on her face: a stroke, a line when she is silent
            taps += 1
            if args.panels and taps % PANEL_EVERY == 0:
                time.sleep(1.2)
                tap(x.display, window, *PANEL_BUTTONS[(taps // PANEL_EVERY) % len(PANEL_BUTTONS)])
                time.sleep(1.5)
                tap(x.display, window, *BACK_BUTTON)
                panels += 1
            now = time.monotonic()
            if now >= next_sample:
                samples.append((now - start, rss_kib(proc.pid)))
                next_sample += 10
            time.sleep(2.5)
        samples.append((time.monotonic() - start, rss_kib(proc.pid)))
        proc.terminate()
        proc.wait()
    after_minute = [kib for t, kib in samples if t >= 60]
    print(f"\nsoak: {minutes} min, {taps} taps, {panels} panels; resident memory MiB at 1 min {after_minute[0] / 1024:.1f}, "
          f"peak {max(after_minute) / 1024:.1f}, end {after_minute[-1] / 1024:.1f}; "
          f"growth after the first minute {(after_minute[-1] - after_minute[0]) / 1024:+.2f} MiB")
    # A panel's fonts and textures are held while it is open and for a few seconds after: a sample may
    # fall on one. The least of each 5 minutes is what stays; its trend is what the play keeps.
    print("  minutes   least MiB   most MiB")
    windows = []
    for start in range(0, int(minutes), 5):
        inside = [kib for t, kib in samples if start * 60 <= t < (start + 5) * 60]
        if inside:
            windows.append((start + 2.5, min(inside) / 1024))
            print(f"  {start:3d}-{start + 5:<3d}  {min(inside) / 1024:9.1f}  {max(inside) / 1024:9.1f}")
    settled = [(t, mib) for t, mib in windows if t > 5]
    if len(settled) >= 2:
        mean_t = sum(t for t, _ in settled) / len(settled)
        mean_m = sum(m for _, m in settled) / len(settled)
        slope = sum((t - mean_t) * (m - mean_m) for t, m in settled) / sum((t - mean_t) ** 2 for t, _ in settled)
        print(f"  after the first 5 minutes the least of each 5 minutes moves {slope * 60:+.2f} MiB an hour")


def taps(args, work):
    """Tap to voice start: the program says when the mixer first mixes a voice (SUZU_TRACE_SOUND)."""
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SUZU_TRACE_SOUND="1")
    latencies = []
    with Xvfb() as x:
        proc = subprocess.Popen([args.suzu, "--documents", suzu_documents(work)], env=dict(env, DISPLAY=x.display),
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        window = window_of(proc.pid, x.display)
        time.sleep(8)  # the start line is over
        os.set_blocking(proc.stdout.fileno(), False)
        for _ in range(args.taps):
            os.read(proc.stdout.fileno(), 65536) if select.select([proc.stdout], [], [], 0)[0] else None
            sent = time.clock_gettime(time.CLOCK_MONOTONIC)
            tap(x.display, window, 240, 300)
            started = None
            deadline = time.monotonic() + 2
            buffered = b""
            while started is None and time.monotonic() < deadline:
                if select.select([proc.stdout], [], [], 0.05)[0]:
                    buffered += os.read(proc.stdout.fileno(), 65536)
                    for line in buffered.decode(errors="replace").splitlines():
                        if line.startswith("voice-start "):
                            started = float(line.split()[1])
            if started is not None:
                latencies.append((started - sent) * 1000)
            time.sleep(6)  # she is silent again before the next tap
        proc.terminate()
        proc.wait()
    if latencies:
        print(f"\ntap to voice start, {len(latencies)} of {args.taps} taps answered: median "
              f"{statistics.median(latencies):.1f} ms, max {max(latencies):.1f} ms (includes xdotool's own start)")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--suzu", default=os.path.join(ROOT, "build", "suzu"), help="the program to measure")
    parser.add_argument("--runs", type=int, default=5, help="runs of each program, alternated")
    parser.add_argument("--software-too", action="store_true", help="also run Suzu with SDL_RENDER_DRIVER=software")
    parser.add_argument("--before", help="another build of `suzu` to measure in the same runs (an earlier commit)")
    parser.add_argument("--soak", type=float, default=0, help="minutes of play to watch memory over, instead")
    parser.add_argument("--panels", action="store_true", help="with --soak: a panel opened and closed every 20 s")
    parser.add_argument("--taps", type=int, default=0, help="taps to time to voice start, instead")
    args = parser.parse_args()
    global ARGS
    ARGS = args
    ensure_packages(["Xvfb", "love"] + (["xdotool"] if args.soak or args.taps else []))
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
    with tempfile.TemporaryDirectory(prefix="suzu-window-figures-") as work:
        if args.soak:
            soak(args, work)
        elif args.taps:
            taps(args, work)
        else:
            idle(args, work, prepare_peer(work))


if __name__ == "__main__":
    main()
