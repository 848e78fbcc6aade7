#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <memory>
#include <utility>

// A picture kept between frames as an image at the context's pixel scale and copied one to
// one on every frame instead of being painted again. The caller names everything the
// picture depends on besides the window (a key of a few numbers: an intensity, a layout
// rectangle, the skin) and the window area it covers; a different window size, pixel
// scale, area or key makes the copy again. A context whose pixels the copy would not meet
// one to one (a scale that leaves a fraction of a pixel at an edge) gets the picture
// painted afresh, so a copy never changes what is seen.
class KeptPicture
{
public:
    using Key = std::array<float, 8>;

    // An opaque picture has full alpha everywhere, so its rows are copied onto the window as
    // they are; a translucent one is blended.
    enum class Kind
    {
        opaque,
        translucent
    };

    explicit KeptPicture (Kind k = Kind::translucent) noexcept : kind (k) {}

    // Draws the picture. painter (juce::Graphics&) paints it afresh in window coordinates
    // and must draw nothing outside area (window coordinates, within the window's
    // width x height); it is called to make the copy, or directly into g when keeping is
    // off or the context does not suit a copy. With parts, only those rectangles of the
    // picture (window coordinates) are drawn; the whole picture is still what is kept.
    template <typename Painter>
    void draw (juce::Graphics& g, juce::Point<int> windowSize, juce::Rectangle<int> area, const Key& key, Painter&& painter,
               const juce::RectangleList<int>* parts = nullptr)
    {
        area = area.getIntersection ({ windowSize.x, windowSize.y });
        const float scale = pixelScaleFor (g, area, parts);
        if (scale <= 0.0f)
        {
            juce::Graphics::ScopedSaveState state (g);
            if (parts != nullptr)
                g.reduceClipRegion (*parts);
            painter (g);
            return;
        }

        if (! holds (windowSize, area, scale, key))
        {
            painter (begin (windowSize, area, scale, key));
            end();
        }

        copyInto (g, parts);
    }

    // The whole window as the area, for pictures that cover it.
    template <typename Painter>
    void draw (juce::Graphics& g, juce::Point<int> windowSize, const Key& key, Painter&& painter,
               const juce::RectangleList<int>* parts = nullptr)
    {
        draw (g, windowSize, { windowSize.x, windowSize.y }, key, std::forward<Painter> (painter), parts);
    }

    // Off: every frame is painted afresh and nothing is kept (for comparisons and tests).
    void setEnabled (bool shouldKeep);
    bool isEnabled() const noexcept { return enabled; }

    // True while a copy is held; the next draw with the same window, area and key uses it.
    bool holdsCopy() const noexcept { return image.isValid(); }

    // Whether a draw into g over this area (and only these parts of it) would copy, as
    // keeping is on and the context's pixels meet every edge, rather than paint afresh; for
    // callers that split a picture between a copy and fresh paint along the parts' edges.
    bool wouldCopy (juce::Graphics& g, juce::Point<int> windowSize, juce::Rectangle<int> area,
                    const juce::RectangleList<int>* parts = nullptr) const
    {
        return pixelScaleFor (g, area.getIntersection ({ windowSize.x, windowSize.y }), parts) > 0.0f;
    }

    void clear();

    // A colour as two key entries (each 16 bits, so a float holds it exactly).
    static std::pair<float, float> keyOf (juce::Colour c) noexcept
    {
        const auto argb = c.getARGB();
        return { (float) (argb >> 16), (float) (argb & 0xFFFFu) };
    }

    // The smallest whole-pixel rectangle that holds r.
    static juce::Rectangle<int> enclosing (juce::Rectangle<float> r) noexcept { return r.getSmallestIntegerContainer(); }

private:
    // The context's pixels per unit when a copy of area (or of each of its parts) would
    // meet them one to one, else 0.
    float pixelScaleFor (juce::Graphics& g, juce::Rectangle<int> area, const juce::RectangleList<int>* parts) const;
    bool holds (juce::Point<int> windowSize, juce::Rectangle<int> area, float scale, const Key& key) const noexcept;
    juce::Graphics& begin (juce::Point<int> windowSize, juce::Rectangle<int> area, float scale, const Key& key);
    void end();
    void copyInto (juce::Graphics& g, const juce::RectangleList<int>* parts) const;
    void copyRect (juce::Graphics& g, juce::Rectangle<int> windowRect) const;

    Kind kind;
    bool enabled = true;

    juce::Image image;
    std::unique_ptr<juce::Graphics> maker;
    juce::Point<int> keptWindow;
    juce::Rectangle<int> keptArea;
    float keptScale = 0.0f;
    Key keptKey {};
};
