#pragma once
// A full disk without root: while a FullDisk lives, no file of this process grows past `bytes` (RLIMIT_FSIZE), and
// a write beyond fails with EFBIG as one on a full disk fails with ENOSPC (SIGXFSZ ignored, so the process goes
// on). Every file the process writes meanwhile is held to the limit; pipes and terminals are not.
#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

namespace qel::testing {

class FullDisk {
public:
    explicit FullDisk(rlim_t bytes = 0) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &old_), 0);
        rlimit full = old_;
        full.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &old_);  // a soft limit goes back up to the hard one without privileges
        std::signal(SIGXFSZ, oldHandler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

}  // namespace qel::testing
