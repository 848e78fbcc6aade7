/*
 * Builds the options and preset popup menus from small state snapshots and maps each chosen item
 * id back to an action. The build functions give each item an id from OptionsIds or PresetIds, and
 * optionsActionFor and presetChoiceFor decode those same ids. The two preset banks and the user
 * presets use id ranges, and the fixed items sit past those ranges.
 */
#include "editor/MenuContents.h"

namespace MenuContents
{
namespace
{
// Names the skin the switch leads to, not the one shown; both menus use it.
juce::String skinSwitchText (bool studio)
{
    return studio ? "Switch to Lab Mode" : "Switch to Studio Mode";
}
} // namespace

//==============================================================================
juce::PopupMenu buildOptionsMenu (const OptionsMenuState& state)
{
    juce::PopupMenu menu;

    // The update item shows only when an update is known. Its id (20) decodes to the same
    // product-page action as the online guide.
    if (state.updateAvailable)
        menu.addItem (OptionsIds::download, "Update available: v" + state.latestVersion + "  (download)");

    // JUCE adds no separator to an empty menu, so without an update the menu starts with
    // the skin switch.
    menu.addSeparator();
    menu.addItem (OptionsIds::switchSkin, skinSwitchText (state.studio));
    menu.addItem (OptionsIds::animation, "Animation", true, state.animate);
    menu.addSeparator();
    menu.addItem (OptionsIds::onlineGuide, "Online Guide...");
    menu.addItem (OptionsIds::tour, "Take the Tour");
    menu.addItem (OptionsIds::checkForUpdates, "Check for Updates...");
    menu.addItem (OptionsIds::showPresetsFolder, "Show Presets Folder");
    return menu;
}

OptionsAction optionsActionFor (int id) noexcept
{
    // Ids not listed here, including 0 for a menu closed without a choice, give none.
    switch (id)
    {
        case OptionsIds::switchSkin:        return OptionsAction::switchSkin;
        case OptionsIds::animation:         return OptionsAction::switchAnimation;
        case OptionsIds::onlineGuide:       return OptionsAction::openProductPage;
        case OptionsIds::download:          return OptionsAction::openProductPage;
        case OptionsIds::tour:              return OptionsAction::startTour;
        case OptionsIds::checkForUpdates:   return OptionsAction::checkForUpdates;
        case OptionsIds::showPresetsFolder: return OptionsAction::showPresetsFolder;
        default:                            return OptionsAction::none;
    }
}

//==============================================================================
juce::PopupMenu buildPresetMenu (const PresetMenuState& state)
{
    juce::PopupMenu factory, orlix, user;

    // Capped so program ids stay within 1..999. For example, with 1200 programs only the first 999
    // are listed, and program i gets id 1 + i, so program 5 has id 6.
    const int numPrograms = juce::jmin ((int) state.programs.size(), PresetIds::maxPrograms);
    for (int i = 0; i < numPrograms; ++i)
    {
        // The orlix flag picks the bank. Only the item whose index equals currentProgram is
        // ticked, so -1 ticks none.
        const auto& program = state.programs[(size_t) i];
        (program.orlix ? orlix : factory)
            .addItem (PresetIds::firstProgram + i, program.name, true, i == state.currentProgram);
    }

    // Capped at 8000 names, so user ids stay within 1000..8999.
    const int numUser = juce::jmin (state.userPresets.size(), PresetIds::maxUserPresets);
    for (int j = 0; j < numUser; ++j)
        user.addItem (PresetIds::firstUserPreset + j, state.userPresets[j]);

    juce::PopupMenu menu;
    menu.addSubMenu ("Factory Presets", factory, true);
    // Both banks are added even when empty.
    menu.addSubMenu ("Orlix Presets", orlix, true);

    if (numUser > 0)
        menu.addSubMenu ("My Presets", user, true);

    menu.addSeparator();
    menu.addItem (PresetIds::savePreset, "Save Preset...");
    menu.addItem (PresetIds::showPresetsFolder, "Show Presets Folder");
    menu.addSeparator();
    menu.addItem (PresetIds::switchSkin, skinSwitchText (state.studio));
    menu.addItem (PresetIds::animation, "Animation", true, state.animate);
    menu.addItem (PresetIds::tour, "Show Tour Again");
    return menu;
}

PresetChoice presetChoiceFor (int id) noexcept
{
    using Kind = PresetChoice::Kind;

    // The ranges are checked before the fixed ids. For example, id 6 gives program index 5, and id
    // 1003 gives user preset 3. Unknown ids give a none choice with index 0.
    if (id >= PresetIds::firstProgram && id <= PresetIds::lastProgram)
        return { Kind::program, id - PresetIds::firstProgram };

    if (id >= PresetIds::firstUserPreset && id <= PresetIds::lastUserPreset)
        return { Kind::userPreset, id - PresetIds::firstUserPreset };

    switch (id)
    {
        case PresetIds::savePreset:        return { Kind::savePreset, 0 };
        case PresetIds::showPresetsFolder: return { Kind::showPresetsFolder, 0 };
        case PresetIds::switchSkin:        return { Kind::switchSkin, 0 };
        case PresetIds::animation:         return { Kind::switchAnimation, 0 };
        case PresetIds::tour:              return { Kind::startTour, 0 };
        default:                           return {};
    }
}
} // namespace MenuContents
