#pragma once
// Measurements of a running process, for the smoke test and the start-up benchmark.

#include <sys/types.h>

namespace orvex::app::smoke {

// Milliseconds since this process started (from the kernel's start time).
double millisecondsSinceProcessStart();

// Resident memory in KiB of a process (VmRSS), or -1 when unreadable.
long residentKiB(pid_t pid);

// Resident memory of a process plus all its direct children (the web content processes).
long residentKiBWithChildren(pid_t pid);

}  // namespace orvex::app::smoke
