// `logo` and `print-logo`: the Download dialog's logo page as commands.

#include <iostream>
#include <memory>

#include "cli/commands.h"
#include "cli/numbers.h"
#include "cli/settings_choices.h"
#include "download/io/image_decoding.h"
#include "download/io/raster_image.h"
#include "download/model/logo_commands.h"
#include "download/model/logo_list.h"

namespace kq::cli {
namespace {

// Filled in by the parser through the shared pointer registerLogo creates, and read by the
// command's callback after parsing.
struct LogoOptions {
    std::vector<std::string> files;
    std::string preview;
    PaperFit fit = PaperFit::AsIs;
};

// Returns an exit status. It refuses for a full list or a file that cannot be converted, returns
// kExitRefused for a preview that cannot be written, and otherwise returns whatever emit returns.
int downloadLogos(const LogoOptions& options, CommandContext& context) {
    LogoList list;
    // The first file the list reports as full refuses the whole command, so nothing is converted
    // or sent.
    for (const std::string& file : options.files)
        if (list.add(file) == LogoList::Added::ListFull) return context.refuse("PO_GSTR_LOGO_LIST_MAX");

    // Every file is converted before anything is sent: a printer told to
    // expect n logos would take whatever follows as the missing ones.
    std::vector<LogoRaster> logos;
    // Conversion follows the list's paths rather than the raw arguments, so its order and contents
    // are what gets sent.
    for (const std::string& path : list.paths()) {
        auto logo = logoFromImageFile(path, options.fit);
        if (!logo) {
            return context.refuse("PO_GSTR_DOWNLOAD_LOGO_ERR", path + ": " + logo.error());
        }
        logos.push_back(std::move(*logo));
    }

    if (!options.preview.empty()) {
        // All converted logos are put together into one image and written before the definition is
        // built.
        if (!savePng(rasterStrip(logos), options.preview)) {
            std::cerr << "kqtool: cannot write the preview " << options.preview << '\n';
            return kExitRefused;
        }
        // The preview alone is something to do.
        if (!context.hex() && !context.sends() && !context.capturing()) return kExitDone;
    }
    // The logos are moved into the builder and not used after this line. A refusal from the
    // builder goes out through refuse.
    const auto sends = buildLogoDefinition(std::move(logos));
    if (!sends) return context.refuse(sends.error());
    return context.emit(*sends);
}

void registerLogo(CLI::App& app, CommandContext& context) {
    auto options = std::make_shared<LogoOptions>();
    auto* command = context.addCommand(
        app, "logo", "Store logos in the printer, replacing those it holds: 1 to 64 image files",
        [options, &context] { return downloadLogos(*options, context); });
    command->add_option("files", options->files, "Image files: BMP of any depth, PNG, JPEG, ...")
        ->required()
        ->type_name("FILE");
    command
        ->add_option("--preview", options->preview,
                     "Also write the logos as the printer prints them to a PNG file")
        ->type_name("PNG");
    // Without --fit the images keep their size (PaperFit::AsIs); only the tokens 384 and 576 are
    // accepted.
    addTokenOption(*command, "--fit", options->fit,
                   {{"384", PaperFit::Paper58mm}, {"576", PaperFit::Paper80mm}},
                   "Scale each image to 384 dots (58 mm paper) or 576 dots (80 mm) first");
}

void registerPrintLogo(CLI::App& app, CommandContext& context) {
    // Starts at 1, but the argument is required, so a parsed value always replaces it before the
    // callback runs.
    auto number = std::make_shared<std::uint8_t>(1);
    auto* command =
        context.addCommand(app, "print-logo", "Print stored logo N (1 to 255)",
                           [number, &context] { return context.emit(std::vector{buildPrintLogo(*number)}); });
    command
        ->add_option_function<std::string>(
            "number",
            [number](const std::string& text) { *number = static_cast<std::uint8_t>(*parseNumber(text)); },
            "The stored logo's number, 1 to 255")
        ->check(numberIn(1, 255))
        ->required()
        ->type_name("N");
}

}  // namespace

// The two commands share no state; each keeps its own shared options.
void registerLogoCommands(CLI::App& app, CommandContext& context) {
    registerLogo(app, context);
    registerPrintLogo(app, context);
}

}  // namespace kq::cli
