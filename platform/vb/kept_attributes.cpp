#include "platform/vb/kept_attributes.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>

namespace vb::save {
namespace {

// The name of a file's access control list among its extended attributes. Other "system." ones
// (the lists of other file systems) are taken as lists too.
constexpr const char* kAccessList = "system.posix_acl_access";

bool IsAccessList(std::string_view name) { return name.substr(0, 7) == "system."; }

// Asks `get(buffer, size)` for a list or a value of unknown size, again while it grows meanwhile;
// none, with errno telling why, when it cannot be had.
template <typename Get>
std::optional<std::string> AskWhole(const Get& get) {
  for (;;) {
    const ssize_t size = get(nullptr, 0);
    if (size < 0) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    const ssize_t got = get(bytes.data(), bytes.size());
    if (got >= 0) {
      bytes.resize(static_cast<std::size_t>(got));
      return bytes;
    }
    if (errno != ERANGE) return std::nullopt;
  }
}

}  // namespace

bool TakeAttributes(const std::string& old, const struct stat& st, int fd) {
  struct stat made {};
  bool same = ::fstat(fd, &made) == 0 && (made.st_gid == st.st_gid || ::fchown(fd, static_cast<uid_t>(-1), st.st_gid) == 0);
  std::optional<std::string> names =
      AskWhole([&](char* to, std::size_t size) { return ::listxattr(old.c_str(), to, size); });
  if (!names && errno == ENOTSUP) names.emplace();  // a file system that keeps none
  same = same && names.has_value();
  bool hadList = false;
  for (std::size_t at = 0; same && at < names->size(); at += std::strlen(names->c_str() + at) + 1) {
    const char* name = names->c_str() + at;
    const bool list = IsAccessList(name);
    hadList = hadList || std::strcmp(name, kAccessList) == 0;
    const std::optional<std::string> value =
        AskWhole([&](char* to, std::size_t size) { return ::getxattr(old.c_str(), name, to, size); });
    const bool set = value.has_value() && ::fsetxattr(fd, name, value->data(), value->size(), 0) == 0;
    if (!set && list) same = false;
  }
  // A new file takes the default list of its folder, which the old one may have had taken away.
  if (same && !hadList && ::fremovexattr(fd, kAccessList) != 0 && errno != ENODATA && errno != ENOTSUP) same = false;
  // Last: setting a list sets the permissions from it, and the old permissions' group bits are the
  // old list's mask.
  if (same && ::fchmod(fd, st.st_mode & 07777) == 0) return true;
  ::fchmod(fd, S_IRUSR | S_IWUSR);
  return false;
}

}  // namespace vb::save
