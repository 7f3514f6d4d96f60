/*
 * Exports one C-linkage entry point that returns a pointer to a function-local static table of
 * this module's functions, built on the first call.
 */
#include "host/lazy/extras.hpp"

extern "C" __attribute__((visibility("default"))) const orvex::host::LazyHostFunctions*
orvexHostExtras() {
    using namespace orvex::host::extras;
    static const orvex::host::LazyHostFunctions functions{
        .popplerPdfText = popplerPdfText,
        .popplerPdfLines = popplerPdfLines,
        .downloadArchiveMember = downloadArchiveMember,
        .spawnDetached = spawnDetached,
        .runAndWait = runAndWait,
        .showItemInFileManager = showItemInFileManager,
    };
    return &functions;
}
