// Presses on the controls painted on the panel.
#include "editor/PluginEditor.h"

#include "ParameterIds.h"
#include "PluginProcessor.h"
#include "skin/PanelHitMaths.h"

// Acts at the press; there is nothing on release, drag or double click (a double click
// arrives as two presses and acts twice). The knobs and the tour overlay take their own
// presses, so only the bare panel reaches here. The first matching area wins.
void VellomarAudioProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.position;

    // A right click or Control-click anywhere opens the options menu, over any control.
    // JUCE counts Control-click as a popup-menu click on the Mac only, so it is asked for here.
    if (e.mods.isPopupMenu() || e.mods.isCtrlDown() || PanelHitMaths::contains (optionsRect(), p))
    {
        openOptionsMenu();
        return;
    }

    // The skin decides the layout, so it is read afresh for every press.
    const auto& layout = activeLayout();
    const auto scale = designScale();
    auto& apvts = audioProcessor.apvts;

    if (PanelHitMaths::hitComp (layout, "mode_toggle", scale, p))
    {
        toggleSkin();
        return;
    }

    if (const auto stack = PanelHitMaths::hitComp (layout, "layer_stack", scale, p))
    {
        if (auto* plenk = apvts.getParameter (ParameterIds::plenk))
            plenk->setValueNotifyingHost (plenk->convertTo0to1 ((float) PanelHitMaths::layerCount (*stack, p)));

        repaint();
        return;
    }

    if (PanelHitMaths::hitComp (layout, "freeze", scale, p))
    {
        if (auto* freeze = apvts.getParameter (ParameterIds::freeze))
            freeze->setValueNotifyingHost (ParameterIds::isOn (param (ParameterIds::freeze)) ? 0.0f : 1.0f);

        repaint();
        return;
    }

    if (PanelHitMaths::hitComp (layout, "anim", scale, p))
    {
        toggleAnimation();
        return;
    }

    if (const auto bar = presetBarRect(); PanelHitMaths::contains (bar, p))
    {
        const int n = audioProcessor.getNumPrograms();
        const int current = audioProcessor.getCurrentProgram();

        switch (PanelHitMaths::presetBarZone (bar, p))
        {
            case PanelHitMaths::PresetBarZone::previous: audioProcessor.setCurrentProgram (PanelHitMaths::previousProgram (n, current)); break;
            case PanelHitMaths::PresetBarZone::next:     audioProcessor.setCurrentProgram (PanelHitMaths::nextProgram (n, current)); break;
            case PanelHitMaths::PresetBarZone::menu:     openPresetMenu(); break;
        }

        repaint();
    }
}
