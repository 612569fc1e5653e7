#pragma once
// How long database calls wait for a database another user holds locked. A call waits up to its database's busy
// timeout (5 seconds unless changed). One user action (opening a screen, a save, a list: what a window runs inside a
// LockWaitAction) waits once: its calls share one wait of that length, and once a call has failed as locked the
// action's later calls fail at once instead of waiting again, and the failure is told once. Both engines keep it.
#include "platform/db/DbError.h"

namespace qel::db {

// One user action's wait. An action begun while another runs joins it; the action ends with its outermost scope.
class LockWaitAction {
public:
    LockWaitAction();
    ~LockWaitAction();
    LockWaitAction(const LockWaitAction&) = delete;
    LockWaitAction& operator=(const LockWaitAction&) = delete;
};

namespace lockwait {

// The busy timeout every database opened from now on starts with.
int defaultTimeout();
void setDefaultTimeout(int milliseconds);

// How many milliseconds a call of a database with that busy timeout may still wait for a lock.
int allowance(int busyTimeoutMs);
// A call waited `milliseconds` for a lock.
void waited(int milliseconds);
// A call gave up on a lock: the running action waits no more.
void gaveUp();
// Whether a failure is to be told: false for a locked database the running action has told already (the first
// locked failure of an action is told, and marked told here).
bool shouldTell(const DbError& e);

}  // namespace lockwait

}  // namespace qel::db
