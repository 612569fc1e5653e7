#pragma once
// How long database calls wait for a database another user holds, or for a database server that does not answer.
// A call waits up to its database's busy timeout (5 seconds unless changed) for a lock. One user action (opening a
// screen, a save, a list, the start-up: what a window runs inside a LockWaitAction) waits once: its calls share one
// wait of that length, and once a call has failed as locked the action's later calls fail at once instead of
// waiting again, and the failure is told once. The server is tried once in the same way: once a call could not reach
// it (a connection refused or timed out, a statement the server did not answer in time, a database.ini that names no
// server to use) the action's later calls of the server fail at once with that failure, told once; the next action
// tries the server again. Both engines keep it.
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

// A call could not reach the server (`e` is marked unreachable): the running action's later calls of the server
// fail at once with `e`.
void serverFailed(const DbError& e);
// The failure the running action's calls of the server end with at once; null while they may try the server
// (outside an action, always).
const DbError* serverFailure();

// Whether a failure is to be told: false for a locked database, or a server it could not reach, that the running
// action has told already (the first such failure of an action is told, and marked told here).
bool shouldTell(const DbError& e);

}  // namespace lockwait

}  // namespace qel::db
