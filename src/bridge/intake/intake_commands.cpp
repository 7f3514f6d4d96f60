/*
 * Registers the script-intake command that turns a PDF's bytes into its text. An IntakeError from
 * the host's extraction becomes a CommandError with the same message; any other exception passes
 * through as it was.
 */
#include "bridge/intake/intake_commands.hpp"

#include <string>

#include "host/intake/pdf_extraction.hpp"
#include "host/intake/printed_pages.hpp"

namespace orvex::bridge {

namespace {

// Runs one intake operation, its failure becoming the command's message.
template <typename Fn>
auto asCommand(Fn fn) {
    try {
        return fn();
    } catch (const host::IntakeError& e) {
        throw CommandError(e.what());
    }
}

}  // namespace

void registerIntakeCommands(CommandTable& table) {
    table.add(
        "extract_pdf_text_bytes",
        [](const Bytes& data) {
            return asCommand([&] { return host::extract_pdf_script_bytes(data.data).text; });
        },
        required<Bytes>("data"));
}

}  // namespace orvex::bridge
