/*
 * Draws lettering on metal in two styles. paintedText renders the text into its own transparent
 * layer, wears it, builds a black copy from the layer's alpha, and composites that copy one pixel
 * down and right beneath the paint. engravedText draws the text three times: a light copy below, a
 * dark copy above, then the fill in place.
 */
#include "Lettering.h"

#include "Textures.h"

using namespace juce;

namespace artwork
{
void paintedText (Graphics& g, const String& text, Rectangle<float> area, const Font& font, Colour colour, Justification just,
                  float wearAmount, uint32 seed)
{
    // The layer covers the area rounded out to whole pixels plus 4 on each side, and the text is
    // shifted into the layer's own coordinates.
    const auto b = area.getSmallestIntegerContainer().expanded (4);
    Image layer (Image::ARGB, b.getWidth(), b.getHeight(), true);
    {
        Graphics lg (layer);
        lg.setFont (font);
        lg.setColour (colour);
        lg.drawText (text, area.translated ((float) -b.getX(), (float) -b.getY()), just, false);
    }
    if (wearAmount > 0.0f)
        wear (layer, wearAmount, seed, 3.0f + font.getHeight() * 0.12f);

    Image shadow = layer.createCopy();
    {
        // The shadow takes 70% of the worn paint's alpha at each pixel, so gaps worn into the
        // paint are missing from its shadow as well.
        Image::BitmapData px (shadow, Image::BitmapData::readWrite);
        for (int y = 0; y < shadow.getHeight(); ++y)
            for (int x = 0; x < shadow.getWidth(); ++x)
                px.setPixelColour (x, y, Colours::black.withAlpha (px.getPixelColour (x, y).getFloatAlpha() * 0.7f));
    }
    // images are drawn at the current colour's opacity, so make that full first
    g.setOpacity (1.0f);
    g.drawImageAt (shadow, b.getX() + 1, b.getY() + 1);
    g.drawImageAt (layer, b.getX(), b.getY());
}

void engravedText (Graphics& g, const String& text, Rectangle<float> area, const Font& font, Colour fill, Justification just)
{
    // never cut a label: squeeze it horizontally a little instead when it is too long
    const float natural = (float) font.getStringWidth (text);
    // The squeeze never goes below 60%. A 150-wide label in a 100-wide area is drawn at two-thirds
    // width.
    const auto f = natural > area.getWidth() ? font.withHorizontalScale (jmax (0.6f, area.getWidth() / natural)) : font;
    g.setFont (f);
    g.setColour (Colours::white.withAlpha (0.22f));
    g.drawText (text, area.translated (0.0f, 1.2f), just, false);
    g.setColour (Colours::black.withAlpha (0.8f));
    g.drawText (text, area.translated (0.0f, -0.9f), just, false);
    g.setColour (fill);
    g.drawText (text, area, just, false);
}

String tagline()
{
    return String (CharPointer_UTF8 ("8 LAYERS \xe2\x80\xa2 INSTANT WALL"));
}
} // namespace artwork
