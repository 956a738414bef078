"""qeln on a terminal of 80 x 25: a pane of a private tmux server, for the
end-to-end tests of the screen and of the endings of a run.

A wrapper shell records the terminal mode (stty -g) before and after the run
and qeln's exit status, then keeps the pane alive, so the screen and the
cursor the run left can still be read, until the pane is closed.
"""
import os
import subprocess
import time


class Pane:
    """qeln in a private tmux server, started in `folder` through a wrapper
    shell; `redirect` is appended to the command (e.g. " >out")."""

    def __init__(self, qeln, folder, redirect=""):
        self.folder = folder
        self.sock = os.path.join(folder, "sock")
        conf = os.path.join(folder, "conf")
        with open(conf, "w") as f:
            f.write("set -g status off\nset -g remain-on-exit on\n")
        wrapper = ("stty -g >before; %s; echo $? >rc; stty -g >after; "
                   "tmux -S %s wait-for -S exited; tmux -S %s wait-for release"
                   % (qeln + redirect, self.sock, self.sock))
        self.tmux("-f", conf, "new-session", "-d", "-x", "80", "-y", "25",
                  "-c", folder, wrapper)

    def tmux(self, *args):
        return subprocess.run(["tmux", "-S", self.sock] + list(args),
                              capture_output=True, check=True,
                              timeout=30).stdout.decode("utf-8", "replace")

    def screen(self):
        return self.tmux("capture-pane", "-p")

    def rows(self):
        """The 25 rows of the pane, without their trailing blanks."""
        lines = self.screen().split("\n")[:25]
        return [line.rstrip() for line in lines] + [""] * (25 - len(lines))

    def cursor(self):
        """(column, row, shown), counted from 1."""
        x, y, shown = self.tmux(
            "display", "-p", "#{cursor_x} #{cursor_y} #{cursor_flag}").split()
        return int(x) + 1, int(y) + 1, shown == "1"

    def keys(self, *names):
        self.tmux("send-keys", *names)

    def text(self, typed):
        self.tmux("send-keys", "-l", typed)

    def _wait(self, done, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if done():
                return True
            time.sleep(0.01)
        return False

    def wait_for_text(self, text, seconds=20):
        return self._wait(lambda: text in self.screen(), seconds)

    def wait_for_row(self, row, text, seconds=20):
        return self._wait(lambda: self.rows()[row - 1] == text, seconds)

    def wait_for_raw_mode(self, seconds=20):
        """True once the pane's terminal has left the mode it had before the
        run: keys typed from then on reach qeln as they are typed."""
        tty = self.tmux("display", "-p", "#{pane_tty}").strip()
        before = os.path.join(self.folder, "before")

        def left():
            now = subprocess.run(["stty", "-F", tty, "-g"], capture_output=True,
                                 text=True).stdout
            return os.path.exists(before) and now and now != self._read("before")
        return self._wait(left, seconds)

    def qeln_pid(self):
        """The pid of the wrapper shell's child, or None."""
        shell = int(self.tmux("display", "-p", "#{pane_pid}").strip())
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open("/proc/%s/stat" % entry) as f:
                    fields = f.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if int(fields[1]) == shell:
                return int(entry)
        return None

    def wait_exited(self):
        """Waits until qeln has ended; returns its exit status."""
        self.tmux("wait-for", "exited")
        return int(self._read("rc"))

    def mode_kept(self):
        """Whether the run gave the terminal back in the mode it found."""
        return self._read("before") == self._read("after")

    def close(self):
        subprocess.run(["tmux", "-S", self.sock, "kill-server"],
                       capture_output=True, timeout=30)

    def _read(self, name):
        with open(os.path.join(self.folder, name)) as f:
            return f.read()
