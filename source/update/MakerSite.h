#pragma once

// The maker's web site: where the editor looks for the latest release and where the
// options menu sends the user to get it. Both menus and the check read these, so the two
// addresses can only change together.
namespace MakerSite
{
inline constexpr const char* home = "https://www.ostrell.example";
inline constexpr const char* versionFileUrl = "https://www.ostrell.example/downloads/vl-version.json";
inline constexpr const char* productPageUrl = "https://www.ostrell.example/products/vellomar";
} // namespace MakerSite
