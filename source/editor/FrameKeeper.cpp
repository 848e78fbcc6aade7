#include "editor/FrameKeeper.h"

#include "ParameterIds.h"
#include "skin/Palette.h"

#include <cmath>
#include <cstring>
#include <thread>
#include <utility>

namespace
{
bool sameBits (float a, float b) noexcept
{
    return std::memcmp (&a, &b, sizeof a) == 0;
}

juce::int64 pixelsIn (juce::Rectangle<int> r)
{
    return (juce::int64) r.getWidth() * r.getHeight();
}

bool sameArea (const juce::RectangleList<int>& a, const juce::RectangleList<int>& b)
{
    if (a.getNumRectangles() != b.getNumRectangles())
        return false;

    for (int i = 0; i < a.getNumRectangles(); ++i)
        if (a.getRectangle (i) != b.getRectangle (i))
            return false;

    return true;
}

// Two crossed rectangles inside the circle where the vignette is still clear (its clear
// stop is at 0.28 of the half-diagonal; 0.27 leaves a margin for the gradient's table).
// Every pixel there would be blended with transparent black and keep its value.
juce::RectangleList<int> vignetteClearCentre (juce::Rectangle<int> window)
{
    const auto centre = window.toFloat().getCentre();
    const float radius = 0.27f * centre.getDistanceFrom (window.toFloat().getBottomLeft());
    juce::RectangleList<int> clear;
    for (const float angle : { 0.5235988f, 1.0471976f }) // 30 and 60 degrees
    {
        const float halfW = radius * std::cos (angle), halfH = radius * std::sin (angle);
        clear.add (juce::Rectangle<float> (centre.x - halfW, centre.y - halfH, 2.0f * halfW, 2.0f * halfH)
                       .reduced (1.0f).toNearestIntEdges());
    }
    return clear;
}

double nowMs() noexcept
{
    return juce::Time::getMillisecondCounterHiRes();
}
} // namespace

bool FrameKeeper::StillInputs::operator== (const StillInputs& other) const
{
    if (parameters.size() != other.parameters.size())
        return false;
    for (size_t i = 0; i < parameters.size(); ++i)
        if (! sameBits (parameters[i], other.parameters[i]))
            return false;

    return studio == other.studio && tourShowing == other.tourShowing && layout == other.layout && window == other.window
           && sameBits (pixelScale, other.pixelScale) && program == other.program && presetName == other.presetName
           && updateAvailable == other.updateAvailable && latestVersion == other.latestVersion;
}

bool FrameKeeper::PanelInputs::operator== (const PanelInputs& other) const
{
    for (size_t i = 0; i < glowValues.size(); ++i)
        if (! sameBits (glowValues[i], other.glowValues[i]))
            return false;

    return presetName == other.presetName && readouts == other.readouts;
}

void FrameKeeper::setEnabled (bool shouldKeep)
{
    for (auto* picture : { &base, &panel, &vignette })
        picture->setEnabled (shouldKeep);
    for (auto& p : shadows)
        p.setEnabled (shouldKeep);
    for (auto& p : areaGlows)
        p.setEnabled (shouldKeep);
    for (auto& p : knobGlows)
        p.setEnabled (shouldKeep);
    for (auto& glass : glasses)
        glass.setEnabled (shouldKeep);

    paintedOtherInputs = true;
}

//==============================================================================
std::vector<juce::Rectangle<int>> FrameKeeper::labLiquids (const PaintPass& pass)
{
    const auto& layout = pass.layout;
    const auto& scale = pass.scale;
    std::vector<juce::Rectangle<int>> moving;

    for (const char* key : { "detune_fluid", "span_fluid", "drive_fluid", "drift_fluid", "chamber" })
        if (const auto* comp = layout.findComp (key))
            moving.push_back (KeptPicture::enclosing (scale.rect (*comp).expanded (2.0f)));

    const auto main = layout.knob (ParameterIds::plenk);

    moving.push_back (leakReach (scale.point (main.cx, main.cy + 0.75f * main.r), scale.length (150.0f), scale.length (470.0f)));
    return moving;
}

juce::Rectangle<int> FrameKeeper::leakReach (juce::Point<float> origin, float width, float length)
{
    // Drops spread over the leak's width and fall its length; each is at most 4 px in
    // radius with a trail reaching 4 radii above it.
    return KeptPicture::enclosing ({ origin.x - width / 2.0f - 6.0f, origin.y - 18.0f, width + 12.0f, length + 24.0f });
}

juce::Rectangle<int> FrameKeeper::dripReach (juce::Point<float> origin, float width)
{
    // A drip falls six widths below its origin, its drops at most 0.05 widths to either
    // side and 0.1 widths in size with a neck 1.5 sizes long; a fifth of a width around that
    // and two pixels hold the drops and their edges.
    return KeptPicture::enclosing ({ origin.x - 0.2f * width - 2.0f, origin.y - 0.3f * width - 2.0f, 0.4f * width + 4.0f, 6.5f * width + 4.0f });
}

juce::RectangleList<int> FrameKeeper::liveArea (const juce::Component& editor, const juce::Component& overlay, const PaintPass& pass)
{
    // The children (JUCE keeps each inside its bounds) and the liquids. Every other pixel
    // holds the panel, the readouts and the preset bar until the vignette, shadows and
    // glows are blended over it, so there all of them can be blended into the kept panel
    // once, in the same order, and give the same pixels.
    juce::RectangleList<int> live;
    for (const auto& r : labLiquids (pass))
        live.add (r);

    for (auto* child : editor.getChildren())
        if (child != &overlay && child->isVisible())
            live.add (child->getBounds());

    live.clipTo (editor.getLocalBounds());
    live.consolidate();
    return live;
}

juce::RectangleList<int> FrameKeeper::blocksOf (std::vector<juce::Rectangle<int>> parts)
{
    // The bounding box of any two that overlap, or that leave little between them (a box at
    // most half as large again as the two), until no more join. JUCE's renderer clips every
    // path to a region of several rectangles row by row over the region's whole height, so
    // a frame's clip of many small rectangles costs more than the pixels it saves.
    for (bool joined = true; joined;)
    {
        joined = false;
        for (size_t i = 0; i < parts.size() && ! joined; ++i)
            for (size_t j = i + 1; j < parts.size() && ! joined; ++j)
            {
                const auto box = parts[i].getUnion (parts[j]);
                if (parts[i].intersects (parts[j]) || 2 * pixelsIn (box) <= 3 * (pixelsIn (parts[i]) + pixelsIn (parts[j])))
                {
                    parts[i] = box;
                    parts.erase (parts.begin() + (std::ptrdiff_t) j);
                    joined = true;
                }
            }
    }

    juce::RectangleList<int> blocks;
    for (const auto& part : parts)
        blocks.addWithoutMerging (part);
    return blocks;
}

juce::RectangleList<int> FrameKeeper::movingBlocks (std::vector<juce::Rectangle<int>> moving, juce::Rectangle<int> window)
{
    std::vector<juce::Rectangle<int>> inWindow;
    for (const auto& r : moving)
        if (const auto clipped = r.getIntersection (window); ! clipped.isEmpty())
            inWindow.push_back (clipped);

    return blocksOf (std::move (inWindow));
}

//==============================================================================
void FrameKeeper::paintVignette (juce::Graphics& g, juce::Rectangle<float> window)
{
    // Clear in the middle 28 % of the half-diagonal, then darkening towards the corners.
    juce::ColourGradient gradient (Palette::clearShade, window.getCentreX(), window.getCentreY(),
                                   Palette::shade.withAlpha (0.68f), window.getX(), window.getBottom(), true);
    gradient.addColour (0.28, Palette::clearShade);
    g.setGradientFill (gradient);
    g.fillRect (window);
}

void FrameKeeper::drawVignette (juce::Graphics& g, juce::Rectangle<int> window, juce::RectangleList<int> parts)
{
    // The vignette's clear centre needs nothing either way.
    for (const auto& clear : vignetteClearCentre (window))
        parts.subtract (clear);

    vignette.draw (g, window.getBottomRight(), {}, [window] (juce::Graphics& v) { paintVignette (v, window.toFloat()); }, &parts);
}

void FrameKeeper::drawLabPanel (juce::Graphics& g, juce::Rectangle<int> window, const Layout& layout, const juce::RectangleList<int>& live,
                                const std::vector<juce::Rectangle<int>>& readoutReaches, const PanelInputs& inputs,
                                const std::function<void (juce::Graphics&)>& paintBase,
                                const std::function<void (juce::Graphics&, size_t)>& paintReadout,
                                const std::function<void (juce::Graphics&, const juce::RectangleList<int>&)>& paintShadowsAndGlows)
{
    // The base holds the panel with the vignette where no readout reaches (only the window
    // size, the skin and the layout decide it); the panel adds the readouts and the preset
    // bar, the vignette over them, and the shadows and glows, and is made again when a value
    // it shows or is painted from changes.
    const auto size = window.getBottomRight();

    juce::RectangleList<int> spots;
    for (const auto& reach : readoutReaches)
        spots.add (reach);

    juce::RectangleList<int> outside (window);
    for (const auto& r : live)
        outside.subtract (r);

    auto vignetted = outside;
    for (const auto& r : spots)
        vignetted.subtract (r);

    auto spotsOutside = spots;
    for (const auto& r : live)
        spotsOutside.subtract (r);

    if (! sameArea (live, panelLive) || ! sameArea (spots, panelSpots) || &layout != panelLayout)
    {
        base.clear();
        panel.clear();
        panelLive = live;
        panelSpots = spots;
        panelLayout = &layout;
    }

    if (inputs != panelInputs)
    {
        panel.clear();
        panelInputs = inputs;
    }

    auto paintWholeVignette = [window] (juce::Graphics& v) { paintVignette (v, window.toFloat()); };

    panel.draw (g, size, {}, [&] (juce::Graphics& p)
    {
        base.draw (p, size, { 0.0f, 1.0f }, [&] (juce::Graphics& b)
        {
            paintBase (b);
            vignette.draw (b, size, {}, paintWholeVignette, &vignetted);
        });

        for (size_t i = 0; i < readoutReaches.size(); ++i)
        {
            juce::RectangleList<int> clip (readoutReaches[i]);
            for (const auto& r : live)
                clip.subtract (r);
            if (clip.isEmpty())
                continue;

            juce::Graphics::ScopedSaveState state (p);
            p.reduceClipRegion (clip);
            paintReadout (p, i);
        }

        vignette.draw (p, size, {}, paintWholeVignette, &spotsOutside);
        paintShadowsAndGlows (p, outside);
    });
}

//==============================================================================
void FrameKeeper::paintInBlocks (juce::Graphics& g, const juce::RectangleList<int>& blocks, juce::Rectangle<int> window,
                                 const std::function<void (juce::Graphics&)>& paintPart)
{
    juce::RectangleList<int> elsewhere (window);
    elsewhere.subtract (blocks);

    bool withinBlocks = blocks.getNumRectangles() > 1;
    for (const auto& r : elsewhere)
        withinBlocks = withinBlocks && ! g.clipRegionIntersects (r);

    if (! withinBlocks)
    {
        paintPart (g);
        return;
    }

    for (const auto& block : blocks)
    {
        juce::Graphics::ScopedSaveState state (g);
        paintingOneBlock = true;
        if (g.reduceClipRegion (block))
            paintPart (g);
        paintingOneBlock = false;
    }
}

//==============================================================================
juce::RectangleList<int> FrameKeeper::areasOf (const juce::RectangleList<int>& blocks, const juce::RectangleList<int>& standingOver)
{
    auto areas = blocks;
    areas.subtract (standingOver);
    return areas;
}

FrameKeeper::Tick FrameKeeper::planTick (StillInputs inputs, bool partsAllowed, std::vector<juce::Rectangle<int>> moving,
                                         juce::Rectangle<int> window, float meter, juce::Rectangle<int> meterArea,
                                         const juce::RectangleList<int>& standingOver)
{
    // A paint from other still inputs than the last tick saw, or other inputs now, leave
    // pixels that only a whole frame puts right.
    const bool onlyTheMovingParts = partsAllowed && isEnabled() && inputs == tickInputs && ! paintedOtherInputs;
    tickInputs = std::move (inputs);
    paintedOtherInputs = false;

    Tick tick;
    if (onlyTheMovingParts)
    {
        if (! meterArea.isEmpty() && ! sameBits (meter, paintedMeter))
            moving.push_back (meterArea);

        tick.whole = false;
        tick.blocks = movingBlocks (std::move (moving), window);
        tick.areas = areasOf (tick.blocks, standingOver);
    }

    lastTick = tick;
    return tick;
}

void FrameKeeper::notePaint (const StillInputs& inputs)
{
    if (inputs != tickInputs)
        paintedOtherInputs = true;
}

//==============================================================================
void FrameKeeper::frameAsked() noexcept
{
    pending = true;
    askedAt = nowMs();
}

void FrameKeeper::frameStarted() noexcept
{
    startedAt = nowMs();
    if (frameDelayMs > 0)
        std::this_thread::sleep_for (std::chrono::milliseconds (frameDelayMs));
}

void FrameKeeper::frameEnded() noexcept
{
    // Only the end of a paint that was started counts (a test may paint over the children
    // by itself).
    if (startedAt <= 0.0)
        return;

    const double cost = nowMs() - std::exchange (startedAt, 0.0);
    // Smoothed, so one slow frame (a font loaded, the first copy of a kept picture) does not
    // slow the clock by itself; a run of slow frames does within a few frames.
    frameCostMs = framesPainted == 0 ? cost : 0.75 * frameCostMs + 0.25 * cost;
    pending = false;
    ++framesPainted;
}

bool FrameKeeper::waitingForFrame() const noexcept
{
    return pending && nowMs() - askedAt < 1000.0;
}

int FrameKeeper::tickIntervalMs() const noexcept
{
    if (2.0 * frameCostMs <= (double) tickMilliseconds)
        return tickMilliseconds;

    return juce::jmin (1000, (int) std::ceil (2.0 * frameCostMs));
}

bool FrameKeeper::isMinimised (const juce::ComponentPeer& peer) noexcept
{
    if (minimised || ++ticksSinceMinimisedCheck >= ticksPerMinimisedCheck)
    {
        ticksSinceMinimisedCheck = 0;
        minimised = peer.isMinimised();
    }
    return minimised;
}
