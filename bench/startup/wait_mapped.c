/* Starts a program and measures how long it takes until its top-level window
 * is mapped, and how much memory it has touched by then.
 *
 *   wait_mapped [-s SETTLE_MS] [-t TIMEOUT_MS] [-c COMMAND] PROGRAM [ARGS...]
 *
 * Prints "<ms-to-map> <peak-rss-kB>" on standard output. The clock starts just
 * before fork; it stops at the first MapNotify of a direct child of the root
 * window (with no window manager, that is the program's top-level window;
 * this client is the only other one and maps nothing). A window whose
 * _NET_WM_PID names another process (an input method's panel, say) does not
 * count. The peak resident set (VmHWM) is read SETTLE_MS after the map, so
 * that the first paint counts, then the program is killed, with its process
 * group (helpers it started go too). With -c, COMMAND runs through /bin/sh
 * after VmHWM is read and before the kill, with the program's pid in
 * $PROGRAM_PID: a screenshot, a look at its maps. The program's own standard output goes
 * to standard error. Exit status 1 when the program exits or the timeout
 * passes before a window appears. */

#define _POSIX_C_SOURCE 200809L

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

static void sleep_ms(long ms)
{
    struct timespec ts = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {}
}

#include "child.h"

static int child_exited(pid_t pid)
{
    int status;
    return waitpid(pid, &status, WNOHANG) == pid;
}

/* The window's _NET_WM_PID, or 0 when it has none. */
static long window_pid(Display* display, Window window)
{
    const Atom net_wm_pid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    long pid = 0;
    if (XGetWindowProperty(display, window, net_wm_pid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32 && count == 1)
        pid = (long)*(unsigned long*)data;
    if (data)
        XFree(data);
    return pid;
}

/* Waits for the first MapNotify of a direct child of root; *at is when it
 * was read. 1 when it came, 0 at the deadline, -1 when the program exited. */
static int wait_for_map(Display* display, Window root, pid_t pid, double deadline, double* at)
{
    const int fd = ConnectionNumber(display);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect) {
                *at = now_ms(); /* before the round trip that asks the owner */
                const long owner = window_pid(display, event.xmap.window);
                if (owner == 0 || owner == (long)pid)
                    return 1;
            }
        }
        const double left = deadline - now_ms();
        if (left <= 0)
            return 0;
        if (child_exited(pid))
            return -1;
        /* Wake up now and then to notice a child that died without a window. */
        struct timeval tv = {0, (left < 50 ? (long)left : 50) * 1000L};
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        select(fd + 1, &fds, NULL, NULL, &tv);
    }
}

static void usage(void)
{
    fputs("usage: wait_mapped [-s SETTLE_MS] [-t TIMEOUT_MS] [-c COMMAND] PROGRAM [ARGS...]\n", stderr);
    exit(2);
}

int main(int argc, char* argv[])
{
    long settle = 300, timeout = 30000;
    const char* command = NULL;
    int opt;
    while ((opt = getopt(argc, argv, "+s:t:c:")) != -1) {
        if (opt == 's')
            settle = atol(optarg);
        else if (opt == 'c')
            command = optarg;
        else if (opt == 't')
            timeout = atol(optarg);
        else
            usage();
    }
    if (optind >= argc)
        usage();

    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fputs("wait_mapped: cannot open the display\n", stderr);
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False); /* the selection is in force before the child starts */

    signal(SIGINT, on_signal);
    signal(SIGTERM, on_signal);
    signal(SIGHUP, on_signal);

    const double start = now_ms();
    const pid_t pid = fork();
    if (pid < 0) {
        perror("wait_mapped: fork");
        return 2;
    }
    if (pid == 0) {
        setpgid(0, 0);
        close(ConnectionNumber(display));
        /* Our standard output carries the result: the program's goes to stderr. */
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(argv[optind], argv + optind);
        perror("wait_mapped: exec");
        _exit(127);
    }
    setpgid(pid, pid); /* as the child does: whichever runs first */
    child_group = pid;
    double mapped_at = 0;
    const int outcome = wait_for_map(display, root, pid, start + (double)timeout, &mapped_at);
    if (outcome != 1) {
        fprintf(stderr, "wait_mapped: %s mapped no window %s\n", argv[optind], outcome < 0 ? "(it exited)" : "in time");
        stop_child(pid);
        return 1;
    }
    const double mapped = mapped_at - start;
    sleep_ms(settle);
    const long rss = peak_rss_kb(pid);
    if (command) {
        char pid_text[24];
        snprintf(pid_text, sizeof pid_text, "%d", (int)pid);
        setenv("PROGRAM_PID", pid_text, 1);
        /* Its output must not mix with the result: standard output goes to
         * standard error while it runs. */
        fflush(stdout);
        const int saved = dup(STDOUT_FILENO);
        dup2(STDERR_FILENO, STDOUT_FILENO);
        if (system(command) != 0)
            fprintf(stderr, "wait_mapped: the command after the map failed: %s\n", command);
        dup2(saved, STDOUT_FILENO);
        close(saved);
    }
    stop_child(pid);
    XCloseDisplay(display);
    printf("%.1f %ld\n", mapped, rss);
    return 0;
}
