"""qeln on a pseudo-terminal of 80 x 25, as the foreground job of a session
with job control, as a shell would start it.

A session leader of its own (a forked copy of this process) takes the
terminal as its controlling terminal, starts qeln in a process group of its
own, gives it the terminal, and reports each stop and the end of qeln. So a
SIGTSTP really stops qeln (a process group without such a parent would see
it discarded), and the test can read the terminal's mode and flags while
qeln is stopped. Standard input is the terminal; standard output is the
terminal too, or a file.
"""
import fcntl
import os
import select
import signal
import struct
import termios
import time


class PtySession:
    def __init__(self, qeln, folder, output_path=None):
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ,
                    struct.pack("HHHH", 25, 80, 0, 0))
        self.mode_before = termios.tcgetattr(self.slave)
        report_read, report_write = os.pipe()
        self.leader = os.fork()
        if self.leader == 0:
            try:
                os.close(report_read)
                os.close(self.master)
                self._lead(qeln, folder, output_path, report_write)
            finally:
                os._exit(99)
        os.close(report_write)
        self.report = os.fdopen(report_read, "r")
        self.pid = int(self._next_report(30))

    def _lead(self, qeln, folder, output_path, report):
        os.setsid()
        fcntl.ioctl(self.slave, termios.TIOCSCTTY, 0)
        go_read, go_write = os.pipe()
        child = os.fork()
        if child == 0:
            os.setpgid(0, 0)
            os.close(go_write)
            os.read(go_read, 1)  # the terminal is ours from now on
            os.dup2(self.slave, 0)
            if output_path is None:
                os.dup2(self.slave, 1)
            else:
                os.dup2(os.open(output_path,
                                os.O_WRONLY | os.O_CREAT | os.O_TRUNC), 1)
            os.chdir(folder)
            os.execv(qeln, [qeln])
        os.setpgid(child, child)
        signal.signal(signal.SIGTTOU, signal.SIG_IGN)
        os.tcsetpgrp(self.slave, child)
        os.write(go_write, b"g")
        os.write(report, b"%d\n" % child)
        while True:
            _, status = os.waitpid(child, os.WUNTRACED)
            if os.WIFSTOPPED(status):
                os.write(report, b"stopped\n")
                continue
            code = (os.WEXITSTATUS(status) if os.WIFEXITED(status)
                    else 128 + os.WTERMSIG(status))
            os.write(report, b"exit %d\n" % code)
            os._exit(0)

    def _next_report(self, seconds):
        ready, _, _ = select.select([self.report], [], [], seconds)
        if not ready:
            return None
        return self.report.readline().strip()

    def wait_stopped(self, seconds=10):
        return self._next_report(seconds) == "stopped"

    def wait_exit(self, seconds=10):
        """qeln's exit status, or None when it did not end in time."""
        line = self._next_report(seconds)
        return int(line.split()[1]) if line and line.startswith("exit") \
            else None

    def mode(self):
        return termios.tcgetattr(self.slave)

    def wait_for_mode(self, want_raw, seconds=10):
        """True once the terminal is in raw mode (or back in its own)."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if (self.mode() != self.mode_before) == want_raw:
                return True
            time.sleep(0.005)
        return False

    def non_blocking(self):
        """Whether the terminal's open file, which qeln shares, is left
        non-blocking."""
        return bool(fcntl.fcntl(self.slave, fcntl.F_GETFL) & os.O_NONBLOCK)

    def read_until(self, text, seconds=10):
        seen = b""
        deadline = time.monotonic() + seconds
        while text not in seen and time.monotonic() < deadline:
            ready, _, _ = select.select([self.master], [], [], 0.05)
            if ready:
                try:
                    seen += os.read(self.master, 65536)
                except OSError:
                    break
        return text in seen

    def type(self, text):
        os.write(self.master, text)

    def close(self):
        for pid in (self.pid, self.leader):
            try:
                os.kill(pid, signal.SIGKILL)
            except (ProcessLookupError, TypeError):
                pass
        try:
            os.waitpid(self.leader, 0)
        except ChildProcessError:
            pass
        self.report.close()
        os.close(self.master)
        os.close(self.slave)
