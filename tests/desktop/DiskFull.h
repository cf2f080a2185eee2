#pragma once

#include <signal.h>
#include <sys/resource.h>

// Stands for a full disk while it lives: a file of this process cannot grow
// past a few bytes, and a write beyond that fails instead of ending the
// process. Root is bound by the limit too.
class DiskFull {
public:
    explicit DiskFull(rlim_t room = 16)
    {
        getrlimit(RLIMIT_FSIZE, &old);
        const rlimit limit = { room, old.rlim_max };
        setrlimit(RLIMIT_FSIZE, &limit);
        oldHandler = signal(SIGXFSZ, SIG_IGN);
    }
    ~DiskFull()
    {
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, oldHandler);
    }
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;

private:
    rlimit old {};
    sighandler_t oldHandler = SIG_DFL;
};
