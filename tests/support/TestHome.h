#pragma once

#include <filesystem>

namespace vtest
{
// A fresh folder "<prefix>-XXXXXX" under TMPDIR (or /tmp); aborts when none can be made.
std::filesystem::path makeTemporaryFolder (const char* prefix);

// The temporary folder that HOME points at for this test binary; removed when it ends.
std::filesystem::path testHome();

// Points HOME and the XDG folders at the given folder, creating the usual sub-folders.
void pointHomeAt (const std::filesystem::path& home);
} // namespace vtest
