// The options menu, the preset menu and the save-preset dialog.
#include "editor/PluginEditor.h"

#include "editor/MenuContents.h"
#include "PluginProcessor.h"
#include "update/MakerSite.h"

namespace
{
using EditorPointer = juce::Component::SafePointer<VellomarAudioProcessorEditor>;

// The menus are shown against a screen area with x, y, width and height each rounded to the
// nearest integer. The options menu moves its window rectangle to the screen first and then
// rounds; the preset menu rounds the window rectangle and then moves it. The two differ by a
// pixel where a coordinate ends in .5 and the window's screen offset is odd.
juce::PopupMenu::Options movedThenRounded (const juce::Component& editor, juce::Rectangle<float> windowArea)
{
    return juce::PopupMenu::Options().withTargetScreenArea (editor.localAreaToGlobal (windowArea).toNearestInt());
}

juce::PopupMenu::Options roundedThenMoved (const juce::Component& editor, juce::Rectangle<float> windowArea)
{
    return juce::PopupMenu::Options().withTargetScreenArea (editor.localAreaToGlobal (windowArea.toNearestInt()));
}
} // namespace

//==============================================================================
void VellomarAudioProcessorEditor::openOptionsMenu()
{
    auto menu = MenuContents::buildOptionsMenu ({ studioMode(), animateOn(), updateAvailable, latestVersion });

    // A choice can arrive after the window has closed (the menu outlives it): then there is
    // nothing left to act on.
    menu.showMenuAsync (movedThenRounded (*this, optionsRect()), [editor = EditorPointer (this)] (int id)
    {
        if (editor != nullptr)
            editor->handleOptionsChoice (id);
    });
}

void VellomarAudioProcessorEditor::handleOptionsChoice (int id)
{
    using Action = MenuContents::OptionsAction;

    switch (MenuContents::optionsActionFor (id))
    {
        case Action::switchSkin:        toggleSkin(); break;
        case Action::switchAnimation:   toggleAnimation(); break;
        case Action::openProductPage:   juce::URL (MakerSite::productPageUrl).launchInDefaultBrowser(); break;
        case Action::startTour:         buildTourSteps (true); break;
        case Action::checkForUpdates:   checkForUpdates (true); break;
        case Action::showPresetsFolder: VellomarAudioProcessor::userPresetsFolder().revealToUser(); break;
        case Action::none:              break;
    }
}

//==============================================================================
void VellomarAudioProcessorEditor::openPresetMenu()
{
    // The handler keeps this list: an id means the file that the menu showed, whatever the
    // folder holds by the time the choice is made.
    auto userPresets = audioProcessor.listUserPresets();
    if (userPresets.size() > MenuContents::PresetIds::maxUserPresets)
        userPresets.removeRange (MenuContents::PresetIds::maxUserPresets, userPresets.size());

    MenuContents::PresetMenuState state;
    for (int i = 0; i < audioProcessor.getNumPrograms(); ++i)
        state.programs.push_back ({ audioProcessor.getProgramName (i), audioProcessor.isOrlixPreset (i) });

    state.currentProgram = audioProcessor.getCurrentProgram();
    for (const auto& file : userPresets)
        state.userPresets.add (file.getFileNameWithoutExtension());

    state.studio = studioMode();
    state.animate = animateOn();

    // The lab skin places no arrow of its own, so its menu opens at the arrow's fixed place.
    const auto anchor = state.studio ? presetBarRect() : presetArrowRect();

    MenuContents::buildPresetMenu (state).showMenuAsync (
        roundedThenMoved (*this, anchor),
        [editor = EditorPointer (this), userPresets] (int id)
        {
            if (editor != nullptr)
                editor->handlePresetChoice (id, userPresets);
        });
}

void VellomarAudioProcessorEditor::handlePresetChoice (int id, const juce::Array<juce::File>& userPresets)
{
    using Kind = MenuContents::PresetChoice::Kind;
    const auto choice = MenuContents::presetChoiceFor (id);

    switch (choice.kind)
    {
        case Kind::program:
            audioProcessor.setCurrentProgram (choice.index);
            repaint();
            break;

        case Kind::userPreset:
            audioProcessor.loadUserPreset (juce::isPositiveAndBelow (choice.index, userPresets.size()) ? userPresets.getReference (choice.index)
                                                                                                    : juce::File());
            // A user preset carries the skin and the animation switch too: the knobs' look
            // and layout and the timer follow them.
            updateModeVisibility();
            applyAnimateState();
            break;

        case Kind::savePreset:        saveCurrentPresetDialog(); break;
        case Kind::showPresetsFolder: VellomarAudioProcessor::userPresetsFolder().revealToUser(); break;
        case Kind::switchSkin:        toggleSkin(); break;
        case Kind::switchAnimation:   toggleAnimation(); break;
        case Kind::startTour:         buildTourSteps (true); break;
        case Kind::none:              break;
    }
}

//==============================================================================
void VellomarAudioProcessorEditor::saveCurrentPresetDialog()
{
    auto* window = new juce::AlertWindow ("Save Preset", "Name your preset:", juce::MessageBoxIconType::NoIcon, this);
    window->addTextEditor ("name", "My Wall", {}, false);
    window->addButton ("Save", 1, juce::KeyPress (juce::KeyPress::returnKey));
    window->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    // JUCE puts the buttons first in the dialog's focus order, so typing would go to "Save"
    // and be lost. With the field in the buttons' place in the order, and above them, it
    // takes the focus when the dialog opens (or when a window manager focuses the dialog
    // later), its text selected so typing replaces it; Tab then moves on to the buttons.
    window->getTextEditor ("name")->setExplicitFocusOrder (1);

    // The completion deletes the window itself, whether or not the editor is still there
    // to save for.
    auto completion = [editor = EditorPointer (this), window] (int result)
    {
        if (editor != nullptr && result == 1)
        {
            const auto name = window->getTextEditorContents ("name").trim();
            if (name.isNotEmpty())
            {
                editor->audioProcessor.saveUserPreset (name);
                editor->repaint();
            }
        }

        delete window;
    };

    window->enterModalState (true, juce::ModalCallbackFunction::create (std::move (completion)), false);
}
