// The network printers as commands: discover, and the messages sent straight
// to a found printer at --printer (netparams, printer-self-test, reboot).

#include <cstdio>
#include <iostream>
#include <memory>

#include "cli/commands.h"
#include "cli/discovered_printers.h"
#include "cli/found_printer_json.h"
#include "cli/settings_choices.h"
#include "connection/model/hex_text.h"
#include "netprinters/model/discovery_protocol.h"
#include "netprinters/model/network_parameters.h"
#include "settings/model/base_commands.h"

namespace kq::cli {
namespace {

// Prints a header row and then one row per printer in fixed-width columns. A longer address widens
// its column and pushes the next one right; it is not cut short.
void printTable(const std::vector<FoundPrinter>& printers) {
    // The search page's headers; the MAC both as usual and as the page shows it.
    constexpr const char* kRow = "%-18s %-24s %-16s %-16s %s\n";
    std::printf(kRow, "MAC Address", "MAC (decimal)", "IP Address", "Subnet Mask", "GateWay");
    for (const FoundPrinter& p : printers)
        std::printf(kRow, macColonText(p.mac).c_str(), macDecimalText(p.mac).c_str(),
                    dottedText(p.ip).c_str(), dottedText(p.mask).c_str(), dottedText(p.gateway).c_str());
    std::fflush(stdout);
}

// The options live in a shared Options object captured by the callback, so the parsed values
// outlive this function.
void registerDiscover(CLI::App& app, CommandContext& context) {
    struct Options {
        DiscoveryRequest request;
        bool json = false;
    };
    auto o = std::make_shared<Options>();
    auto* discover = context.addDirectCommand(
        app, "discover", "Search the local network for printers (UDP broadcast) and list those that answer",
        [o, &context] {
            // With hex set, the command returns emit's result for the search request and never
            // calls discoverPrinters.
            if (context.hex()) return context.emit(std::vector<Bytes>{searchRequest()});
            const auto found = discoverPrinters(context, o->request);
            // A failed search returns its error value directly as the exit status.
            if (!found) return found.error();
            if (o->json) {
                std::cout << foundPrintersJson(*found) << '\n';
                std::cout.flush();
            } else if (found->empty()) {
                std::cerr << "kqtool: no printer answered\n";
            } else {
                printTable(*found);
            }
            return kExitDone;
        });
    addDiscoveryOptions(*discover, o->request);
    discover->add_flag("--json", o->json,
                       "Print one JSON array of {mac, ip, mask, gateway}, in arrival order");
}

// Required on each command that talks to one printer. The text is kept as typed and handed to
// exchangeWith.
CLI::Option* addPrinterOption(CLI::App& command, std::string& printer) {
    return command
        .add_option("--printer", printer, "The printer's address, as the search found it (TCP port 9100)")
        ->type_name("IP")
        ->required();
}

// The option stores through the reference it is given, so value must outlive parsing; callers pass
// fields of their shared Options. The dereference of parseIpv4 relies on ipv4Address having
// accepted the text first.
CLI::Option* addAddressOption(CLI::App& command, const std::string& name, Ipv4Octets& value,
                              const std::string& description) {
    return command
        .add_option_function<std::string>(
            name, [&value](const std::string& text) { value = *parseIpv4(text); }, description)
        ->check(ipv4Address())
        ->type_name("A.B.C.D")
        ->required();
}

// --mac and all three addresses are required, so every field of parameters is set from the command
// line; only duplex has a default.
void registerNetparams(CLI::App& app, CommandContext& context) {
    struct Options {
        std::string printer;
        FoundPrinter parameters;
        Duplex duplex = Duplex::Auto;
    };
    auto o = std::make_shared<Options>();
    auto* command = context.addDirectCommand(
        app, "netparams", "Give a found printer a new MAC, IP address, subnet mask, gateway and duplex mode",
        [o, &context] {
            NetworkParametersInput input = parametersOf(o->parameters);
            // Duplex comes from its own option and replaces whatever parametersOf put in the
            // input.
            input.duplex = o->duplex;
            return context.exchangeWith(o->printer, buildNetworkParameters(input));
        });
    addPrinterOption(*command, o->printer);
    command
        ->add_option_function<std::string>(
            "--mac", [o](const std::string& text) { o->parameters.mac = *parseMac(text); },
            "The new MAC address: six two-digit hex numbers joined by : or -")
        ->check(macAddress())
        ->type_name("MAC")
        ->required();
    addAddressOption(*command, "--ip", o->parameters.ip, "The new IP address");
    addAddressOption(*command, "--mask", o->parameters.mask, "The new subnet mask");
    addAddressOption(*command, "--gateway", o->parameters.gateway, "The new gateway");
    // The choices pair kDuplexWords with kDuplexModes, and the help lists those words with auto as
    // the default.
    const auto modes = tokensOf(kDuplexWords, kDuplexModes);
    addTokenOption(*command, "--duplex", o->duplex, modes, tokenList(modes) + " (auto)");
}

// build is a plain function pointer called each time the command runs. This one helper serves both
// printer-self-test and reboot, each with its own shared printer string.
void registerPrinterCommand(CLI::App& app, CommandContext& context, const std::string& name,
                            const std::string& description, BuildResult (*build)()) {
    auto printer = std::make_shared<std::string>();
    auto* command = context.addDirectCommand(app, name, description, [printer, build, &context] {
        return context.exchangeWith(*printer, build());
    });
    addPrinterOption(*command, *printer);
}

}  // namespace

// discover needs no printer, while the other three commands all require --printer.
void registerNetworkPrinterCommands(CLI::App& app, CommandContext& context) {
    registerDiscover(app, context);
    registerNetparams(app, context);
    registerPrinterCommand(app, context, "printer-self-test", "Make a found printer print its self-test page",
                           &buildSelfTest);
    registerPrinterCommand(app, context, "reboot", "Restart a found printer", &buildReboot);
}

}  // namespace kq::cli
