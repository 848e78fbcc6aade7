/*
 * Textures laid over paint. wear chips an image in place by scaling each pixel's alpha with a
 * two-layer noise mask. hazardStripes paints diagonal stripes and then wears them.
 */
#include "Textures.h"

#include "Blend.h"
#include "Noise.h"

using namespace juce;

namespace artwork
{
void wear (Image& img, float amount, uint32 seed, float scale)
{
    Image::BitmapData px (img, Image::BitmapData::readWrite);
    const Noise n { seed }, n2 { seed + 7 };
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < img.getWidth(); ++x)
        {
            auto c = px.getPixelColour (x, y);
            // Fully transparent pixels are skipped, so only painted parts chip.
            if (c.getAlpha() == 0)
                continue;
            const float v = n.fbm ((float) x / scale, (float) y / scale, 3) * 0.7f + n2.value ((float) x * 0.8f, (float) y * 0.8f) * 0.3f;
            // amount sets how much of the paint has chipped off, not how faded it is
            const float threshold = 0.74f - 0.22f * amount;
            // Where smooth reaches 1, keep falls to 0.08, so chipped spots keep a trace of paint.
            const float keep = 1.0f - smooth (threshold, threshold + 0.035f, v) * 0.92f;
            px.setPixelColour (x, y, c.withMultipliedAlpha (keep));
        }
}

Image hazardStripes (int w, int h, uint32 seed, float stripe)
{
    Image img (Image::ARGB, w, h, true);
    {
        Graphics g (img);
        g.fillAll (Colour (0xffd9a514));
        g.setColour (Colour (0xff141210));
        // Starting at -2h makes the slanted stripes, which lean h to the right, cover the left
        // corner. The loop runs past w + h to fill the right corner.
        for (float x = -(float) h * 2.0f; x < (float) w + (float) h; x += stripe * 2.0f)
        {
            Path p;
            p.startNewSubPath (x, (float) h);
            p.lineTo (x + stripe, (float) h);
            p.lineTo (x + stripe + (float) h, 0.0f);
            p.lineTo (x + (float) h, 0.0f);
            p.closeSubPath();
            g.fillPath (p);
        }
    }
    wear (img, 0.55f, seed, 5.0f);
    return img;
}
} // namespace artwork
