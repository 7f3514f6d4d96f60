#pragma once
// Everything the program keeps on disk is private to the operating-system user: folders it makes
// are 0700 and files it writes 0600, whatever the process's umask.

#include <sys/types.h>

#include <filesystem>
#include <system_error>

namespace orvex::host {

inline constexpr mode_t kPrivateFolderMode = 0700;
inline constexpr mode_t kPrivateFileMode = 0600;

// Creates `folder` and every missing folder above it with mode 0700; folders that already exist
// are left as they are. Returns the failure, empty on success.
std::error_code createPrivateFolders(const std::filesystem::path& folder);

// createPrivateFolders, then takes group and other access away from `folder` itself when it
// already existed with them: for the program's own folders, never for one the person chose.
std::error_code makePrivateFolder(const std::filesystem::path& folder);

// Opens (creating it with mode 0600 when missing) the file for writing with the given open(2)
// flags added; an existing file that others could read is made 0600. Returns the descriptor, or
// -1 with errno set.
int openPrivateFile(const std::filesystem::path& file, int flags);

// The process's file-creation mask, set once at start so that libraries writing files of their
// own (the web view's storage, the PDF engine's cache) make them private too.
void keepNewFilesPrivate();

}  // namespace orvex::host
