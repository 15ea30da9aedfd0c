#pragma once
// SIGINT and SIGTERM ask kqsim to stop. The handler only writes a byte to a
// self-pipe that the server's poll loop watches, so a stop is handled between
// deliveries, never in the middle of one.

namespace kq::sim {

// Installs the handlers and ignores SIGPIPE (a peer that went away shows as
// a failed write). Gives the pipe's read end, or -1 when no pipe could be
// made. Installing again gives the same pipe.
int installStopRequest();

}  // namespace kq::sim
