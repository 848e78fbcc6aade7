/*
 * Every LowLevelGraphicsContext call either changes the current State (transform, clip rectangle,
 * fill, opacity, font) or appends a RecordedOp through record(), which copies that state next to
 * the operation's device-space bounds. Transforms compose so the newest one acts first on the
 * caller's coordinates. saveState and beginTransparencyLayer push the whole state onto `saved`,
 * and restoreState and endTransparencyLayer pop it, so an op's depth is the number of pushes still
 * open when it was recorded. drawings, ofKind and glyphText read `ops` back once painting is done.
 */
#include "RecordingContext.h"

namespace vtest
{
// Gives test failure messages a readable name; "?" is reached only by a value outside the enum.
const char* toString (Op kind)
{
    switch (kind)
    {
        case Op::fillRect: return "fillRect";
        case Op::fillRectList: return "fillRectList";
        case Op::fillPath: return "fillPath";
        case Op::fillAll: return "fillAll";
        case Op::drawImage: return "drawImage";
        case Op::drawLine: return "drawLine";
        case Op::drawGlyph: return "drawGlyph";
        case Op::saveState: return "saveState";
        case Op::restoreState: return "restoreState";
        case Op::clipRect: return "clipRect";
        case Op::clipRectList: return "clipRectList";
        case Op::excludeClipRect: return "excludeClipRect";
        case Op::clipPath: return "clipPath";
        case Op::clipImage: return "clipImage";
        case Op::beginLayer: return "beginLayer";
        case Op::endLayer: return "endLayer";
    }
    return "?";
}

bool RecordedOp::isDrawing() const
{
    // The seven kinds that put down pixels; clip, state and layer events fall through to false,
    // which is what drawings() filters on.
    for (const auto drawing : { Op::fillRect, Op::fillRectList, Op::fillPath, Op::fillAll, Op::drawImage, Op::drawLine, Op::drawGlyph })
        if (kind == drawing)
            return true;

    return false;
}

namespace
{
// For a gradient the points go through the fill's own transform and then the context's: point1
// (10, 0) with a fill translation of (5, 0) under a context translation of (0, 20) is recorded as
// (15, 20). The colour becomes the first stop's, or a default Colour when there are no stops.
// isImage is set apart from the gradient branch.
RecordedFill describe (const juce::FillType& fill, const juce::AffineTransform& contextTransform)
{
    RecordedFill out;
    out.isImage = fill.isTiledImage();

    if (const auto* gradient = fill.gradient.get())
    {
        // JUCE draws a gradient through the fill's own transform and then the context's.
        const auto toDevice = fill.transform.followedBy (contextTransform);
        out.isGradient = true;
        out.isRadial = gradient->isRadial;
        out.point1 = gradient->point1.transformedBy (toDevice);
        out.point2 = gradient->point2.transformedBy (toDevice);
        for (int i = 0; i < gradient->getNumColours(); ++i)
            out.stops.push_back ({ gradient->getColourPosition (i), gradient->getColour (i) });
        out.colour = gradient->getNumColours() > 0 ? gradient->getColour (0) : juce::Colour();
    }
    else
    {
        out.colour = fill.colour;
    }
    return out;
}
} // namespace

// The clip starts as the whole device area, in float device coordinates; the transform starts as
// the identity.
RecordingContext::RecordingContext (juce::Rectangle<int> deviceBounds)
{
    state.clip = deviceBounds.toFloat();
}

// Callers that change the clip shrink it before calling this, so a clip event's `clip` is the clip
// after it. The returned reference lets the caller add path, line or glyph data, and holds only
// until the next push_back, since the vector may reallocate.
RecordedOp& RecordingContext::record (Op kind, juce::Rectangle<float> bounds)
{
    RecordedOp op;
    op.kind = kind;
    op.bounds = bounds;
    op.clip = state.clip;
    op.depth = (int) saved.size();
    op.fill = describe (state.fill, state.transform);
    op.opacity = state.opacity;
    op.transform = state.transform;
    ops.push_back (std::move (op));
    return ops.back();
}

std::vector<RecordedOp> RecordingContext::drawings() const
{
    std::vector<RecordedOp> out;
    for (const auto& op : ops)
        if (op.isDrawing())
            out.push_back (op);
    return out;
}

std::vector<RecordedOp> RecordingContext::ofKind (Op kind) const
{
    std::vector<RecordedOp> out;
    for (const auto& op : ops)
        if (op.kind == kind)
            out.push_back (op);
    return out;
}

// Each glyph number is taken as a character code, so the result reads as the drawn text only where
// glyph numbers equal code points.
juce::String RecordingContext::glyphText() const
{
    juce::String text;
    for (const auto& op : ops)
        if (op.kind == Op::drawGlyph)
            text << juce::String::charToString ((juce::juce_wchar) op.glyph);
    return text;
}

void RecordingContext::setOrigin (juce::Point<int> o)
{
    // The translation is put before the existing transform, so the offset is in the current
    // coordinates: with a scale of 2 in force, setOrigin (10, 0) moves later drawing by 20 device
    // pixels.
    state.transform = juce::AffineTransform::translation (o.toFloat()).followedBy (state.transform);
}

void RecordingContext::addTransform (const juce::AffineTransform& t)
{
    state.transform = t.followedBy (state.transform);
}

float RecordingContext::getPhysicalPixelScaleFactor()
{
    // The square root of the determinant's size is the geometric mean of the two axis scales: a
    // scale of 2 by 8 gives sqrt (16) = 4.
    return std::sqrt (std::abs (state.transform.getDeterminant()));
}

void RecordingContext::shrinkClip (juce::Rectangle<float> deviceArea)
{
    // The clip only ever narrows; an area that misses it leaves it empty, and it stays empty until
    // a restore brings back a saved state.
    state.clip = state.clip.getIntersection (deviceArea);
}

bool RecordingContext::clipToRectangle (const juce::Rectangle<int>& r)
{
    // The rectangle is taken to device coordinates first, because the clip is kept there; the
    // false return once the clip is empty is what the LowLevelGraphicsContext interface expects.
    const auto area = r.toFloat().transformedBy (state.transform);
    shrinkClip (area);
    auto& op = record (Op::clipRect, area);
    op.path.addRectangle (r.toFloat());
    op.path.applyTransform (state.transform);
    return ! isClipEmpty();
}

bool RecordingContext::clipToRectangleList (const juce::RectangleList<int>& list)
{
    // Only the list's bounding box narrows the clip while the path keeps each rectangle: (0, 0,
    // 10, 10) and (90, 0, 10, 10) narrow it to (0, 0, 100, 10), gap included.
    const auto area = list.getBounds().toFloat().transformedBy (state.transform);
    shrinkClip (area);
    auto& op = record (Op::clipRectList, area);
    for (const auto& r : list)
        op.path.addRectangle (r.toFloat());
    op.path.applyTransform (state.transform);
    return ! isClipEmpty();
}

void RecordingContext::excludeClipRectangle (const juce::Rectangle<int>& r)
{
    // Recorded for the test to see, but the clip is left alone because a single rectangle cannot
    // hold a hole.
    record (Op::excludeClipRect, r.toFloat().transformedBy (state.transform));
}

void RecordingContext::clipToPath (const juce::Path& path, const juce::AffineTransform& t)
{
    juce::Path device (path);
    // The path's own transform is applied and then the context's, and that same combination is
    // stored on the op.
    device.applyTransform (t.followedBy (state.transform));
    const auto area = device.getBounds();
    shrinkClip (area);
    auto& op = record (Op::clipPath, area);
    op.path = std::move (device);
    op.transform = t.followedBy (state.transform);
}

void RecordingContext::clipToImageAlpha (const juce::Image& image, const juce::AffineTransform& t)
{
    const auto toDevice = t.followedBy (state.transform);
    // Only the image's bounds narrow the clip; its alpha values play no part.
    const auto area = image.getBounds().toFloat().transformedBy (toDevice);
    shrinkClip (area);
    auto& op = record (Op::clipImage, area);
    op.imageBounds = image.getBounds();
    op.transform = toDevice;
}

bool RecordingContext::clipRegionIntersects (const juce::Rectangle<int>& r)
{
    return state.clip.intersects (r.toFloat().transformedBy (state.transform));
}

juce::Rectangle<int> RecordingContext::getClipBounds() const
{
    if (state.clip.isEmpty())
        return {};
    // Maps the device clip back into the caller's coordinates, rounded outwards: a device clip of
    // (0, 0, 100, 100) under a scale of 2 gives (0, 0, 50, 50). The empty case returns early,
    // before any inversion.
    return state.clip.transformedBy (state.transform.inverted()).getSmallestIntegerContainer();
}

bool RecordingContext::isClipEmpty() const
{
    return state.clip.isEmpty();
}

void RecordingContext::saveState()
{
    // Pushing before recording makes the save count itself: the first save is recorded at depth 1.
    saved.push_back (state);
    record (Op::saveState, state.clip);
}

void RecordingContext::restoreState()
{
    // An unbalanced restore is a fault of the painter under test; it is recorded and the
    // state is left as it is, so the test sees it (depth stays 0) instead of a crash.
    if (! saved.empty())
    {
        // The transform, clip, fill, opacity and font come back together, undoing any clip
        // narrowed since the save; the op is recorded after the pop, with the restored depth and
        // clip.
        state = saved.back();
        saved.pop_back();
    }
    record (Op::restoreState, state.clip);
}

void RecordingContext::beginTransparencyLayer (float layerOpacity)
{
    // Layers share the stack with saveState, so a restoreState inside a layer pops the layer's
    // saved state.
    saved.push_back (state);
    // The op's opacity is overwritten with the layer's own, replacing the Graphics opacity that
    // record() copied.
    record (Op::beginLayer, state.clip).opacity = layerOpacity;
}

void RecordingContext::endTransparencyLayer()
{
    if (! saved.empty())
    {
        state = saved.back();
        saved.pop_back();
    }
    record (Op::endLayer, state.clip);
}

void RecordingContext::setFill (const juce::FillType& fill)
{
    // Fill and opacity are only stored here; each later op carries a copy of them.
    state.fill = fill;
}

void RecordingContext::setOpacity (float opacity)
{
    state.opacity = opacity;
}

void RecordingContext::fillAll()
{
    // The clip is already in device coordinates, so the path needs no transform.
    auto& op = record (Op::fillAll, state.clip);
    op.path.addRectangle (state.clip);
}

void RecordingContext::fillRect (const juce::Rectangle<int>& r, bool replaceExistingContents)
{
    auto& op = record (Op::fillRect, r.toFloat().transformedBy (state.transform));
    // Only this overload carries the replace flag; the float overload leaves it false.
    op.replacesContents = replaceExistingContents;
    op.path.addRectangle (r.toFloat());
    op.path.applyTransform (state.transform);
}

void RecordingContext::fillRect (const juce::Rectangle<float>& r)
{
    auto& op = record (Op::fillRect, r.transformedBy (state.transform));
    op.path.addRectangle (r);
    op.path.applyTransform (state.transform);
}

void RecordingContext::fillRectList (const juce::RectangleList<float>& list)
{
    // The bounds are the list's bounding box, while the path keeps each rectangle.
    auto& op = record (Op::fillRectList, list.getBounds().transformedBy (state.transform));
    for (const auto& r : list)
        op.path.addRectangle (r);
    op.path.applyTransform (state.transform);
}

void RecordingContext::fillPath (const juce::Path& path, const juce::AffineTransform& t)
{
    // The clip is not consulted here, so the op is recorded even where it falls outside the clip.
    const auto toDevice = t.followedBy (state.transform);
    juce::Path device (path);
    device.applyTransform (toDevice);
    const auto area = device.getBounds();
    auto& op = record (Op::fillPath, area);
    op.path = std::move (device);
    op.transform = toDevice;
}

void RecordingContext::drawImage (const juce::Image& image, const juce::AffineTransform& t)
{
    const auto toDevice = t.followedBy (state.transform);
    // The image's pixels are not kept; only its own size and the combined transform are.
    auto& op = record (Op::drawImage, image.getBounds().toFloat().transformedBy (toDevice));
    op.imageBounds = image.getBounds();
    op.transform = toDevice;
}

void RecordingContext::drawLine (const juce::Line<float>& line)
{
    const auto start = line.getStart().transformedBy (state.transform);
    const auto end = line.getEnd().transformedBy (state.transform);
    // A rectangle built from two corners orders them, so a line drawn right to left still has a
    // positive width; a horizontal line has zero height.
    auto& op = record (Op::drawLine, juce::Rectangle<float> (start, end));
    op.line = { start, end };
    op.path.startNewSubPath (start);
    op.path.lineTo (end);
}

void RecordingContext::setFont (const juce::Font& font)
{
    state.font = font;
}

const juce::Font& RecordingContext::getFont()
{
    return state.font;
}

void RecordingContext::drawGlyph (int glyphNumber, const juce::AffineTransform& t)
{
    // The same placement JUCE's renderer gives a glyph: its unit outline scaled to the
    // font's height (and horizontal scale), then the glyph's transform, then the context's.
    const auto height = state.font.getHeight();
    // With a height of 12, a horizontal scale of 1 and a glyph translation of (30, 0), an outline
    // point (0.5, -0.7) becomes (6, -8.4), then (36, -8.4), then goes through the context's
    // transform.
    const auto toDevice = juce::AffineTransform::scale (height * state.font.getHorizontalScale(), height)
                              .followedBy (t)
                              .followedBy (state.transform);
    juce::Path outline;
    // A font without a typeface leaves the outline empty, so the glyph is recorded like a blank
    // one.
    if (auto typeface = state.font.getTypefacePtr())
        typeface->getOutlineForGlyph (glyphNumber, outline);
    outline.applyTransform (toDevice);

    // A blank glyph (a space) has no outline: its bounds are the empty rectangle at its pen position.
    const auto pen = juce::Point<float>().transformedBy (t.followedBy (state.transform));
    const auto area = outline.isEmpty() ? juce::Rectangle<float>().withPosition (pen) : outline.getBounds();
    auto& op = record (Op::drawGlyph, area);
    op.path = std::move (outline);
    op.transform = toDevice;
    op.glyph = glyphNumber;
    op.font = state.font;
}
} // namespace vtest
