#include "platform/db/LockWait.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace qel::db {

namespace {

int g_defaultTimeoutMs = 5000;

// The running action of this thread (the user-interface thread; a worker thread has its own).
struct Action {
    int depth = 0;
    int waitedMs = 0;
    bool gaveUp = false;
    bool toldLocked = false;
    std::optional<DbError> server;  // the failure that ended its calls of the server
    bool toldServer = false;
};
thread_local Action t_action;

}  // namespace

LockWaitAction::LockWaitAction() {
    if (t_action.depth++ == 0) t_action = Action{1, 0, false, false, std::nullopt, false};
}

LockWaitAction::~LockWaitAction() { --t_action.depth; }

namespace lockwait {

int defaultTimeout() { return g_defaultTimeoutMs; }
void setDefaultTimeout(int milliseconds) { g_defaultTimeoutMs = std::max(0, milliseconds); }

int allowance(int busyTimeoutMs) {
    if (t_action.depth == 0) return busyTimeoutMs;
    if (t_action.gaveUp) return 0;
    // the action's calls share one wait of the default length
    return std::max(0, std::min(busyTimeoutMs, g_defaultTimeoutMs - t_action.waitedMs));
}

void waited(int milliseconds) {
    if (t_action.depth > 0) t_action.waitedMs = std::min(INT_MAX / 2, t_action.waitedMs + milliseconds);
}

void gaveUp() {
    if (t_action.depth > 0) t_action.gaveUp = true;
}

void serverFailed(const DbError& e) {
    if (t_action.depth > 0 && !t_action.server) t_action.server = e;
}

const DbError* serverFailure() { return t_action.depth > 0 && t_action.server ? &*t_action.server : nullptr; }

bool shouldTell(const DbError& e) {
    if (t_action.depth == 0) return true;
    bool* told = e.number == kLocked ? &t_action.toldLocked : e.unreachable ? &t_action.toldServer : nullptr;
    if (!told) return true;
    if (*told) return false;
    *told = true;
    return true;
}

}  // namespace lockwait

}  // namespace qel::db
