#pragma once
// Work done in a forked child process, to test what another process or a killed one leaves behind. The child
// runs only the given function and ends with _exit: it never returns into the test framework.
#include <sys/types.h>

#include <chrono>
#include <functional>

namespace qel::testing {

struct ChildEnd {
    bool exited = false;   // ended by _exit (or a return from the work)
    int exitCode = -1;
    bool killed = false;   // ended by a signal
    int signal = 0;
};

// Forks; the child runs `work` and exits with its result.
pid_t startChild(const std::function<int()>& work);
// Waits for the child to end.
ChildEnd waitChild(pid_t child);
// Runs `work` in a child and waits for it.
ChildEnd runInChild(const std::function<int()>& work);
// Sends SIGKILL to the child after `delay` (at once when it has ended before) and waits for it.
ChildEnd killChildAfter(pid_t child, std::chrono::microseconds delay);

// Ends the calling process at once, as a crash or a power cut would (nothing is cleaned up or flushed).
[[noreturn]] void killSelf();

}  // namespace qel::testing
