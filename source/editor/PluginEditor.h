#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>

#include "editor/FrameKeeper.h"
#include "editor/PaintPass.h"
#include "editor/TourOverlay.h"
#include "editor/ValveSlider.h"
#include "skin/DesignScale.h"
#include "skin/Layout.h"

class VellomarAudioProcessor;

// The plug-in's window. Everything is placed in a 1448 x 1086 design space (the pixels of
// the background panels) and scaled to the window. The skin and the animation switch are
// parameters ("studio", "animate"), so the editor only mirrors them.
//
// One class, its definitions spread over files by concern: PluginEditor.cpp (construction,
// shared queries, layout), EditorFrames.cpp (the clock's ticks and what each repaints, with
// the frame keeper), EditorLabPainting.cpp, EditorStudioOverlay.cpp,
// EditorSegmentDisplays.cpp, EditorTourSteps.cpp, EditorMouse.cpp, EditorMenus.cpp and
// EditorUpdateCheck.cpp.
class VellomarAudioProcessorEditor : public juce::AudioProcessorEditor,
                                     private juce::Timer,
                                     private juce::AudioProcessorValueTreeState::Listener,
                                     private juce::AsyncUpdater
{
public:
    static constexpr float designWidth = DesignScale::designWidth;
    static constexpr float designHeight = DesignScale::designHeight;

    explicit VellomarAudioProcessorEditor (VellomarAudioProcessor& processor);
    ~VellomarAudioProcessorEditor() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

    // Shared queries of the painting, mouse and menu code.
    bool studioMode() const;
    const Layout& activeLayout() const;
    const juce::Image& activeRig() const;
    float param (const char* id) const;
    bool animateOn() const;
    void applyAnimateState();
    void updateModeVisibility();

    juce::Rectangle<float> designToWindow (float x, float y, float w, float h) const;
    juce::Rectangle<float> presetBarRect() const;
    juce::Rectangle<float> presetArrowRect() const;
    juce::Rectangle<float> optionsRect() const;

    // The skin switch and the animation switch, shared by the panel and both menus.
    void toggleSkin();
    void toggleAnimation();

    // Painting (EditorLabPainting.cpp, EditorStudioOverlay.cpp, EditorSegmentDisplays.cpp).
    // Each pass reads the skin, the layout and the scale once and hands them on.
    PaintPass makePaintPass() const;
    void drawStudioOverlay (juce::Graphics& g, const PaintPass& pass);
    void drawOrlixExtras (juce::Graphics& g, const PaintPass& pass);
    void drawAnimToggle (juce::Graphics& g, const PaintPass& pass);
    void drawOptionsGear (juce::Graphics& g, const PaintPass& pass);
    void drawValueLabel (juce::Graphics& g, const PaintPass& pass, const char* paramId, const juce::String& text);
    juce::String studioValueText (const char* paramId) const;
    void drawPresetBar (juce::Graphics& g, const PaintPass& pass);

    // Menus and the save dialog (EditorMenus.cpp).
    void openOptionsMenu();
    void openPresetMenu();
    void saveCurrentPresetDialog();
    // What a chosen menu item does (0: the menu closed without a choice). A preset menu
    // choice reads user presets from the list that the menu was built from.
    void handleOptionsChoice (int id);
    void handlePresetChoice (int id, const juce::Array<juce::File>& userPresets);

    // The update check (EditorUpdateCheck.cpp).
    void checkForUpdates (bool manual);

    // The guided tour: builds its seven steps for the active skin and window size, and
    // starts it when forced or when the user has never finished or skipped it.
    void buildTourSteps (bool force);
    juce::Rectangle<int> tourRectFor (const juce::String& key) const;

    // Animation clock in seconds, advanced by a fixed FrameKeeper::tickSeconds per tick;
    // read by the painting.
    float animTime = 0.0f;

private:
    // Window pixels per design unit for the window's current size.
    DesignScale designScale() const;

    // The comp's window rectangle, or its fixed design fallback, in the active skin.
    juce::Rectangle<float> compOrFallback (const char* key) const;

    bool updateAvailable = false;
    juce::String latestVersion;

    VellomarAudioProcessor& audioProcessor;

    juce::Image labRig;
    juce::Image studioRig;
    juce::Image freezePushed;

    Layout labLayout;
    Layout studioLayout;

    ValveSlider plenkKnob, detuneKnob, spanKnob, valveKnob, widthKnob, mixKnob, driveKnob, driftKnob;

    TourOverlay tour;

    // The pictures kept between frames and what each tick of the clock repaints.
    FrameKeeper keeper;

    // One tick of the animation clock: advances it and asks for the frame (or only its
    // moving parts), at the keeper's pace.
    void timerCallback() override;
    void startClock();

    // What the painting reads besides the clock and the meter, for the keeper.
    FrameKeeper::StillInputs stillInputs (const PaintPass& pass) const;
    // Screen pixels per window pixel.
    float screenPixelScale() const;
    // Where each skin moves with the clock while nothing else changes (EditorLabPainting.cpp,
    // EditorStudioOverlay.cpp), and where the studio's input meter follows the meter.
    std::vector<juce::Rectangle<int>> labMovingParts (const PaintPass& pass) const;
    std::vector<juce::Rectangle<int>> studioMovingParts (const PaintPass& pass) const;
    juce::Rectangle<int> studioMeterPart (const PaintPass& pass) const;
    // Whether this pass keeps the lab's readouts, vignette, shadows and glows in the kept
    // panel outside the live area (paint and paintOverChildren ask alike).
    bool keepsStillPartsInPanel (const PaintPass& pass) const;
    // The lab skin's knob shadows and glows, over the whole window or only its parts.
    void paintShadowsAndGlows (juce::Graphics& g, const PaintPass& pass, const juce::RectangleList<int>* parts);

    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, 8> attachments;

    // A host, a restored state or a loaded preset can change "studio" or "animate" while the
    // window is open. The change may arrive on any thread; the window catches up on the
    // message thread, moving the knobs to the skin and starting or stopping the clock.
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void handleAsyncUpdate() override;

public:
    //==============================================================================
    // For tests, benchmarks and review tools only; the window never calls these itself.

    // The two halves of a frame for a given pass (paint and paintOverChildren make theirs
    // with makePaintPass); tests hand in a layout of their own.
    void paintBeneath (juce::Graphics& g, const PaintPass& pass);
    void paintAbove (juce::Graphics& g, const PaintPass& pass);

    // Off: every part of the frame is painted afresh instead of being copied from the
    // pictures kept between frames (FrameKeeper and the knobs' buffered images), and every
    // tick repaints the whole window.
    void setKeepPaintCopies (bool shouldKeep);

    // One tick of the clock, as the timer runs it.
    void tickForTesting() { timerCallback(); }
    // What a tick repaints while nothing but the clock and the meter changed, and what the
    // last tick asked to repaint in part (nothing when it asked for the whole window).
    juce::RectangleList<int> movingBlocksForTesting() const;
    const juce::RectangleList<int>& tickAreasForTesting() const noexcept { return keeper.lastTickPlanned().areas; }
    bool tickWasWholeForTesting() const noexcept { return keeper.lastTickPlanned().whole; }
    // Every frame takes this much longer to paint; how many frames were painted.
    void setFrameDelayForTesting (int milliseconds) noexcept { keeper.setFrameDelayForTesting (milliseconds); }
    int framesPaintedForTesting() const noexcept { return keeper.framesPaintedForTesting(); }

    // Where later update checks fetch the version file from (set before any editor exists,
    // so no test waits on the network), and how many checks have not yet handed their
    // result to the message thread; on the message thread.
    static void setVersionFileUrlForTesting (const juce::String& url);
    static int updateChecksUnderWay();

    bool isUpdateAvailable() const noexcept { return updateAvailable; }
    void setUpdateAvailableForReview (const juce::String& version) { updateAvailable = true; latestVersion = version; }
    const juce::String& getLatestVersion() const noexcept { return latestVersion; }
    std::array<ValveSlider*, 8> getKnobs() noexcept;
    TourOverlay& getTour() noexcept { return tour; }
    bool isAnimationRunning() const noexcept { return isTimerRunning(); }
    int animationIntervalMs() const noexcept { return getTimerInterval(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VellomarAudioProcessorEditor)
};
