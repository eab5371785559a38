/*
 * Finds files by where the binary sits: one function reads that path from the system, the other
 * looks around a given path for an icon.
 */
#include "app/DesktopIdentity.h"

#include <system_error>

namespace app {

std::filesystem::path windowIconFor(const std::filesystem::path& executable) {
  const std::filesystem::path icon = "icons/hicolor/64x64/apps/cassette-highway.png";
  const std::filesystem::path dir = executable.parent_path();
  // For /usr/bin/game this tries /usr/share, then /usr/bin/share, and the first regular file wins.
  for (const std::filesystem::path& share : {dir.parent_path() / "share", dir / "share"}) {
    std::error_code ignored;
    if (std::filesystem::is_regular_file(share / icon, ignored)) return share / icon;
  }
  return {};
}

std::filesystem::path runningExecutable() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self;
}

}  // namespace app
