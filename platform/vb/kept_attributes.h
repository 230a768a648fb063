// Inside the layer only: what a file keeps beside its content when a new file is written whole and
// renamed into its place (file_system.h's safe write, the settings file): its group, its extended
// attributes (a comment, the address it was downloaded from, its access control list) and its
// permissions. The new file is made to grant no one more than the old one did.
#pragma once

#include "platform/layer_only.h"

#include <sys/stat.h>

#include <string>

namespace vb::save {

// Gives the new file open as `fd` (made by this process, its content written, not yet in the old
// one's place) the group of the old file at `old` (whose facts are `st`), then every extended
// attribute of the old file that this process may set, its access control list among them, and last
// its permissions. An attribute the process may not read or set (another user's "trusted." ones, a
// security label it may not give, any on a file system that keeps none) is left out. False when the
// new file cannot have the old one's group or access control list, or cannot lose the one its
// folder handed it: its permissions are then its owner's alone, and it would not be the old file.
bool TakeAttributes(const std::string& old, const struct stat& st, int fd);

}  // namespace vb::save
