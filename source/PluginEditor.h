#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

#include "Layout.h"
#include "TourOverlay.h"
#include "ValveSlider.h"

class VellomarAudioProcessor;

// The plug-in's window. Everything is placed in a 1448 x 1086 design space (the pixels of
// the background panels) and scaled to the window. The skin and the animation switch are
// parameters ("studio", "animate"), so the editor only mirrors them.
class VellomarAudioProcessorEditor : public juce::AudioProcessorEditor,
                                     private juce::Timer
{
public:
    static constexpr float designWidth = 1448.0f;
    static constexpr float designHeight = 1086.0f;

    explicit VellomarAudioProcessorEditor (VellomarAudioProcessor& processor);
    ~VellomarAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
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

    // The guided tour: builds its seven steps for the active skin and window size, and
    // starts it when forced or when the user has never finished or skipped it.
    void buildTourSteps (bool force);
    juce::Rectangle<int> tourRectFor (const juce::String& key) const;

    // One tick of the 30 Hz animation clock.
    void timerCallback() override;

    // Narrow views for tests and review tools.
    std::array<ValveSlider*, 8> getKnobs() noexcept;
    TourOverlay& getTour() noexcept { return tour; }
    bool isAnimationRunning() const noexcept { return isTimerRunning(); }
    int animationIntervalMs() const noexcept { return getTimerInterval(); }

    // Animation clock in seconds, advanced by a fixed 1/30 per tick; read by the painting.
    float animTime = 0.0f;

private:
    // Window pixels per design unit, horizontally and vertically.
    juce::Point<float> designScale() const;

    // Fixed design rectangles for the three click areas, used when the skin lacks them.
    juce::Rectangle<float> compOrFallback (const char* key, float x, float y, float w, float h) const;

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

    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, 8> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VellomarAudioProcessorEditor)
};
