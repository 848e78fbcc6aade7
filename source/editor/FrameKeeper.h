#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/PaintPass.h"
#include "paint/KeptGlass.h"
#include "paint/KeptPicture.h"

#include <array>
#include <functional>
#include <vector>

// What the window keeps from one frame to the next, and every decision of what a tick of
// the animation clock repaints, for both skins and with the tour showing:
//  - the pictures kept between frames (the panel scaled to the window, in the lab skin the
//    still layers blended into it, the vignette, shadows and glows by themselves, the
//    glass's shading), which draw the same pixels as a fresh paint;
//  - where the window moves with the clock and the meter (liquids and drips in the lab, the
//    visualiser and the input meter in the studio, and under the tour only what moves
//    beneath it), and the live area the lab's kept panel leaves out;
//  - whether a tick repaints only what moves or the whole window: the whole window when
//    anything else the painting reads (StillInputs) changed since the last tick, or was
//    painted from other values in between;
//  - the pace of the clock: a tick asks for no frame while the last one is unpainted, and
//    the clock's period grows while frames cost more than half of it, so painting never
//    takes the message thread from the window's own events.
class FrameKeeper
{
public:
    // The clock's rate when frames are cheap, and one tick of the animation clock.
    static constexpr int ticksPerSecond = 30;
    static constexpr float tickSeconds = 1.0f / (float) ticksPerSecond;
    static constexpr int tickMilliseconds = 1000 / ticksPerSecond;
    // The clock's period while nobody can see the window (hidden or minimised).
    static constexpr int unseenTickMilliseconds = 250;

    // Everything the painting reads besides the clock and the meter. Floats are compared by
    // their bits, so a value that is not a number still equals itself.
    struct StillInputs
    {
        bool studio = false;
        bool tourShowing = false;
        const Layout* layout = nullptr;
        juce::Point<int> window;
        float pixelScale = 1.0f;
        int program = 0;
        juce::String presetName;
        bool updateAvailable = false;
        juce::String latestVersion;
        std::vector<float> parameters;

        bool operator== (const StillInputs& other) const;
        bool operator!= (const StillInputs& other) const { return ! (*this == other); }
    };

    // What the lab skin's kept panel shows besides the window and the layout: the preset
    // name, the six readout texts and the values of the three glows' colours.
    struct PanelInputs
    {
        juce::String presetName;
        std::array<juce::String, 6> readouts;
        std::array<float, 3> glowValues {};

        bool operator== (const PanelInputs& other) const;
        bool operator!= (const PanelInputs& other) const { return ! (*this == other); }
    };

    // The pictures kept between frames.
    //  - base: the panel over the fill, scaled to the window (the window size and the skin);
    //    in the lab skin's still frame with the vignette blended in wherever nothing is
    //    painted before it;
    //  - panel: in the lab skin, the base with the readouts, the preset bar, the vignette
    //    over them, the shadows and the glows blended in, in their usual order, outside the
    //    live area;
    //  - the vignette, shadows and glows by themselves, for the live area;
    //  - the glass's shading over the tanks and the chamber, in the glass's drawing order:
    //    the detune and span tanks, the chamber, the drive and drift tanks.
    KeptPicture base { KeptPicture::Kind::opaque };
    KeptPicture panel { KeptPicture::Kind::opaque };
    KeptPicture vignette;
    std::array<KeptPicture, 5> shadows;
    std::array<KeptPicture, 3> areaGlows;
    std::array<KeptPicture, 5> knobGlows;
    std::array<KeptGlass, 5> glasses;

    // Off: nothing is kept and every tick repaints the whole window (for comparisons and
    // measurements).
    void setEnabled (bool shouldKeep);
    bool isEnabled() const noexcept { return panel.isEnabled(); }

    //==============================================================================
    // Areas, in window pixels.

    // Where the lab's liquids move beneath the knobs: the tanks and the chamber with their
    // glass, and the leak below the main knob, each with a margin.
    static std::vector<juce::Rectangle<int>> labLiquids (const PaintPass& pass);

    // Where the leak's drops fall, from their origin, the width they spread over and the
    // length they fall.
    static juce::Rectangle<int> leakReach (juce::Point<float> origin, float width, float length);

    // Where a knob's drips fall, from their origin and width.
    static juce::Rectangle<int> dripReach (juce::Point<float> origin, float width);

    // The lab's live area: what is painted afresh beneath the vignette on every frame, the
    // liquids and the visible children (knobs) other than `overlay`.
    static juce::RectangleList<int> liveArea (const juce::Component& editor, const juce::Component& overlay, const PaintPass& pass);

    // Joins rectangles into a few blocks that do not overlap (see FrameKeeper.cpp).
    static juce::RectangleList<int> blocksOf (std::vector<juce::Rectangle<int>> parts);

    // What a tick repaints while nothing else changed: `moving` (the animated parts of the
    // active skin, already worked out by the editor) clipped to the window and joined into
    // blocks.
    static juce::RectangleList<int> movingBlocks (std::vector<juce::Rectangle<int>> moving, juce::Rectangle<int> window);

    //==============================================================================
    // The lab skin's kept panel: outside `live` it holds the base, the readouts and preset
    // bar (each within its reach), the vignette over them, and the shadows and glows, in
    // that order. The base is made by `paintBase` (fill and panel image), the readouts by
    // `paintReadout (g, i)`, the shadows and glows by `paintShadowsAndGlows (g, parts)`.
    void drawLabPanel (juce::Graphics& g, juce::Rectangle<int> window, const Layout& layout, const juce::RectangleList<int>& live,
                       const std::vector<juce::Rectangle<int>>& readoutReaches, const PanelInputs& inputs,
                       const std::function<void (juce::Graphics&)>& paintBase,
                       const std::function<void (juce::Graphics&, size_t)>& paintReadout,
                       const std::function<void (juce::Graphics&, const juce::RectangleList<int>&)>& paintShadowsAndGlows);

    // The radial vignette over the window.
    static void paintVignette (juce::Graphics& g, juce::Rectangle<float> window);

    // The vignette over `parts` of the window, from its kept picture, leaving out its clear
    // centre where it changes nothing.
    void drawVignette (juce::Graphics& g, juce::Rectangle<int> window, juce::RectangleList<int> parts);

    //==============================================================================
    // Painting in blocks: while a tick repaints only its blocks, each is painted under a
    // clip of its own single rectangle, which JUCE's renderer handles far faster than one
    // clip of them all. Only a clip that lies within the blocks is split, so every pixel
    // lies in exactly one block; any other clip (a whole repaint, a knob's) is painted as it
    // is.
    void paintInBlocks (juce::Graphics& g, const juce::RectangleList<int>& blocks, juce::Rectangle<int> window,
                        const std::function<void (juce::Graphics&)>& paintPart);

    //==============================================================================
    // What one tick repaints: the whole window, or only `areas`: the blocks that move less
    // what stands still over them whatever moves beneath (the tour's callout). The blocks
    // stay whole for painting (paintInBlocks), so no clip of theirs cuts through a shape
    // that only the block holds; the window's own clip leaves the still parts out.
    struct Tick
    {
        bool whole = true;
        juce::RectangleList<int> blocks;
        juce::RectangleList<int> areas;
    };

    // A tick's decision. `partsAllowed`: whether the moving parts alone may be repainted at
    // all (pictures kept, whole screen pixels per window pixel, a window with area).
    // `meterArea` is what the meter moves outside `moving` (the studio's input meter),
    // repainted only when the meter differs from what that area last showed.
    Tick planTick (StillInputs inputs, bool partsAllowed, std::vector<juce::Rectangle<int>> moving,
                   juce::Rectangle<int> window, float meter, juce::Rectangle<int> meterArea,
                   const juce::RectangleList<int>& standingOver);

    // The blocks less what stands over them.
    static juce::RectangleList<int> areasOf (const juce::RectangleList<int>& blocks, const juce::RectangleList<int>& standingOver);

    // The meter value a paint drew into the meter's area (`area`, when the paint's clip
    // reaches it). Only a block of a tick's repaint is known to be one rectangle; any other
    // paint over the area may have covered part of it, which leaves the area mixed, and the
    // next tick repaints it.
    void noteMeterPainted (juce::Graphics& g, juce::Rectangle<int> area, float meter) noexcept
    {
        paintedMeter = paintingOneBlock && g.getClipBounds().contains (area) ? meter : -1.0f;
    }

    // The blocks the last tick repaints (none when it repaints the whole window), for
    // paintInBlocks.
    const juce::RectangleList<int>& tickBlocks() const noexcept { return lastTick.blocks; }
    const Tick& lastTickPlanned() const noexcept { return lastTick; }

    // Every paint of the window tells the keeper what it was painted from; a paint from
    // other still inputs than the last tick saw (a knob repainting itself after a move) leaves
    // pixels that the next tick must cover in full.
    void notePaint (const StillInputs& inputs);

    // The next tick repaints the whole window (a skin change, a resize).
    void forgetFrame() noexcept { paintedOtherInputs = true; }

    //==============================================================================
    // Pacing. The editor asks for a frame on a tick and the frame is painted later, when
    // JUCE's repaint comes round. `frameAsked` on asking; `frameStarted` and `frameEnded`
    // around the window's whole paint.
    void frameAsked() noexcept;
    void frameStarted() noexcept;
    void frameEnded() noexcept;

    // Whether the frame asked for last is still unpainted: the tick that finds it so waits.
    // A frame unpainted for a second is taken as lost (the window system dropped it), so the
    // clock never stops for good.
    bool waitingForFrame() const noexcept;

    // The clock's period in milliseconds: one tick while frames are cheap; while a frame
    // costs more than half a tick, twice the frame's cost (up to a second), so at least half
    // of the message thread's time is left for input and the window system.
    int tickIntervalMs() const noexcept;

    // Whether the window is minimised. Asking the window system is a round trip to its
    // server, dearer than a studio frame, so while the window shows it is asked on every
    // eighth call (tick) only, and the answer held in between: at most a quarter of a
    // second of frames nobody sees after minimising. While minimised it is asked on every
    // call, as the clock then ticks slowly (unseenTickMilliseconds), so a restored window
    // moves again within a tick (the restore itself repaints it).
    bool isMinimised (const juce::ComponentPeer& peer) noexcept;

    // For tests: every frame takes this much longer to paint.
    void setFrameDelayForTesting (int milliseconds) noexcept { frameDelayMs = milliseconds; }
    int framesPaintedForTesting() const noexcept { return framesPainted; }

private:
    // The lab panel's inputs besides the window: the inputs it was made from, the live area
    // left out of it, where the readouts reach, and the layout.
    PanelInputs panelInputs;
    juce::RectangleList<int> panelLive;
    juce::RectangleList<int> panelSpots;
    const Layout* panelLayout = nullptr;

    // What the still parts of the window were painted from at the last tick, and whether
    // anything was painted from other inputs since.
    StillInputs tickInputs;
    bool paintedOtherInputs = true;
    Tick lastTick;
    float paintedMeter = -1.0f;
    bool paintingOneBlock = false;

    static constexpr int ticksPerMinimisedCheck = 8;
    int ticksSinceMinimisedCheck = ticksPerMinimisedCheck;
    bool minimised = false;

    double askedAt = 0.0;
    double startedAt = 0.0;
    bool pending = false;
    double frameCostMs = 0.0;
    int frameDelayMs = 0;
    int framesPainted = 0;
};
