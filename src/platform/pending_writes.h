#pragma once
// Whether a file's data still waits in memory for the disk.

#include <optional>

namespace tavlen {

// For the open regular file `fd`: true when the system's page cache holds
// data of it that is not on the disk yet (changed and not yet written out,
// or being written), false when none; nothing when the system cannot tell
// (a kernel without the query, a file system that does not answer it, or a
// network or user-space file system, whose server may hold such data).
// A file that another program wrote without syncing it has such data for
// the half minute or so until the system writes it out.
std::optional<bool> DataWaitingForDisk(int fd);

}  // namespace tavlen
