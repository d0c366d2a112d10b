#pragma once

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// Runs `work` in another process, as a second workstation sharing the program folder does, and
// waits for it to end. The child only uses the archives (never a window) and leaves without
// running the parent's clean-up. True when `work` ran to its end without throwing.
inline bool FromAnotherWorkstation(const std::function<void()>& work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            work();
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}
