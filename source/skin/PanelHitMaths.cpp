#include "skin/PanelHitMaths.h"

#include <cmath>

namespace PanelHitMaths
{
bool contains (juce::Rectangle<float> area, juce::Point<float> p) noexcept
{
    return area.getX() <= p.x && p.x < area.getX() + area.getWidth()
        && area.getY() <= p.y && p.y < area.getY() + area.getHeight();
}

std::optional<juce::Rectangle<float>> hitComp (const Layout& layout, const juce::String& key, DesignScale scale,
                                               juce::Point<float> p)
{
    if (const auto* comp = layout.findComp (key))
        if (const auto area = scale.rect (*comp); contains (area, p))
            return area;

    return std::nullopt;
}

int layerCount (juce::Rectangle<float> stack, juce::Point<float> p) noexcept
{
    // A square stack counts as horizontal.
    const bool vertical = stack.getHeight() > stack.getWidth();
    const float t = vertical ? (p.y - stack.getY()) / stack.getHeight() : (p.x - stack.getX()) / stack.getWidth();
    const float eighths = 8.0f * t;

    // Written so that a NaN (an empty stack) lands on the first eighth instead of reaching
    // an int cast, and so that far-off presses never overflow one.
    int i = 0;
    if (eighths >= 7.0f)
        i = 7;
    else if (eighths >= 0.0f)
        i = (int) std::floor (eighths);

    return vertical ? 8 - i : i + 1;
}

PresetBarZone presetBarZone (juce::Rectangle<float> bar, juce::Point<float> p) noexcept
{
    // The end zones are squares of the bar's height.
    const float side = bar.getHeight();

    if (p.x < bar.getX() + side)
        return PresetBarZone::previous;

    if (p.x > bar.getX() + bar.getWidth() - side)
        return PresetBarZone::next;

    return PresetBarZone::menu;
}

namespace
{
struct ProgramStep
{
    int n, c;
};

ProgramStep normalised (int numPrograms, int currentProgram) noexcept
{
    return { numPrograms < 1 ? 1 : numPrograms, currentProgram < 0 ? 0 : currentProgram };
}
} // namespace

int previousProgram (int numPrograms, int currentProgram) noexcept
{
    const auto [n, c] = normalised (numPrograms, currentProgram);
    return (int) (((long long) n + c - 1) % n);
}

int nextProgram (int numPrograms, int currentProgram) noexcept
{
    const auto [n, c] = normalised (numPrograms, currentProgram);
    return (int) (((long long) c + 1) % n);
}
} // namespace PanelHitMaths
