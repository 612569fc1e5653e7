#pragma once
// Opening a connection to the database server (the server engine's own; nothing outside src/platform/db includes
// this): every wait bounded by time, and patient data never in clear on a network.
//
// - The connection attempt waits 10 seconds unless the connection string's `connect_timeout` says otherwise.
// - Over TCP the connection has keepalives (after 10 s idle, 5 s apart, 3 tries) and a TCP user time-out of 30 s,
//   so that a pulled cable or a switch that went down ends the connection; the connection string's own values win.
// - A connection to another host must be TLS with the server verified: `sslmode=verify-full` (or `verify-ca`). A
//   Unix socket, `localhost` and a loopback address (127.x.x.x, ::1) need none; every host and hostaddr the
//   connection names (its service and libpq's environment included) must be one of these, else it is refused
//   before anything is sent.
#include <libpq-fe.h>

#include <QString>

#include "platform/db/DbError.h"

namespace qel::db::server {

// A connection to `conninfo`, set to non-blocking use; null, with the failure (marked unreachable) in `error`.
PGconn* connectTo(const QString& conninfo, DbError& error);

}  // namespace qel::db::server
