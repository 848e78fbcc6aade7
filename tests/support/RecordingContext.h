#pragma once

#include <juce_graphics/juce_graphics.h>

#include <utility>
#include <vector>

namespace vtest
{
// A graphics context that draws nothing and writes down, in order, every operation that
// reaches it, so a painting test can check geometry, colours and order as numbers:
//
//     vtest::RecordingContext recorder;          // clip starts at (0, 0, 4096, 4096)
//     juce::Graphics g (recorder);
//     painter (g, ...);
//     ASSERT_EQ (recorder.ops.size(), 3u);
//     EXPECT_EQ (recorder.ops[1].kind, vtest::Op::fillPath);
//
// Everything is in the context's own (device) coordinates: bounds, paths, lines and the
// gradient points are taken through the transform in force (setOrigin / addOrigin /
// addTransform) and the operation's own transform.
//
// What juce::Graphics sends is what is recorded, with JUCE 7's habits:
//  - fillEllipse, fillRoundedRectangle, drawRoundedRectangle, strokePath, drawLine with a
//    thickness and drawArrow all arrive as fillPath (a stroke as its outline); keep
//    `path` to look at the shape itself.
//  - fillRect (int or float) arrives as fillRect, drawRect as fillRectList, fillAll as fillAll
//    (fillAll (colour) is wrapped in its own save and restore).
//  - Text arrives glyph by glyph as drawGlyph; with Linux's FreeType fonts the glyph number
//    is the character's code point (see glyphText()); spaces and other blanks never arrive.
//  - Graphics::saveState only reaches the context once something changes after it, and
//    a save with no change in between never arrives at all (nor does its restore).
//  - juce::Graphics skips fillPath while the clip is empty, so a fully clipped shape
//    leaves no record, as it would leave no pixels.
// The clip is kept as a bounding rectangle: clip paths and rectangle lists shrink it to
// their bounds, and excluded rectangles leave it as it was.
enum class Op
{
    fillRect,        // fillRect (int or float rectangle)
    fillRectList,    // RectangleList<float>, e.g. drawRect's four sides
    fillPath,        // every filled or stroked shape
    fillAll,         // fills the current clip
    drawImage,
    drawLine,        // the hairline drawLine without a thickness
    drawGlyph,
    saveState,
    restoreState,
    clipRect,        // clipToRectangle
    clipRectList,    // clipToRectangleList
    excludeClipRect,
    clipPath,        // reduceClipRegion (path, transform)
    clipImage,       // reduceClipRegion (image, transform)
    beginLayer,      // beginTransparencyLayer (opacity is the layer's)
    endLayer
};

const char* toString (Op kind);

// One gradient stop, position 0 to 1 along the gradient.
struct RecordedStop
{
    double position;
    juce::Colour colour;
};

// The fill in force when an operation was recorded.
struct RecordedFill
{
    bool isGradient = false;
    bool isImage = false;

    // Solid colour; for a gradient the colour of its first stop.
    juce::Colour colour { 0xFF000000 };

    // Gradient only: its two points in device coordinates, radial or linear, and every
    // stop in order (the first at 0 and the last at 1, as JUCE keeps them).
    juce::Point<float> point1, point2;
    bool isRadial = false;
    std::vector<RecordedStop> stops;
};

struct RecordedOp
{
    Op kind;

    // Drawing: what the operation covers. Clip events: the region clipped by (a path by
    // its bounds). save/restore/layer events: the clip in force after the event.
    juce::Rectangle<float> bounds;

    // The clip bounds in force after the operation, and how many saved states were open.
    juce::Rectangle<float> clip;
    int depth = 0;

    RecordedFill fill;
    float opacity = 1.0f;   // Graphics::setOpacity (or the layer's for beginLayer)

    // fillPath, clipPath, fillRect(List) (as rectangles), drawGlyph (the outline) and
    // drawLine: the shape in device coordinates.
    juce::Path path;
    // The transform the context would have drawn the operation's own coordinates with
    // (the context's transform after the operation's).
    juce::AffineTransform transform;

    juce::Line<float> line;                 // drawLine, device coordinates
    int glyph = 0;                          // drawGlyph
    juce::Font font;                        // drawGlyph
    juce::Rectangle<int> imageBounds;       // drawImage / clipImage: the image's own size
    bool replacesContents = false;          // fillRect (Rectangle<int>, true)

    bool isDrawing() const;                 // fills, images, lines and glyphs
};

class RecordingContext : public juce::LowLevelGraphicsContext
{
public:
    explicit RecordingContext (juce::Rectangle<int> deviceBounds = { 0, 0, 4096, 4096 });

    // Helpers hand a recording back by value. JUCE's base declares a destructor, so its
    // implicit copy is deprecated; it holds nothing, and a fresh one is made instead.
    RecordingContext (RecordingContext&& other) noexcept
        : juce::LowLevelGraphicsContext(), ops (std::move (other.ops)), state (std::move (other.state)), saved (std::move (other.saved))
    {
    }

    std::vector<RecordedOp> ops;

    // The drawing operations alone (no clip or state events), in order.
    std::vector<RecordedOp> drawings() const;
    // The operations of one kind, in order.
    std::vector<RecordedOp> ofKind (Op kind) const;
    // The characters of every drawGlyph in order.
    juce::String glyphText() const;
    void clear() { ops.clear(); }

    // juce::LowLevelGraphicsContext
    bool isVectorDevice() const override { return false; }
    void setOrigin (juce::Point<int>) override;
    void addTransform (const juce::AffineTransform&) override;
    float getPhysicalPixelScaleFactor() override;
    bool clipToRectangle (const juce::Rectangle<int>&) override;
    bool clipToRectangleList (const juce::RectangleList<int>&) override;
    void excludeClipRectangle (const juce::Rectangle<int>&) override;
    void clipToPath (const juce::Path&, const juce::AffineTransform&) override;
    void clipToImageAlpha (const juce::Image&, const juce::AffineTransform&) override;
    bool clipRegionIntersects (const juce::Rectangle<int>&) override;
    juce::Rectangle<int> getClipBounds() const override;
    bool isClipEmpty() const override;
    void saveState() override;
    void restoreState() override;
    void beginTransparencyLayer (float opacity) override;
    void endTransparencyLayer() override;
    void setFill (const juce::FillType&) override;
    void setOpacity (float) override;
    void setInterpolationQuality (juce::Graphics::ResamplingQuality) override {}
    void fillAll() override;
    void fillRect (const juce::Rectangle<int>&, bool replaceExistingContents) override;
    void fillRect (const juce::Rectangle<float>&) override;
    void fillRectList (const juce::RectangleList<float>&) override;
    void fillPath (const juce::Path&, const juce::AffineTransform&) override;
    void drawImage (const juce::Image&, const juce::AffineTransform&) override;
    void drawLine (const juce::Line<float>&) override;
    void setFont (const juce::Font&) override;
    const juce::Font& getFont() override;
    void drawGlyph (int glyphNumber, const juce::AffineTransform&) override;

private:
    struct State
    {
        juce::AffineTransform transform;
        juce::Rectangle<float> clip;   // device coordinates
        juce::FillType fill;
        float opacity = 1.0f;
        juce::Font font;
    };

    State state;
    std::vector<State> saved;

    RecordedOp& record (Op kind, juce::Rectangle<float> bounds);
    void shrinkClip (juce::Rectangle<float> deviceArea);
};
} // namespace vtest
