// Review aid: draws every knob circle and comp rectangle of each skin over the panel that
// is compiled into the program and writes one PNG per skin, so anyone can see that every
// live element the editor draws falls exactly on its painted place.
//
//   vellomar_layout_check <output folder>
//
// Beside each check image it writes a preview: the bare panel with the knob pictures (lab)
// or plain studio discs set into their places at mid travel, to judge the art as a whole.
//
// Fails (exit code 1) when a panel does not decode to the design space, when a skin has
// no entries, or when an entry reaches outside the panel.
#include <BinaryData.h>
#include <juce_graphics/juce_graphics.h>

#include "paint/SquareCrop.h"
#include "ParameterIds.h"
#include "PngFile.h"
#include "skin/DesignScale.h"
#include "skin/Layout.h"

#include <iostream>

namespace
{
// Design-space size truncated to whole pixels; each panel must decode to exactly this size, and
// every image written here has it.
constexpr int designWidth = (int) DesignScale::designWidth, designHeight = (int) DesignScale::designHeight;

// Every comp and knob must lie wholly within this rectangle; JUCE's rectangle containment counts
// the edges as inside, so an element flush with the border passes.
const juce::Rectangle<float> panelBounds (0.0f, 0.0f, (float) designWidth, (float) designHeight);

// The path is printed only after the write succeeds, so standard output lists only files that were
// actually written.
bool writeImage (const juce::Image& image, const juce::File& file)
{
    if (! writePngReplacing (image, file))
        return false;
    std::cout << file.getFullPathName() << std::endl;
    return true;
}

void writePreview (const char* skinName, const juce::Image& panel, const Layout& layout, const juce::File& file)
{
    // A plain name comparison: only "OrlixStudio" gets drawn discs, and any other skin name gets
    // the knob pictures.
    const bool studio = juce::String (skinName) == "OrlixStudio";
    // Both pictures are decoded and cropped once per preview, before the knob loop, even when the
    // studio branch never uses them.
    const auto plenkPicture = cropImageToSquareContent (juce::ImageFileFormat::loadFrom (BinaryData::valve_plenk_png, (size_t) BinaryData::valve_plenk_pngSize));
    const auto otherPicture = cropImageToSquareContent (juce::ImageFileFormat::loadFrom (BinaryData::valve1_png, (size_t) BinaryData::valve1_pngSize));

    juce::Image out (juce::Image::RGB, designWidth, designHeight, true);
    juce::Graphics g (out);
    g.drawImageAt (panel, 0, 0);
    for (const auto& [name, knob] : layout.knobs)
    {
        // A square of side 2r centred on the knob; e.g. r = 30 at (100, 80) gives x 70, y 50, 60
        // wide and 60 high.
        const auto bounds = juce::Rectangle<float> (knob.r * 2.0f, knob.r * 2.0f).withCentre ({ knob.cx, knob.cy });
        if (studio)
        {
            // The disc radius is 92% of the knob radius. For r = 30, R = 27.6, the arc radius is
            // about 20.4 and the stroke is about 5.0 wide.
            const float R = 0.92f * knob.r;
            g.setColour (juce::Colour (0xff0a0e06));
            g.fillEllipse (bounds.withSizeKeepingCentre (R * 2.0f, R * 2.0f));
            juce::Path arc;
            // JUCE measures arc angles clockwise from twelve o'clock, so this sweep runs from
            // about 140 degrees left of the top round to the top, the half of a 280-degree travel
            // that shows mid position.
            arc.addCentredArc (knob.cx, knob.cy, 0.74f * R, 0.74f * R, 0.0f, -2.443461f, 0.0f, true);
            g.setColour (juce::Colour (0xffc6ff36).withAlpha (0.55f));
            g.strokePath (arc, juce::PathStrokeType (0.18f * R, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }
        else
        {
            // The Graphics opacity scales drawImage, so it is set to full before each picture.
            g.setOpacity (1.0f);
            // The plenk parameter has its own picture and every other knob shares one. Centred
            // placement keeps the picture's aspect ratio inside the knob square.
            g.drawImage (name == ParameterIds::plenk ? plenkPicture : otherPicture, bounds, juce::RectanglePlacement::centred);
        }
    }
    // The result of this write is not checked, so a preview that fails to write does not change
    // the exit code, unlike the check image.
    writeImage (out, file);
}

bool checkSkin (const char* skinName, const char* panelData, int panelSize, const juce::File& outFile)
{
    // Problems are collected rather than returned at once: fail logs each one and clears ok, so
    // one run reports every comp or knob that is out of place.
    bool ok = true;
    const auto fail = [&ok, skinName] (const juce::String& what)
    {
        std::cerr << skinName << ": " << what << std::endl;
        ok = false;
    };

    auto panel = juce::ImageFileFormat::loadFrom (panelData, (size_t) panelSize);
    // A missing or wrongly sized panel ends the check straight away, with no layout checked and no
    // image written for this skin.
    if (! panel.isValid() || panel.getWidth() != designWidth || panel.getHeight() != designHeight)
    {
        fail ("the panel does not decode to " + juce::String (designWidth) + " x " + juce::String (designHeight));
        return false;
    }

    Layout layout;
    layout.load (BinaryData::layout_json, BinaryData::layout_jsonSize, skinName);
    // This case is reported, but drawing still goes on, so the check image is written anyway.
    if (layout.knobs.empty() || layout.comps.empty())
        fail ("the layout has no knobs or no comps");

    // The Graphics lives only inside this block, so its drawing context is finished before the
    // image is written out.
    juce::Image out (juce::Image::RGB, designWidth, designHeight, true);
    {
        juce::Graphics g (out);
        g.drawImageAt (panel, 0, 0);
        g.setFont (juce::Font (13.0f, juce::Font::bold));

        const auto label = [&g] (const juce::String& text, juce::Rectangle<float> near, juce::Colour colour)
        {
            // The label box sits 15 px above the element's top-left corner, and its backing is
            // trimmed to the text width plus 4. A comp at y = 40 gets a label from y = 25 to 39.
            const auto area = juce::Rectangle<float> (near.getX(), near.getY() - 15.0f, 200.0f, 14.0f);
            g.setColour (juce::Colours::black.withAlpha (0.6f));
            g.fillRect (area.withWidth ((float) g.getCurrentFont().getStringWidth (text) + 4.0f));
            g.setColour (colour);
            g.drawText (text, area.translated (2.0f, 0.0f), juce::Justification::centredLeft, false);
        };

        // Comps are drawn before knobs, so knob outlines and labels land on top where the two
        // overlap.
        for (const auto& [name, rect] : layout.comps)
        {
            const juce::Rectangle<float> r (rect.x, rect.y, rect.w, rect.h);
            if (! panelBounds.contains (r))
                fail ("comp " + name + " reaches outside the panel");

            // A name that starts with "lcd_" is always cyan, even if it also ends with "_fluid".
            const auto colour = name.startsWith ("lcd_") ? juce::Colours::cyan
                              : name.endsWith ("_fluid") ? juce::Colours::deepskyblue
                                                         : juce::Colours::yellow;
            g.setColour (colour.withAlpha (0.18f));
            g.fillRect (r);
            g.setColour (colour);
            g.drawRect (r, 2.0f);
            label (name, r, colour);
        }

        for (const auto& [name, knob] : layout.knobs)
        {
            const auto r = juce::Rectangle<float> (knob.r * 2.0f, knob.r * 2.0f).withCentre ({ knob.cx, knob.cy });
            if (! panelBounds.contains (r))
                fail ("knob " + name + " reaches outside the panel");

            g.setColour (juce::Colours::magenta.withAlpha (0.18f));
            g.fillEllipse (r);
            g.setColour (juce::Colours::magenta);
            g.drawEllipse (r, 2.0f);
            // A 12 px cross marks the exact centre, so any offset from the painted knob's centre
            // is visible.
            g.drawLine (knob.cx - 6.0f, knob.cy, knob.cx + 6.0f, knob.cy, 2.0f);
            g.drawLine (knob.cx, knob.cy - 6.0f, knob.cx, knob.cy + 6.0f, 2.0f);
            label (name, r, juce::Colours::magenta);
        }
    }

    if (! writeImage (out, outFile))
        fail ("could not write " + outFile.getFullPathName());

    // The preview sits beside the check image under the part of the name after the prefix;
    // "layout-check-lab.png" becomes "preview-lab.png".
    writePreview (skinName, panel, layout, outFile.getSiblingFile ("preview-" + outFile.getFileName().fromFirstOccurrenceOf ("layout-check-", false, false)));

    return ok;
}
} // namespace

int main (int argc, char** argv)
{
    // Wrong usage exits with 2, keeping it apart from exit code 1 for a failed check.
    if (argc != 2)
    {
        std::cerr << "usage: vellomar_layout_check <output folder>" << std::endl;
        return 2;
    }

    // A relative argument is resolved against the working directory, while an absolute one is used
    // as it stands.
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (juce::CharPointer_UTF8 (argv[1])));
    // JUCE reports success when the directory already exists, so rerunning into the same folder
    // works.
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << std::endl;
        return 1;
    }

    bool ok = checkSkin ("OrlixLab", BinaryData::orlixlabmoderig_png, BinaryData::orlixlabmoderig_pngSize,
                         folder.getChildFile ("layout-check-lab.png"));
    // checkSkin comes before "&& ok", so the studio skin is still checked after the lab skin has
    // failed.
    ok = checkSkin ("OrlixStudio", BinaryData::studioorlixrig_png, BinaryData::studioorlixrig_pngSize,
                    folder.getChildFile ("layout-check-studio.png")) && ok;
    return ok ? 0 : 1;
}
