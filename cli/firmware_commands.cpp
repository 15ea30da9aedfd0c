// `firmware`: the Download dialog's firmware page as a command. The file is
// checked, then streamed behind the frame's prefix, never held whole.

#include <memory>
#include <span>

#include "cli/commands.h"
#include "download/io/firmware_file.h"

namespace kq::cli {

void registerFirmwareCommands(CLI::App& app, CommandContext& context) {
    auto file = std::make_shared<std::string>();
    auto* command = context.addCommand(
        app, "firmware", "Check a firmware file and flash it into the printer", [file, &context] {
            auto frame = FirmwareFrame::open(*file);
            if (!frame) {
                return context.refuse(frame.error().message, frame.error().detail);
            }
            Payload* sends[] = {&*frame};
            return context.emit(std::span<Payload* const>{sends});
        });
    command->add_option("file", *file, "The firmware file (.bin)")->required()->type_name("FILE");
}

}  // namespace kq::cli
