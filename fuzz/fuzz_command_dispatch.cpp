// A command name (first line) and JSON arguments (the rest) through the command table: the
// program's harmless commands plus probes of every argument type. Dispatch must never throw and
// must answer either a value or a message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/common/app_commands.hpp"
#include "bridge/common/command_table.hpp"
#include "core/analysis/records.hpp"
#include "host/intake/pdf_extraction.hpp"

namespace {

using namespace orvex::bridge;

CommandTable makeTable() {
    CommandTable table;
    registerAppCommands(table);
    // The PDF upload command (file commands are left out: they write wherever they are told).
    table.add(
        "extract_pdf_text_bytes",
        [](const Bytes& b) {
            try {
                return orvex::host::extract_pdf_text_bytes(b.data);
            } catch (const orvex::host::IntakeError& e) {
                throw CommandError(e.what());
            }
        },
        required<Bytes>("data"));
    table.add(
        "probe_scalars",
        [](const std::string& s, bool b, int i, std::uint8_t u, double d) {
            return s + std::to_string(b) + std::to_string(i) + std::to_string(u) +
                   std::to_string(d);
        },
        required<std::string>("s"), required<bool>("b"), required<int>("i"),
        required<std::uint8_t>("u"), required<double>("d"));
    table.add(
        "probe_collections",
        [](const std::optional<std::vector<std::string>>& names, const Bytes& bytes,
           const Json& any) {
            return Json{names.value_or(std::vector<std::string>{}).size(), bytes.data.size(), any};
        },
        optional<std::vector<std::string>>("names"), required<Bytes>("bytes"),
        required<Json>("any"));
    table.add(
        "probe_record", [](const orvex::core::Shot& shot) { return Json(shot); },
        required<orvex::core::Shot>("shot"));
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CommandTable table = makeTable();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view name = input.substr(0, newline);
    const Json args = newline == std::string_view::npos
                          ? Json(nullptr)
                          : Json::parse(input.substr(newline + 1), nullptr, false);
    const Outcome out = table.dispatch(name, args.is_discarded() ? Json(nullptr) : args);
    if (!out.ok && out.error.empty()) __builtin_trap();
    if (out.ok) (void)out.value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return 0;
}
