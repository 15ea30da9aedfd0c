// kqsim: a virtual receipt printer on raw TCP that shows what it understood.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "kq_version.h"
#include "settings/model/ethernet_commands.h"
#include "sim/printer_set.h"
#include "sim/simulator.h"
#include "sim/stop_request.h"

namespace {

// What the printer answers to the status request 10 04 n.
void addStatusOptions(CLI::App& app, kq::sim::SimulatedStatus& status) {
    using kq::sim::SimulatedError;
    using kq::sim::SimulatedPaper;
    // CheckedTransformer maps each word to its value and rejects any word that is not a key of the
    // map.
    const std::map<std::string, SimulatedPaper> papers{
        {"ok", SimulatedPaper::Ok}, {"near-end", SimulatedPaper::NearEnd}, {"out", SimulatedPaper::Out}};
    app.add_option("--paper", status.paper, "Paper roll as status reports it: ok|near-end|out (ok)")
        ->transform(CLI::CheckedTransformer(papers))
        ->type_name("STATE");
    // The words open and closed map to the bool coverOpen.
    const std::map<std::string, bool> covers{{"open", true}, {"closed", false}};
    app.add_option("--cover", status.coverOpen, "Cover as status reports it: open|closed (closed)")
        ->transform(CLI::CheckedTransformer(covers))
        ->type_name("STATE");
    app.add_flag("--offline", status.offline, "Report the printer offline");
    const std::map<std::string, SimulatedError> errors{{"recoverable", SimulatedError::Recoverable},
                                                       {"unrecoverable", SimulatedError::Unrecoverable},
                                                       {"cutter", SimulatedError::Cutter}};
    app.add_option("--error", status.error, "Report an error: recoverable|unrecoverable|cutter")
        ->transform(CLI::CheckedTransformer(errors))
        ->type_name("KIND");
    // Sets mute, which the status scanner is given through options.status.
    app.add_flag("--mute-status", status.mute, "Never answer status requests");
}

}  // namespace

// Parses the options, splits them into one option set per printer, and attaches a discovery
// identity to each. It then starts every simulator before any of them runs, so every port and pty
// path is announced before serving begins.
int main(int argc, char** argv) {
    kq::sim::SimulatorOptions options;
    std::string rawLog;
    std::string stateFile;
    CLI::App app{
        "A virtual receipt printer: decodes what it receives on raw TCP and answers status requests.",
        "kqsim"};
    app.set_version_flag("--version", "kqsim " KQ_VERSION);
    // Left empty when not given; printerSet() then falls back to the base options' address or
    // port.
    std::vector<std::string> binds;
    std::vector<std::uint16_t> ports;
    app.add_option("--bind", binds,
                   "Local IPv4 address to listen at (127.0.0.1); several give several printers")
        ->type_name("A.B.C.D");
    app.add_option("--tcp-port", ports, "TCP port (9100; 0 picks a free one); several give several printers")
        ->type_name("PORT");
    app.add_option("--raw-log", rawLog, "Append every delivery's bytes to FILE as one hex line")
        ->type_name("FILE");
    app.add_option("--state", stateFile,
                   "Write the printer's state to FILE as JSON after each delivery, and the stored logos "
                   "as PNG files beside it")
        ->type_name("FILE");
    app.add_flag("--serial-pty", options.serialPty,
                 "Also open a pseudo-terminal as a serial port; its path is the first line of output");
    addStatusOptions(app, options.status);
    bool discovery = false;
    std::string mac;
    std::string mask = "255.255.255.0";
    std::string gateway;
    app.add_flag("--discovery", discovery,
                 "Answer network searches (UDP port 3000) from the --bind address, to the asker's port 6001");
    app.add_option("--mac", mac,
                   "MAC address the searches are answered with: six two-digit hex numbers joined by : or -, "
                   "as 00:1B:2C:3D:4E:5F (02:00 and the --bind address)")
        ->type_name("MAC")
        ->check(CLI::Validator(
            [](std::string& text) {
                // Returning an empty string tells CLI11 the value is accepted; any other string is
                // the error it shows.
                return kq::parseMac(text) ? "" : text + " is not a MAC address (XX:XX:XX:XX:XX:XX, hex)";
            },
            ""));
    const CLI::Validator address(
        [](std::string& text) { return kq::parseIpv4(text) ? "" : text + " is not an IPv4 address"; }, "");
    app.add_option("--mask", mask, "Subnet mask the searches are answered with (255.255.255.0)")
        ->check(address)
        ->type_name("A.B.C.D");
    app.add_option("--gateway", gateway, "Gateway the searches are answered with (the --bind address's .1)")
        ->check(address)
        ->type_name("A.B.C.D");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // app.exit() prints the help, the version or the error. It returns 0 for --help and
        // --version, and every other outcome becomes exit code 2.
        return app.exit(e) == 0 ? 0 : 2;
    }
    // An empty string means the option was not given, so the optional fields stay unset.
    if (!rawLog.empty()) options.rawLog = rawLog;
    if (!stateFile.empty()) options.stateFile = stateFile;
    auto printers = kq::sim::printerSet(options, binds, ports);
    if (!printers) {
        std::fprintf(stderr, "kqsim: %s\n", printers.error().c_str());
        return 2;
    }
    for (auto& printer : *printers) {
        // Lines get an address:port label only when more than one printer shares the output.
        printer.labelOutput = printers->size() > 1;
        if (!discovery) continue;
        // The address may be the base default rather than a given --bind.
        const auto own = kq::parseIpv4(printer.bindAddress);
        if (!own) {
            std::fprintf(stderr, "kqsim: not an IPv4 address: %s\n", printer.bindAddress.c_str());
            return 2;
        }
        // Unless told otherwise, each simulated printer gets a MAC and a
        // gateway of its own, from its address.
        kq::sim::DiscoveryIdentity identity;
        identity.mac = mac.empty() ? kq::MacBytes{0x02, 0x00, (*own)[0], (*own)[1], (*own)[2], (*own)[3]}
                                   : *kq::parseMac(mac);
        // The default mask parses, and a given --mask has passed the address check.
        identity.mask = *kq::parseIpv4(mask);
        identity.gateway =
            gateway.empty() ? kq::Ipv4Octets{(*own)[0], (*own)[1], (*own)[2], 1} : *kq::parseIpv4(gateway);
        printer.discovery = identity;
    }

    const int stopFd = kq::sim::installStopRequest();
    if (stopFd < 0) {
        std::perror("kqsim: cannot set up stopping");
        return 1;
    }
    // unique_ptr keeps each Simulator at a fixed address while the vector grows, and the threads
    // below hold references to them.
    std::vector<std::unique_ptr<kq::sim::Simulator>> simulators;
    for (const auto& printer : *printers) {
        auto& simulator = *simulators.emplace_back(std::make_unique<kq::sim::Simulator>(printer));
        // Returning here destroys the simulators already started, which closes their sockets.
        if (auto started = simulator.start(); !started) {
            std::fprintf(stderr, "kqsim: %s\n", started.error().c_str());
            return 1;
        }
        if (printer.serialPty) {
            // Flushed so that a reader of stdout gets the pty path as the first line before any
            // serving begins.
            std::printf("%s\n", simulator.ptyPath().c_str());
            std::fflush(stdout);
        }
        if (printer.discovery)
            std::fprintf(stderr, "kqsim: answering searches on UDP port %u\n",
                         unsigned{simulator.discoveryPort()});
        std::fprintf(stderr, "kqsim: listening on %s:%u\n", printer.bindAddress.c_str(),
                     unsigned{simulator.port()});
    }
    {
        // Every printer watches the same stop pipe (nobody reads from it), so
        // one signal ends them all.
        std::vector<std::jthread> others;
        // Printers after the first run on jthreads. Leaving the block joins them, so "stopped"
        // follows the end of all of them.
        for (std::size_t i = 1; i < simulators.size(); ++i)
            others.emplace_back([&simulator = *simulators[i], stopFd] { simulator.run(stopFd); });
        // front() always exists: printerSet() yields at least one printer, because an empty list
        // falls back to the base options.
        simulators.front()->run(stopFd);
    }
    std::fprintf(stderr, "kqsim: stopped\n");
    return 0;
}
