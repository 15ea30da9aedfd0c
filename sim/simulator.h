#pragma once
// The virtual printer's server: raw TCP (and optionally a pseudo-terminal
// standing for a serial port). Every delivery (one TCP connection up to the
// sender's half-close, or what arrived on the pty before a pause; at a stop,
// whatever each had brought) goes to the raw log, is decoded onto the
// output, and updates the state file.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "connection/model/bytes.h"
#include "sim/decoder.h"
#include "sim/delivery.h"
#include "sim/descriptor_reserve.h"
#include "sim/discovery_responder.h"
#include "sim/printer_state.h"
#include "sim/status_answer.h"

namespace kq::sim {

struct SimulatorOptions {
    std::string bindAddress = "127.0.0.1";
    std::uint16_t tcpPort = 9100;  // 0: the system picks one
    std::optional<std::filesystem::path> rawLog;
    std::optional<std::filesystem::path> stateFile;
    bool serialPty = false;
    // A pause this long on the pty ends a delivery.
    std::chrono::milliseconds ptyPause{200};
    // What the printer answers to status requests.
    SimulatedStatus status;
    // Answer network searches (UDP) with this identity, from the bind address.
    std::optional<DiscoveryIdentity> discovery;
    std::uint16_t discoveryPort = kPrinterDiscoveryPort;
    std::uint16_t discoveryReplyPort = kDiscoveryReplyPort;
    // Connections served at once (each may hold a large delivery); more
    // wait in the listener's queue until one ends.
    std::size_t maxConnections = 16;
    // How long accepting rests when the system refuses a new connection a
    // descriptor (or memory).
    std::chrono::milliseconds acceptPause{100};
    // Start every output line with "[ADDRESS:PORT] ": several printers in
    // one process share one stdout.
    bool labelOutput = false;
};

class Simulator {
public:
    explicit Simulator(SimulatorOptions options, std::FILE* output = stdout);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Opens the listener (and the pty). The error says what failed.
    std::expected<void, std::string> start();
    std::uint16_t port() const { return port_; }
    const std::string& ptyPath() const { return ptyPath_; }
    // The UDP port searches are answered on (0 without discovery).
    std::uint16_t discoveryPort() const { return responder_ ? responder_->port() : 0; }

    // Serves until `stopFd` becomes readable (a signal's self-pipe).
    void run(int stopFd);

    const PrinterState& state() const { return state_; }

private:
    struct Connection {
        int fd;
        Delivery delivery;
        StatusRequestScanner statusRequests;
    };

    void accept();
    // Reads what has arrived, at most `reads` times. True when the sender
    // has finished (closed its side, or reset).
    bool readFrom(Connection& connection, int reads);
    // Delivers what the connection brought and closes it.
    void end(Connection& connection);
    // Delivers what arrived before a stop.
    void finish();
    void readPty();
    Delivery newDelivery() const;
    void deliver(const Delivery& delivery);
    void print(const std::string& line);
    // "[ADDRESS:PORT] " when several printers share the output, else nothing.
    std::string label() const;

    SimulatorOptions options_;
    std::FILE* output_;
    const RecogniserTable& recognisers_;
    PrinterState state_;
    int listenFd_ = -1;
    std::uint16_t port_ = 0;
    int ptyMaster_ = -1;
    int ptySlave_ = -1;  // kept open so the master never sees a hang-up
    std::string ptyPath_;
    Delivery ptyData_;
    StatusRequestScanner ptyStatusRequests_;
    std::chrono::steady_clock::time_point ptyLastData_;
    std::vector<Connection> connections_;
    std::optional<DiscoveryResponder> responder_;
    std::chrono::steady_clock::time_point acceptRestsUntil_;
    bool toldOutOfDescriptors_ = false;
    bool toldAtMostConnections_ = false;
    // Enough for the raw log, the state file and the sanitizers' checks.
    DescriptorReserve reserve_{4};
};

}  // namespace kq::sim
