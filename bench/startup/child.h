/* What the start-up helpers share: the program they start runs in a process
 * group of its own, is killed with its group, and has its peak memory read.
 * Included by wait_mapped.c and wait_committed.c, which define
 * _POSIX_C_SOURCE and include <signal.h>, <stdio.h>, <sys/types.h> and
 * <sys/wait.h> first. */

#ifndef STARTUP_CHILD_H
#define STARTUP_CHILD_H

/* VmHWM of the process in kB, or -1 when it cannot be read. */
static long peak_rss_kb(pid_t pid)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* file = fopen(path, "r");
    if (!file)
        return -1;
    char line[256];
    long kb = -1;
    while (fgets(line, sizeof line, file))
        if (sscanf(line, "VmHWM: %ld kB", &kb) == 1)
            break;
    fclose(file);
    return kb;
}

static volatile sig_atomic_t child_group = 0;

static void stop_child(pid_t pid)
{
    kill(-pid, SIGKILL);
    waitpid(pid, NULL, 0);
}

/* Interrupted (Ctrl+C, a time-out of the caller): the program is in a group
 * of its own, so the terminal's signal does not reach it; take it along. */
static void on_signal(int sig)
{
    if (child_group > 0)
        kill(-(pid_t)child_group, SIGKILL);
    signal(sig, SIG_DFL);
    raise(sig);
}

#endif
