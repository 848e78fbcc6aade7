// The seven-segment value readouts and the preset bar with its fourteen-segment name.
// Neither uses a font or an image: every glyph is a set of rounded bars (and, on the
// preset name, four diagonals) placed afresh on each paint.
#include "editor/PluginEditor.h"

#include "paint/PresetBarGeometry.h"
#include "paint/SegmentGeometry.h"
#include "ParameterIds.h"
#include "PluginProcessor.h"
#include "skin/FallbackRects.h"
#include "skin/Palette.h"
#include "skin/SegmentGlyphs.h"

#include <cmath>
#include <cstring>

namespace
{
// Fills segment shapes through one path that is cleared between shapes rather than
// rebuilt: a frame draws several hundred bars, and Graphics' own shape calls allocate a
// fresh path for each. The pixels are those of fillRoundedRectangle and drawLine.
class SegmentPen
{
public:
    explicit SegmentPen (juce::Graphics& context) : g (context) {}

    void bar (const SegmentGeometry::Bar& b, juce::Colour colour)
    {
        path.clear();
        path.addRoundedRectangle (b.area, b.corner);
        fill (colour);
    }

    void line (juce::Line<float> l, float thickness, juce::Colour colour)
    {
        path.clear();
        path.addLineSegment (l, thickness);
        fill (colour);
    }

private:
    void fill (juce::Colour colour)
    {
        g.setColour (colour);
        g.fillPath (path);
    }

    juce::Graphics& g;
    juce::Path path;
};

// Draws text as fourteen-segment glyphs in a row of equal cells centred in the area,
// upper-cased. Characters without a glyph get a cell with every segment unlit; a space
// only advances. Segments in a fully transparent colour are skipped: they would leave
// every pixel as it is.
void drawText14 (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& text, juce::Colour lit, juce::Colour unlit)
{
    const auto upper = text.toUpperCase();
    const auto row = SegmentGeometry::textRow (area, upper.length());

    if (upper.isEmpty())
        return;

    const auto& order = SegmentGeometry::glyphDrawOrder;
    SegmentPen pen (g);
    float x0 = row.x0;

    for (auto p = upper.getCharPointer(); ! p.isEmpty(); x0 += row.cellWidth + row.spacing)
    {
        const auto c = p.getAndAdvance();
        if (c == ' ')
            continue;

        const auto mask = SegmentGlyphs::fourteenSegmentMask (c);
        const auto glyph = SegmentGeometry::glyph (row, x0);

        for (size_t i = 0; i < glyph.bars.size(); ++i)
        {
            const auto colour = (mask & order[i]) != 0 ? lit : unlit;
            if (! colour.isTransparent())
                pen.bar (glyph.bars[i], colour);
        }

        for (size_t i = 0; i < glyph.diagonals.size(); ++i)
        {
            const auto colour = (mask & order[glyph.bars.size() + i]) != 0 ? lit : unlit;
            if (! colour.isTransparent())
                pen.line (glyph.diagonals[i], glyph.lineThickness, colour);
        }
    }
}
} // namespace

void VellomarAudioProcessorEditor::drawValueLabel (juce::Graphics& g, const PaintPass& pass, const char* paramId, const juce::String& text)
{
    // The six main readouts have a fixed place when the skin leaves them out; the others
    // are simply not drawn.
    const auto placed = FallbackRects::compOrFallback (pass.layout, "lcd_" + juce::String (paramId), pass.scale);
    if (! placed)
        return;

    const auto r = *placed;
    const float h = r.getHeight();

    // A readout draws within its display and a margin of the display's height (outlines
    // and a text wider than its display); a paint that does not reach there leaves it out.
    if (! g.clipRegionIntersects (r.expanded (juce::jmax (h, 4.0f)).getSmallestIntegerContainer()))
        return;

    const float corner = SegmentGeometry::readoutCorner (h);
    const auto black = juce::Colours::black;

    g.setColour (Palette::readoutFace);
    g.fillRoundedRectangle (r, corner);

    // The upper half darkens towards the top edge, as if the glass were recessed.
    g.setGradientFill (juce::ColourGradient (black.withAlpha (0.55f), r.getX(), r.getY(),
                                             black.withAlpha (0.0f), r.getX(), r.getY() + h / 2.0f, false));
    g.fillRoundedRectangle (r, corner);

    g.setColour (black.withAlpha (0.6f));
    g.drawRoundedRectangle (r.reduced (0.5f), corner, 1.0f);
    g.setColour (Palette::readoutGlow.withAlpha (0.22f));
    g.drawRoundedRectangle (r.reduced (1.3f), 0.85f * corner, 1.0f);

    if (text.isEmpty())
        return;

    const auto m = SegmentGeometry::readout (r);
    const auto lit = Palette::readoutLit;
    const auto unlit = Palette::readoutGlow.withAlpha (0.10f);

    SegmentPen pen (g);
    float x = SegmentGeometry::textStart (m, text);

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (c == '.')
        {
            // The point has no unlit ghost.
            g.setColour (lit);
            g.fillEllipse (SegmentGeometry::decimalPoint (m, x));
            x += m.pointWidth;
            continue;
        }

        const auto mask = SegmentGlyphs::sevenSegmentMask (c);
        const auto bars = SegmentGeometry::digitBars (m, x);

        for (size_t bit = 0; bit < bars.size(); ++bit)
            pen.bar (bars[bit], (mask & (1u << bit)) != 0 ? lit : unlit);

        x += m.digitWidth + m.gap;
    }
}

juce::String VellomarAudioProcessorEditor::studioValueText (const char* paramId) const
{
    // A value that is not a finite number (a host may send anything) reads as 0 rather
    // than reaching the integer conversion.
    float value = param (paramId);
    if (! std::isfinite (value))
        value = 0.0f;

    if (std::strcmp (paramId, ParameterIds::plenk) == 0)
        return juce::String (value, 1);

    // Percent; bounded so that no float outside every control's range can overflow the int.
    return juce::String (juce::roundToInt (juce::jlimit (-1.0e9f, 1.0e9f, value * 100.0f)));
}

void VellomarAudioProcessorEditor::drawPresetBar (juce::Graphics& g, const PaintPass& pass)
{
    const auto r = FallbackRects::compOrFallback (pass.layout, "preset", pass.scale).value_or (juce::Rectangle<float>());
    if (! g.clipRegionIntersects (r.expanded (juce::jmax (r.getHeight(), 4.0f)).getSmallestIntegerContainer()))
        return;

    const auto accent = Palette::presetAccent;
    const float arrowOffset = 5.0f * pass.scale.sy; // the arrows sit 5 design units below the bar's centre

    const auto parts = PresetBarGeometry::areas (r);

    auto drawArrow = [&g, &arrowOffset, &accent] (juce::Rectangle<float> area, bool pointingLeft)
    {
        const auto chevron = PresetBarGeometry::arrow (area, pointingLeft, arrowOffset);

        juce::Path path;
        path.startNewSubPath (chevron.points[0]);
        path.lineTo (chevron.points[1]);
        path.lineTo (chevron.points[2]);

        g.setColour (accent);
        g.strokePath (path, juce::PathStrokeType (chevron.thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    };

    drawArrow (parts.leftArrow, true);
    drawArrow (parts.rightArrow, false);

    const auto name = audioProcessor.currentPresetName();
    const auto clear = juce::Colours::transparentBlack;

    drawText14 (g, parts.text.translated (1.5f, 2.0f), name, juce::Colours::black.withAlpha (0.6f), clear);
    drawText14 (g, parts.text, name, accent, clear);
}
