/*
 * Collects the bounding box of every pixel whose alpha is 9 or more, then returns a square as wide
 * as the box's longer side, centred on the box and clipped to the image's bounds.
 */
#include "paint/SquareCrop.h"

juce::Image cropImageToSquareContent (juce::Image image)
{
    if (! image.isValid() || ! image.hasAlphaChannel())
        return image;

    const int width = image.getWidth();
    const int height = image.getHeight();
    // The mins start past the far edge and the maxes at -1, so maxX stays below 0 only when no
    // pixel counted.
    int minX = width, minY = height, maxX = -1, maxY = -1;

    {
        const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);

        // Nearly transparent fringe pixels (alpha below 9) do not count as content.
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                if (data.getPixelColour (x, y).getAlpha() >= 9)
                {
                    minX = juce::jmin (minX, x);
                    maxX = juce::jmax (maxX, x);
                    minY = juce::jmin (minY, y);
                    maxY = juce::jmax (maxY, y);
                }
            }
        }
    }

    if (maxX < 0)
        return image;

    const int side = juce::jmax (maxX - minX + 1, maxY - minY + 1);
    const int half = side / 2;
    // A box x 10..19 and y 0..29 gives side 30 and half 15, so x0 = 14 - 15 = -1; the intersection
    // then trims the square to x 0..28.
    const int x0 = (minX + maxX) / 2 - half;
    const int y0 = (minY + maxY) / 2 - half;

    const auto area = juce::Rectangle<int> (x0, y0, side, side).getIntersection (image.getBounds());
    return image.getClippedImage (area);
}
