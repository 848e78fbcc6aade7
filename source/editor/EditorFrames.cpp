// The window's frames: the clock's ticks, what each tick asks to repaint and how a paint
// goes to the skins' painting, with the frame keeper (FrameKeeper) deciding what is kept
// and what is repainted, and at what pace.
#include "editor/PluginEditor.h"

#include "PluginProcessor.h"

#include <cmath>

void VellomarAudioProcessorEditor::setKeepPaintCopies (bool shouldKeep)
{
    keeper.setEnabled (shouldKeep);

    // A knob changes only when it repaints itself (value, hover, look), so in the lab look
    // it is drawn from JUCE's image of it in between: that look is one picture drawn once,
    // which blends from the image exactly as it does by itself. The studio look lays
    // several translucent strokes over each other, which an image would blend differently
    // (by up to several levels), so it keeps painting itself.
    for (auto* knob : getKnobs())
        knob->setBufferedToImage (shouldKeep && ! knob->studioLook);
}

void VellomarAudioProcessorEditor::paint (juce::Graphics& g)
{
    keeper.frameStarted();

    const PaintPass pass = makePaintPass();
    keeper.notePaint (stillInputs (pass));
    keeper.paintInBlocks (g, keeper.tickBlocks(), getLocalBounds(), [&] (juce::Graphics& block) { paintBeneath (block, pass); });
}

void VellomarAudioProcessorEditor::paintOverChildren (juce::Graphics& g)
{
    const PaintPass pass = makePaintPass();
    keeper.paintInBlocks (g, keeper.tickBlocks(), getLocalBounds(), [&] (juce::Graphics& block) { paintAbove (block, pass); });

    keeper.frameEnded();
}

void VellomarAudioProcessorEditor::startClock()
{
    startTimerHz (FrameKeeper::ticksPerSecond);
}

void VellomarAudioProcessorEditor::timerCallback()
{
    auto advanceClock = [this]
    {
        animTime += FrameKeeper::tickSeconds;
        // Keep the clock small enough that the float still resolves a tick.
        if (animTime > 1000000.0f)
            animTime = 0.0f;
    };

    // A window nobody can see (hidden here or in a parent, off the desktop, or minimised)
    // is not painted; the clock runs on, and the window is painted whole when it shows
    // again. This is Component::isShowing, with the keeper pacing the minimised question.
    auto shows = [this]
    {
        for (const juce::Component* c = this; c != nullptr; c = c->getParentComponent())
            if (! c->isVisible())
                return false;

        const auto* peer = getPeer();
        return peer != nullptr && ! keeper.isMinimised (*peer);
    };

    if (! shows())
    {
        advanceClock();
        keeper.forgetFrame();

        // Unseen, the clock only needs to notice when the window shows again, which a few
        // ticks a second do without waking the process thirty times a second.
        if (getTimerInterval() != FrameKeeper::unseenTickMilliseconds)
            startTimer (FrameKeeper::unseenTickMilliseconds);
        return;
    }

    // While frames cost more than the clock leaves for them, the clock slows down; seen
    // again, it takes up its pace.
    if (const int interval = keeper.tickIntervalMs(); interval != getTimerInterval())
        startTimer (interval);

    // The last frame is not painted yet: this tick waits for it rather than piling up work
    // on the message thread.
    if (keeper.waitingForFrame())
        return;

    advanceClock();

    const PaintPass pass = makePaintPass();
    const auto window = getLocalBounds();
    auto inputs = stillInputs (pass);

    // Where the screen's pixels split the window's, the kept pictures are painted afresh as
    // shapes, and JUCE's renderer ends a shape that leaves a clip a 256th of a pixel short
    // in the clip's last column: a frame repainted in part could differ from a whole one by
    // more than a step. Such a screen gets whole frames.
    const bool partsAllowed = std::abs (inputs.pixelScale - std::round (inputs.pixelScale)) < 1.0e-3f && ! window.isEmpty();
    const auto tick = keeper.planTick (std::move (inputs), partsAllowed, pass.studio ? studioMovingParts (pass) : labMovingParts (pass), window,
                                       audioProcessor.engine.outputLevel.load(), pass.studio ? studioMeterPart (pass) : juce::Rectangle<int>(),
                                       tour.opaqueArea());

    if (tick.whole)
        repaint();
    else
        for (const auto& r : tick.areas)
            repaint (r);

    if (tick.whole || ! tick.areas.isEmpty())
        keeper.frameAsked();
}

FrameKeeper::StillInputs VellomarAudioProcessorEditor::stillInputs (const PaintPass& pass) const
{
    // Every parameter, the preset, the update notice, the tour, the skin, the layout, the
    // window size and the screen's pixels per window pixel.
    FrameKeeper::StillInputs inputs;
    inputs.studio = pass.studio;
    inputs.tourShowing = tour.isVisible();
    inputs.layout = &pass.layout;
    inputs.window = { getWidth(), getHeight() };
    inputs.program = audioProcessor.getCurrentProgram();
    inputs.presetName = audioProcessor.currentPresetName();
    inputs.updateAvailable = updateAvailable;
    inputs.latestVersion = latestVersion;

    inputs.pixelScale = screenPixelScale();

    const auto& parameters = audioProcessor.getParameters();
    inputs.parameters.reserve ((size_t) parameters.size());
    for (const auto* parameter : parameters)
        inputs.parameters.push_back (parameter->getValue());
    return inputs;
}

float VellomarAudioProcessorEditor::screenPixelScale() const
{
    float scale = juce::Component::getApproximateScaleFactorForComponent (this) * juce::Desktop::getInstance().getGlobalScaleFactor();
    if (auto* peer = getPeer())
        scale *= (float) peer->getPlatformScaleFactor();
    return scale;
}

juce::RectangleList<int> VellomarAudioProcessorEditor::movingBlocksForTesting() const
{
    const PaintPass pass = makePaintPass();
    auto moving = pass.studio ? studioMovingParts (pass) : labMovingParts (pass);
    if (pass.studio)
        moving.push_back (studioMeterPart (pass));
    return FrameKeeper::areasOf (FrameKeeper::movingBlocks (std::move (moving), getLocalBounds()), tour.opaqueArea());
}
