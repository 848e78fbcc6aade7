// Paints Vellomar's editor artwork: the lab and studio background panels, the two
// hand-wheel knob pictures and the pressed freeze button. Every painted place that the
// editor later draws over (tanks, display windows, lamps, meter slot, switch plates...) is
// taken from the layout description, so art and layout cannot drift apart.
//
//   vellomar_artwork <path of layout.json> <output folder>
//
// The PNGs it writes are committed in resources/; the normal build never runs it.
#include "Fonts.h"
#include "FreezeButton.h"
#include "KnobWheel.h"
#include "LabPanel.h"
#include "PngFile.h"
#include "skin/Layout.h"
#include "StudioPanel.h"

#include <juce_graphics/juce_graphics.h>

#include <iostream>

using namespace juce;

namespace
{
// The panels and the button are opaque; they are stored without an alpha channel.
Image toRGB (const Image& src)
{
    Image out (Image::RGB, src.getWidth(), src.getHeight(), true);
    Graphics g (out);
    g.fillAll (Colours::black);
    g.drawImageAt (src, 0, 0);
    return out;
}

bool writePng (const Image& img, const File& file)
{
    if (! writePngReplacing (img, file))
    {
        std::cerr << "cannot write " << file.getFullPathName() << std::endl;
        return false;
    }
    std::cout << "wrote " << file.getFullPathName() << " (" << img.getWidth() << " x " << img.getHeight() << ")" << std::endl;
    return true;
}
} // namespace

int main (int argc, char** argv)
{
    using namespace artwork;

    if (argc != 3)
    {
        std::cerr << "usage: vellomar_artwork <layout.json> <output folder>" << std::endl;
        return 2;
    }

    const auto cwd = File::getCurrentWorkingDirectory();
    const File layoutFile = cwd.getChildFile (String (CharPointer_UTF8 (argv[1])));
    const File outDir = cwd.getChildFile (String (CharPointer_UTF8 (argv[2])));

    MemoryBlock json;
    if (! layoutFile.loadFileAsData (json))
    {
        std::cerr << "cannot read " << layoutFile.getFullPathName() << std::endl;
        return 1;
    }

    Layout lab, studio;
    lab.load (static_cast<const char*> (json.getData()), (int) json.getSize(), "OrlixLab");
    studio.load (static_cast<const char*> (json.getData()), (int) json.getSize(), "OrlixStudio");
    if (lab.comps.empty() || studio.comps.empty())
    {
        std::cerr << "the layout has no OrlixLab or OrlixStudio skin" << std::endl;
        return 1;
    }

    if (fonts().display == nullptr)
        std::cerr << "note: Bebas Neue not found (Debian package fonts-bebas-neue); using a fallback face" << std::endl;

    outDir.createDirectory();
    bool ok = true;
    ok = writePng (toRGB (paintLab (lab)), outDir.getChildFile ("orlix-lab-mode-rig.png")) && ok;
    ok = writePng (toRGB (paintStudio (studio)), outDir.getChildFile ("studio-orlix-rig.png")) && ok;
    ok = writePng (paintWheel (true), outDir.getChildFile ("valve_plenk.png")) && ok;
    ok = writePng (paintWheel (false), outDir.getChildFile ("valve1.png")) && ok;
    ok = writePng (toRGB (paintFreezePressed()), outDir.getChildFile ("freeze-pushed.png")) && ok;
    return ok ? 0 : 1;
}
