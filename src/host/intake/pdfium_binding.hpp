#pragma once
// The PDFium engine, loaded at run time from the first library file of the search chain that
// loads and exports every entry point used here.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/intake/text_outcome.hpp"

namespace orvex::host {

inline constexpr const char* kPdfiumLibraryName = "libpdfium.so";
inline constexpr const char* kPdfiumPathVariable = "PDFIUM_LIB_PATH";

// The entry points of PDFium's C interface that text extraction uses.
struct PdfiumEngine {
    using Document = void*;
    using Page = void*;
    using TextPage = void*;
    void (*initLibrary)() = nullptr;
    Document (*loadMemDocument)(const void*, int, const char*) = nullptr;
    unsigned long (*getLastError)() = nullptr;
    int (*getPageCount)(Document) = nullptr;
    Page (*loadPage)(Document, int) = nullptr;
    void (*closePage)(Page) = nullptr;
    void (*closeDocument)(Document) = nullptr;
    TextPage (*loadTextPage)(Page) = nullptr;
    void (*closeTextPage)(TextPage) = nullptr;
    int (*countChars)(TextPage) = nullptr;
    int (*getText)(TextPage, int, int, unsigned short*) = nullptr;
};

// A binding attempt's outcome: the engine, or why no candidate could be bound.
struct PdfiumBinding {
    std::optional<PdfiumEngine> engine;
    std::string error;  // "Could not bind Pdfium library: ..." when there is no engine
};

// Loads one library file (lazy, local symbol binding) and binds the entry points; the library
// stays loaded for the rest of the process. On failure returns nullopt with the reason in `error`.
std::optional<PdfiumEngine> loadPdfiumLibrary(const std::string& file, std::string& error);

// The candidates after the engine fetcher, in order: beside the running program (and in its
// resources and lib folders), the PDFIUM_LIB_PATH file and folder, then the loader's own search.
std::vector<std::string> pdfiumSearchChain();

// Walks the whole chain once: the fetched engine first, then pdfiumSearchChain().
PdfiumBinding bind_pdfium();

// This thread's binding, made on first use and kept, failure included, for the thread's life.
const PdfiumBinding& pdfiumBinding();

// The engine's text of every page with text, pages apart by one blank line, or its failure text.
TextOutcome pdf_engine_text(std::span<const std::uint8_t> bytes);

}  // namespace orvex::host
