/*
 * Starts, awaits and kills child processes, where runInChild and killChildAfter are both built on
 * waitChild, which collects a child's end and so can succeed only once for each.
 */
#include "ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <thread>

namespace qel::testing {

pid_t startChild(const std::function<int()>& work) {
    std::fflush(nullptr);  // nothing buffered by the parent is written twice
    const pid_t pid = fork();
    if (pid == 0) _exit(work());
    return pid;
}

ChildEnd waitChild(pid_t child) {
    ChildEnd end;
    int status = 0;
    // A failed fork gives -1, which waitpid would take as any child; the default end returned here
    // is neither exited nor killed.
    if (child <= 0 || waitpid(child, &status, 0) != child) return end;
    if (WIFEXITED(status)) {
        end.exited = true;
        end.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        end.killed = true;
        end.signal = WTERMSIG(status);
    }
    return end;
}

ChildEnd runInChild(const std::function<int()>& work) { return waitChild(startChild(work)); }

ChildEnd killChildAfter(pid_t child, std::chrono::microseconds delay) {
    std::this_thread::sleep_for(delay);
    if (child > 0) kill(child, SIGKILL);
    return waitChild(child);
}

void killSelf() {
    raise(SIGKILL);
    _exit(127);  // not reached
}

}  // namespace qel::testing
