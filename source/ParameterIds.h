#pragma once

#include <array>

// The twelve parameter identifiers, declared once. The processor, the editor and the tools
// read them through these names instead of repeating the words.
namespace ParameterIds
{
inline constexpr const char* plenk = "plenk";
inline constexpr const char* detune = "detune";
inline constexpr const char* span = "span";
inline constexpr const char* valve = "valve";
inline constexpr const char* width = "width";
inline constexpr const char* mix = "mix";
inline constexpr const char* drive = "drive";
inline constexpr const char* drift = "drift";

inline constexpr const char* freeze = "freeze";
inline constexpr const char* animate = "animate";
inline constexpr const char* bypass = "bypass";
inline constexpr const char* studio = "studio";

// The eight float parameters in knob order: every walk over the knobs (pictures, children,
// attachments, hooks, placement) uses it. Each knob's layout key is its identifier.
inline constexpr std::array<const char*, 8> knobOrder { plenk, detune, span, valve, width, mix, drive, drift };

// An on/off parameter is on when its raw value is above one half, wherever it is read, so a
// host that writes an in-between value gets the same answer from the audio and the window.
constexpr bool isOn (float rawValue) noexcept
{
    return rawValue > 0.5f;
}
} // namespace ParameterIds
