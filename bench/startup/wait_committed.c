/* Starts a Wayland client and measures how long it takes until its top-level
 * window is on the screen, and how much memory it has touched by then.
 *
 *   wait_committed [-s SETTLE_MS] [-t TIMEOUT_MS] [-l LOG] PROGRAM [ARGS...]
 *
 * Prints "<ms-to-commit> <peak-rss-kB>" on standard output, like wait_mapped.
 *
 * The compositor tells a client nothing about its clients, so the client
 * reports itself: the program runs with WAYLAND_DEBUG=client, and libwayland
 * then prints every request and event to the program's standard error, each
 * line stamped when libwayland marshals the request (or dispatches the
 * event). The helper reads that stream through a pipe and stops the clock at
 * the first request
 *
 *     wl_surface@S.commit()
 *
 * where S is the wl_surface of an xdg_surface that got an xdg_toplevel role,
 * whose xdg_surface has acknowledged a configure (ack_configure), and which
 * has had a buffer attached (attach with a wl_buffer, not nil) since then.
 * That is the first commit the compositor can show: the commit that only
 * asks for the first configure carries no buffer, and xdg-shell forbids a
 * buffer before the acknowledgement.
 *
 * libwayland 1.21 stamps lines with CLOCK_REALTIME in microseconds, printed
 * as "[ms.us]" of a 32-bit count that wraps every 71.6 minutes. The clock
 * starts just before fork as the same count, so the difference modulo 2^32
 * is the time. A step of the wall clock during a run would spoil that, so
 * the difference is checked against CLOCK_MONOTONIC: it must not exceed the
 * monotonic time that has passed when the line is read.
 *
 * The program gets its own process group; the whole group is killed at the
 * end. VmHWM is read SETTLE_MS after the commit; the program's standard
 * error keeps being read meanwhile, so that it never blocks on a full pipe.
 * With -l, everything the program wrote to standard error (its protocol
 * trace included) is copied to LOG. Exit status 1 when the program exits or
 * the timeout passes before the commit. */

#define _POSIX_C_SOURCE 200809L

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(clockid_t clock)
{
    struct timespec ts;
    clock_gettime(clock, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

/* The stamp libwayland would print now, as its 32-bit microsecond count. */
static uint32_t wayland_stamp_now(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return (uint32_t)((uint64_t)ts.tv_sec * 1000000u + (uint64_t)ts.tv_nsec / 1000u);
}

#include "child.h"

/* --- the protocol trace ---------------------------------------------------- */

/* Per object id (ids of one client are small and reused after destruction). */
enum { MAX_IDS = 65536 };
static uint32_t xdg_of_surface[MAX_IDS];   /* wl_surface id -> its xdg_surface id, or 0 */
static uint32_t surface_of_xdg[MAX_IDS];   /* xdg_surface id -> its wl_surface id, or 0 */
static unsigned char is_toplevel[MAX_IDS]; /* xdg_surface has the toplevel role */
static unsigned char acked[MAX_IDS];       /* xdg_surface acknowledged a configure */
static unsigned char has_buffer[MAX_IDS];  /* wl_surface got a buffer after the ack */

static int valid_id(unsigned long id)
{
    return id > 0 && id < MAX_IDS;
}

/* Reads "IFACE@ID" at *p into iface (NUL-terminated) and *id; advances *p. */
static int parse_object(const char** p, char* iface, size_t size, unsigned long* id)
{
    const char* at = strchr(*p, '@');
    if (!at || (size_t)(at - *p) >= size)
        return 0;
    memcpy(iface, *p, (size_t)(at - *p));
    iface[at - *p] = '\0';
    char* end;
    *id = strtoul(at + 1, &end, 10);
    if (end == at + 1)
        return 0;
    *p = end;
    return 1;
}

static int ends_with(const char* s, const char* suffix)
{
    const size_t n = strlen(s), m = strlen(suffix);
    return n >= m && strcmp(s + n - m, suffix) == 0;
}

/* One line of the trace. Returns 1 (and the stamp) when it is the commit. */
static int trace_line(const char* line, uint32_t* stamp)
{
    unsigned ms, us;
    int used = 0;
    if (sscanf(line, "[%u.%u]%n", &ms, &us, &used) != 2 || used == 0)
        return 0;
    const char* p = line + used;
    while (*p == ' ')
        ++p;
    if (strncmp(p, "-> ", 3) != 0) /* events and discarded messages do not matter */
        return 0;
    p += 3;
    char iface[128];
    unsigned long id;
    if (!parse_object(&p, iface, sizeof iface, &id) || *p != '.' || !valid_id(id))
        return 0;
    ++p;
    const char* paren = strchr(p, '(');
    if (!paren)
        return 0;
    const size_t request_len = (size_t)(paren - p);
    const char* args = paren + 1;
#define IS(name) (request_len == sizeof(name) - 1 && strncmp(p, name, request_len) == 0)

    /* xdg_wm_base (and the older zxdg_shell_v6) */
    if (IS("get_xdg_surface")) {
        /* (new id xdg_surface@X, wl_surface@S) */
        const char* q = strstr(args, "new id ");
        if (!q)
            return 0;
        q += 7;
        char x_iface[128], s_iface[128];
        unsigned long x, s;
        if (!parse_object(&q, x_iface, sizeof x_iface, &x) || strncmp(q, ", ", 2) != 0)
            return 0;
        q += 2;
        if (!parse_object(&q, s_iface, sizeof s_iface, &s) || !valid_id(x) || !valid_id(s))
            return 0;
        surface_of_xdg[x] = (uint32_t)s;
        xdg_of_surface[s] = (uint32_t)x;
        is_toplevel[x] = acked[x] = 0;
        has_buffer[s] = 0;
        return 0;
    }
    if (ends_with(iface, "xdg_surface") || ends_with(iface, "xdg_surface_v6")) {
        if (IS("get_toplevel"))
            is_toplevel[id] = 1;
        else if (IS("ack_configure"))
            acked[id] = 1;
        else if (IS("destroy")) {
            xdg_of_surface[surface_of_xdg[id]] = 0;
            surface_of_xdg[id] = 0;
            is_toplevel[id] = acked[id] = 0;
        }
        return 0;
    }
    if (strcmp(iface, "wl_surface") == 0) {
        const uint32_t x = xdg_of_surface[id];
        if (IS("attach")) {
            if (x && acked[x] && strncmp(args, "nil", 3) != 0)
                has_buffer[id] = 1;
        } else if (IS("commit")) {
            if (x && is_toplevel[x] && acked[x] && has_buffer[id]) {
                *stamp = (uint32_t)ms * 1000u + (uint32_t)us;
                return 1;
            }
        } else if (IS("destroy")) {
            surface_of_xdg[x] = 0;
            xdg_of_surface[id] = 0;
            has_buffer[id] = 0;
        }
    }
#undef IS
    return 0;
}

/* --- reading the program's standard error ---------------------------------- */

static char buffer[1 << 16];
static size_t filled = 0;
static FILE* log_file = NULL;

/* Reads what is there; calls trace_line on each whole line until it finds the
 * commit (when found is not NULL). Returns -1 at end of file. */
static int drain(int fd, int* found, uint32_t* stamp)
{
    const ssize_t n = read(fd, buffer + filled, sizeof buffer - 1 - filled);
    if (n < 0)
        return errno == EINTR || errno == EAGAIN ? 0 : -1;
    if (n == 0)
        return -1;
    if (log_file)
        fwrite(buffer + filled, 1, (size_t)n, log_file);
    filled += (size_t)n;
    buffer[filled] = '\0';
    char* start = buffer;
    for (char* nl; (nl = strchr(start, '\n')) != NULL; start = nl + 1) {
        *nl = '\0';
        if (found && !*found && trace_line(start, stamp))
            *found = 1;
    }
    filled = (size_t)(buffer + filled - start);
    memmove(buffer, start, filled);
    if (filled == sizeof buffer - 1) /* one absurdly long line: drop it */
        filled = 0;
    return 0;
}

static void usage(void)
{
    fputs("usage: wait_committed [-s SETTLE_MS] [-t TIMEOUT_MS] [-l LOG] PROGRAM [ARGS...]\n", stderr);
    exit(2);
}

int main(int argc, char* argv[])
{
    long settle = 300, timeout = 30000;
    const char* log_path = NULL;
    int opt;
    while ((opt = getopt(argc, argv, "+s:t:l:")) != -1) {
        if (opt == 's')
            settle = atol(optarg);
        else if (opt == 't')
            timeout = atol(optarg);
        else if (opt == 'l')
            log_path = optarg;
        else
            usage();
    }
    if (optind >= argc)
        usage();
    if (log_path && !(log_file = fopen(log_path, "w"))) {
        perror(log_path);
        return 2;
    }

    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) {
        perror("wait_committed: pipe");
        return 2;
    }
    signal(SIGINT, on_signal);
    signal(SIGTERM, on_signal);
    signal(SIGHUP, on_signal);

    const double start = now_ms(CLOCK_MONOTONIC);
    const uint32_t start_stamp = wayland_stamp_now();
    const pid_t pid = fork();
    if (pid < 0) {
        perror("wait_committed: fork");
        return 2;
    }
    if (pid == 0) {
        setpgid(0, 0);
        close(pipe_fds[0]);
        /* Our standard output carries the result: the program's goes to the pipe. */
        dup2(pipe_fds[1], STDERR_FILENO);
        dup2(pipe_fds[1], STDOUT_FILENO);
        close(pipe_fds[1]);
        setenv("WAYLAND_DEBUG", "client", 1);
        execvp(argv[optind], argv + optind);
        perror("wait_committed: exec");
        _exit(127);
    }
    setpgid(pid, pid); /* as the child does: whichever runs first */
    child_group = pid;
    close(pipe_fds[1]);
    const int fd = pipe_fds[0];

    int found = 0, eof = 0;
    uint32_t stamp = 0;
    while (!found && !eof) {
        const double left = start + (double)timeout - now_ms(CLOCK_MONOTONIC);
        if (left <= 0)
            break;
        struct pollfd pfd = {fd, POLLIN, 0};
        if (poll(&pfd, 1, (int)left + 1) > 0 && drain(fd, &found, &stamp) < 0)
            eof = 1;
    }
    if (!found) {
        fprintf(stderr, "wait_committed: %s committed no configured toplevel with a buffer%s\n", argv[optind],
                eof ? " (it exited or closed its standard error)" : " in time");
        stop_child(pid);
        return 1;
    }
    const double elapsed = now_ms(CLOCK_MONOTONIC) - start;
    const double committed = (double)(uint32_t)(stamp - start_stamp) / 1e3;
    if (committed > elapsed + 1.0) {
        fprintf(stderr,
                "wait_committed: the trace's stamp (%.1f ms) is later than the time passed "
                "(%.1f ms): the wall clock moved during the run\n",
                committed, elapsed);
        stop_child(pid);
        return 1;
    }

    /* Settle, reading on so that the program never blocks on its pipe. */
    const double settle_end = now_ms(CLOCK_MONOTONIC) + (double)settle;
    while (!eof) {
        const double left = settle_end - now_ms(CLOCK_MONOTONIC);
        if (left <= 0)
            break;
        struct pollfd pfd = {fd, POLLIN, 0};
        if (poll(&pfd, 1, (int)left + 1) > 0 && drain(fd, NULL, NULL) < 0)
            eof = 1;
    }
    const long rss = peak_rss_kb(pid);
    stop_child(pid);
    child_group = 0;
    if (log_file)
        fclose(log_file);
    printf("%.1f %ld\n", committed, rss);
    return 0;
}
