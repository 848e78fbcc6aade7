#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// What the two popup menus hold and what their item ids mean, apart from any window: each
// menu is built from a small snapshot of the state it shows, and a chosen id is decoded
// into the action it asks for. The editor takes the snapshot, shows the menu and carries
// the action out.
namespace MenuContents
{
//==============================================================================
// The options menu: skins, animation, product page, tour, update check, presets folder.
namespace OptionsIds
{
inline constexpr int switchSkin = 3;
inline constexpr int animation = 4;
inline constexpr int onlineGuide = 5;
inline constexpr int tour = 6;
inline constexpr int checkForUpdates = 7;
inline constexpr int showPresetsFolder = 8;
inline constexpr int download = 20;
} // namespace OptionsIds

struct OptionsMenuState
{
    bool studio = false;
    bool animate = true;
    bool updateAvailable = false;
    juce::String latestVersion;
};

juce::PopupMenu buildOptionsMenu (const OptionsMenuState& state);

enum class OptionsAction
{
    none,
    switchSkin,
    switchAnimation,
    openProductPage,
    startTour,
    checkForUpdates,
    showPresetsFolder
};

OptionsAction optionsActionFor (int id) noexcept;

//==============================================================================
// The preset menu: factory presets in two banks, the user's presets, saving, the presets
// folder, and the skin, animation and tour items again.
namespace PresetIds
{
inline constexpr int firstProgram = 1;     // program i has id 1 + i
inline constexpr int lastProgram = 999;
inline constexpr int firstUserPreset = 1000; // user preset j has id 1000 + j
inline constexpr int lastUserPreset = 8999;
inline constexpr int savePreset = 9001;
inline constexpr int showPresetsFolder = 9002;
inline constexpr int switchSkin = 9011;
inline constexpr int animation = 9012;
inline constexpr int tour = 9014;

// More programs or user presets than their id ranges hold would run into the fixed ids,
// so the menu lists no more than these.
inline constexpr int maxPrograms = lastProgram - firstProgram + 1;
inline constexpr int maxUserPresets = lastUserPreset - firstUserPreset + 1;
} // namespace PresetIds

struct PresetMenuState
{
    struct Program
    {
        juce::String name;
        bool orlix = false;
    };

    std::vector<Program> programs;
    int currentProgram = -1;
    juce::StringArray userPresets; // names, in the order the ids count them
    bool studio = false;
    bool animate = true;
};

juce::PopupMenu buildPresetMenu (const PresetMenuState& state);

struct PresetChoice
{
    enum class Kind
    {
        none,
        program,
        userPreset,
        savePreset,
        showPresetsFolder,
        switchSkin,
        switchAnimation,
        startTour
    };

    Kind kind = Kind::none;
    int index = 0; // the program or the user preset's position, for those two kinds

    bool operator== (const PresetChoice& other) const noexcept { return kind == other.kind && index == other.index; }
};

PresetChoice presetChoiceFor (int id) noexcept;
} // namespace MenuContents
