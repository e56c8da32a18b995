"""Commands run side by side: each once to warm the page cache, then in turns,
and the medians of their wall-clock and CPU times (user + system)."""

import os
import statistics
import subprocess
import sys
import time


def run(command):
    """Wall-clock and CPU seconds of one run; its output goes to /dev/null."""
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    if code not in (0, 1):  # 1: some file could not be read, which is no failure of the tool
        sys.exit(f"{command[0]} failed with status {code}")
    return elapsed, usage.ru_utime + usage.ru_stime


def medians(commands, runs):
    """{name: (wall, cpu)} medians of `runs` runs of each of `commands`
    ({name: argv}), the commands taking turns."""
    times = {name: [] for name in commands}
    for command in commands.values():
        run(command)
    for _ in range(runs):
        for name, command in commands.items():
            times[name].append(run(command))
    return {name: (statistics.median(t[0] for t in got), statistics.median(t[1] for t in got))
            for name, got in times.items()}


def copies(folder, source, count):
    """`count` copies of the file `source` in `folder`, numbered; their paths."""
    data = open(source, "rb").read()
    paths = []
    for i in range(count):
        path = os.path.join(folder, f"{i:05}.exe")
        with open(path, "wb") as out:
            out.write(data)
        paths.append(path)
    return paths


def install_missing(listing):
    """Installs the Debian packages `listing` names that are missing (as
    root; otherwise says what to install and stops)."""
    wanted = [line.split("#", 1)[0].strip() for line in open(listing)]
    wanted = [name for name in wanted if name]
    missing = [name for name in wanted
               if subprocess.run(["dpkg-query", "-W", "-f=${Status}", name], capture_output=True,
                                 text=True).stdout != "install ok installed"]
    if not missing:
        return
    if os.geteuid() != 0:
        sys.exit("missing Debian packages: apt-get install " + " ".join(missing))
    subprocess.run(["apt-get", "install", "-y", "--no-install-recommends", *missing], check=True)


def cell(seconds):
    wall, cpu = seconds
    return f"{wall * 1000:.1f} ms / {cpu * 1000:.1f} ms"
