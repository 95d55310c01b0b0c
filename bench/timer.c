/* Starts two programs in turn, many times, with standard output on /dev/null,
 * and prints for each the median wall time in nanoseconds and the median peak
 * resident size in KiB. Taking turns keeps a change in the machine's load
 * from falling on one program only. */
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

static int compare(const void *a, const void *b) {
    const long long x = *(const long long *)a, y = *(const long long *)b;
    return (x > y) - (x < y);
}

static long long median(long long *v, int n) {
    qsort(v, (size_t)n, sizeof *v, compare);
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

static void run(const char *path, posix_spawn_file_actions_t *actions, long long *ns, long long *kib) {
    char *argv[] = {(char *)path, NULL};
    struct timespec start, end;
    struct rusage usage;
    pid_t pid;
    int status;
    clock_gettime(CLOCK_MONOTONIC, &start);
    if (posix_spawn(&pid, path, actions, NULL, argv, environ) != 0) {
        perror(path);
        exit(1);
    }
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "%s failed\n", path);
        exit(1);
    }
    clock_gettime(CLOCK_MONOTONIC, &end);
    *ns = (end.tv_sec - start.tv_sec) * 1000000000LL + (end.tv_nsec - start.tv_nsec);
    *kib = usage.ru_maxrss;
}

int main(int argc, char **argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: %s RUNS PROGRAM-A PROGRAM-B\n", argv[0]);
        return 2;
    }
    const int runs = atoi(argv[1]);
    long long *ns[2], *kib[2];
    for (int p = 0; p < 2; ++p) {
        ns[p] = calloc((size_t)runs, sizeof(long long));
        kib[p] = calloc((size_t)runs, sizeof(long long));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    for (int i = 0; i < runs; ++i)
        for (int p = 0; p < 2; ++p) {
            const int which = (i % 2) ? 1 - p : p; /* alternate who goes first */
            run(argv[2 + which], &actions, &ns[which][i], &kib[which][i]);
        }
    for (int p = 0; p < 2; ++p) printf("%lld %lld\n", median(ns[p], runs), median(kib[p], runs));
    return 0;
}
