#include "PluginProcessor.h"

#include "editor/PluginEditor.h"
#include "guard/InputGuard.h"
#include "guard/SmallFile.h"
#include "ParameterIds.h"

#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace
{
struct FactoryPreset
{
    const char* name;
    float plenk, detune, span, valve, width, mix, drive, drift;
    bool freeze;
    bool orlix; // second bank
};

// Program 0 doubles as the parameters' defaults, so the two must stay equal.
const FactoryPreset kPresets[] = {
    // name                plenk  detune span   valve  width  mix    drive  drift  freeze orlix
    { "Instant Wall",      3.0f, 0.30f, 0.60f, 0.00f, 0.60f, 0.85f, 0.00f, 0.00f, false, false },
    { "Doom Cathedral",    4.0f, 0.45f, 1.00f, 0.60f, 0.85f, 0.92f, 0.00f, 0.00f, false, false },
    { "Double Plenk",      2.0f, 0.62f, 0.05f, 0.22f, 0.55f, 0.70f, 0.00f, 0.00f, false, false },
    { "Delayed Reaction",  4.0f, 0.35f, 0.80f, 0.88f, 0.80f, 0.85f, 0.00f, 0.00f, false, false },
    { "Microplenk",        2.0f, 0.25f, 0.25f, 0.30f, 0.45f, 0.45f, 0.00f, 0.00f, false, false },
    { "Total Overplenk",   4.0f, 0.80f, 1.00f, 1.00f, 1.00f, 1.00f, 0.00f, 0.00f, false, false },
    { "Eight Storeys",     8.0f, 0.50f, 1.00f, 0.65f, 1.00f, 0.95f, 0.30f, 0.20f, false, true },
    { "Molten Wall",       6.0f, 0.35f, 0.75f, 0.45f, 0.90f, 0.90f, 0.75f, 0.25f, false, true },
    { "Drift Reactor",     5.0f, 0.30f, 0.65f, 0.35f, 0.85f, 0.80f, 0.15f, 0.85f, false, true },
    { "Frozen Monolith",   7.0f, 0.40f, 1.00f, 0.70f, 1.00f, 1.00f, 0.25f, 0.45f, true,  true },
    { "Cryo Cathedral",    8.0f, 0.45f, 1.00f, 0.85f, 1.00f, 1.00f, 0.40f, 0.55f, true,  true },
};

constexpr int numPresets = (int) (sizeof (kPresets) / sizeof (kPresets[0]));

bool isFactoryIndex (int index) noexcept
{
    return index >= 0 && index < numPresets;
}

//==============================================================================
// JUCE's float and on/off parameters keep whatever a host writes, NaN and infinities
// included: the host reads it back, listeners are handed it and the saved state stores it
// (JUCE's number writer turns it into an integer on the way). These two are JUCE's own
// classes with one difference: a write that is not a finite number leaves the value as it
// was. Everything else (identifier, range, default, version hint, text conversion, the
// state's format) is JUCE's.
//
// JUCE keeps both the stored value and the setValue that writes it private. A subclass can
// override setValue but not call JUCE's, so the override does what JUCE's does, through a
// pointer to the stored value taken in an explicit template instantiation: the one place
// where C++ does not check access to a member's name.
template <typename Tag, typename Tag::Member member>
struct StoredValueAccess
{
    friend typename Tag::Member storedValue (Tag) { return member; }
};

struct FloatValueTag
{
    using Member = std::atomic<float> juce::AudioParameterFloat::*;
    friend Member storedValue (FloatValueTag);
};

struct BoolValueTag
{
    using Member = std::atomic<float> juce::AudioParameterBool::*;
    friend Member storedValue (BoolValueTag);
};

template struct StoredValueAccess<FloatValueTag, &juce::AudioParameterFloat::value>;
template struct StoredValueAccess<BoolValueTag, &juce::AudioParameterBool::value>;

class FiniteFloatParameter final : public juce::AudioParameterFloat
{
public:
    FiniteFloatParameter (const juce::ParameterID& id, const juce::String& parameterName,
                          const juce::NormalisableRange<float>& grid, float defaultValue)
        : juce::AudioParameterFloat (id, parameterName, holdingOnNaN (grid, this), defaultValue)
    {
    }

private:
    void setValue (float newValue) override
    {
        if (! std::isfinite (newValue))
            return;

        // JUCE's setValue: the plain value on the grid, then the change hook.
        this->*storedValue (FloatValueTag {}) = convertFrom0to1 (newValue);
        valueChanged (get());
    }

    // JUCE hands a parameter's listeners the writer's own number after setValue, whatever
    // setValue made of it, and an attachment (a knob) maps that number through the
    // parameter's range. This range is the grid's with one difference: not a number snaps
    // to the value the parameter holds, so a knob keeps showing it (a slider given NaN posts
    // itself updates for ever, as NaN never equals what it holds). Every other number snaps
    // as the grid snaps it. The parameter is only read when the range is used, once built.
    static juce::NormalisableRange<float> holdingOnNaN (const juce::NormalisableRange<float>& grid,
                                                        const FiniteFloatParameter* parameter)
    {
        juce::NormalisableRange<float> range (
            grid.start, grid.end, {}, {},
            [parameter, interval = grid.interval] (float start, float end, float v)
            {
                if (std::isnan (v))
                    return parameter->get();
                return juce::NormalisableRange<float> (start, end, interval).snapToLegalValue (v);
            });
        range.interval = grid.interval;
        range.skew = grid.skew;
        range.symmetricSkew = grid.symmetricSkew;
        return range;
    }
};

class FiniteBoolParameter final : public juce::AudioParameterBool
{
public:
    using juce::AudioParameterBool::AudioParameterBool;

private:
    void setValue (float newValue) override
    {
        if (! std::isfinite (newValue))
            return;

        // JUCE's setValue: the value as written, then the change hook.
        this->*storedValue (BoolValueTag {}) = newValue;
        valueChanged (get());
    }
};
} // namespace

//==============================================================================
VellomarAudioProcessor::VellomarAudioProcessor() : VellomarAudioProcessor (createLayout())
{
}

VellomarAudioProcessor::VellomarAudioProcessor (juce::AudioProcessorValueTreeState::ParameterLayout layout)
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, juce::Identifier ("PARAMS"), std::move (layout))
{
    plenkParam = apvts.getRawParameterValue (ParameterIds::plenk);
    detuneParam = apvts.getRawParameterValue (ParameterIds::detune);
    spanParam = apvts.getRawParameterValue (ParameterIds::span);
    valveParam = apvts.getRawParameterValue (ParameterIds::valve);
    widthParam = apvts.getRawParameterValue (ParameterIds::width);
    mixParam = apvts.getRawParameterValue (ParameterIds::mix);
    driveParam = apvts.getRawParameterValue (ParameterIds::drive);
    driftParam = apvts.getRawParameterValue (ParameterIds::drift);
    freezeParam = apvts.getRawParameterValue (ParameterIds::freeze);
    bypassParam = apvts.getRawParameterValue (ParameterIds::bypass);

    // Last, so the preset lands in the finished parameter tree.
    applyStartupPreset();
}

VellomarAudioProcessor::~VellomarAudioProcessor() = default;

juce::AudioProcessorValueTreeState::ParameterLayout VellomarAudioProcessor::createLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    const auto addFloat = [&layout] (const char* id, const char* name, float start, float end, float interval, float defaultValue)
    {
        layout.add (std::make_unique<FiniteFloatParameter> (juce::ParameterID { id, 1 }, name,
                                                            juce::NormalisableRange<float> (start, end, interval),
                                                            defaultValue));
    };

    const auto addBool = [&layout] (const char* id, const char* name, bool defaultValue)
    {
        layout.add (std::make_unique<FiniteBoolParameter> (juce::ParameterID { id, 1 }, name, defaultValue));
    };

    // The order is the index order a host sees; never reorder or remove, only append.
    addFloat (ParameterIds::plenk, "Plenk", 1.0f, 8.0f, 0.01f, 3.0f);
    addFloat (ParameterIds::detune, "Detune", 0.0f, 1.0f, 0.001f, 0.3f);
    addFloat (ParameterIds::span, "Span", 0.0f, 1.0f, 0.001f, 0.6f);
    addFloat (ParameterIds::valve, "Valve", 0.0f, 1.0f, 0.001f, 0.0f);
    addFloat (ParameterIds::width, "Width", 0.0f, 1.0f, 0.001f, 0.6f);
    addFloat (ParameterIds::mix, "Mix", 0.0f, 1.0f, 0.001f, 0.85f);
    addFloat (ParameterIds::drive, "Drive", 0.0f, 1.0f, 0.001f, 0.0f);
    addFloat (ParameterIds::drift, "Drift", 0.0f, 1.0f, 0.001f, 0.0f);
    addBool (ParameterIds::freeze, "Freeze", false);
    addBool (ParameterIds::animate, "Animation", true);
    addBool (ParameterIds::bypass, "Bypass", false);
    addBool (ParameterIds::studio, "Studio Mode", false);

    return layout;
}

//==============================================================================
const juce::String VellomarAudioProcessor::getName() const
{
    return "Vellomar Tulo";
}

void VellomarAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    // A rate of 0, a negative one or not-a-number (a host's or driver's mistake) would size
    // the engine's lines from nonsense. Such a prepare is refused: the processor stays
    // unprepared, and silent, until a prepare with a usable rate.
    if (! vl::WallEngine::isUsableSampleRate (sampleRate))
    {
        prepared = false;
        return;
    }

    engine.prepare (sampleRate, maximumExpectedSamplesPerBlock, getTotalNumOutputChannels());
    prepared = true;
}

void VellomarAudioProcessor::releaseResources()
{
    // The engine keeps its lines until the next prepare, so a restart costs no reallocation
    // the audio thread could notice.
}

void VellomarAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    // Never prepared, or last prepared with a rate the engine cannot run at: silence.
    if (! prepared.load (std::memory_order_relaxed))
    {
        buffer.clear();
        return;
    }

    const int numSamples = buffer.getNumSamples();
    for (int channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, numSamples);

    // Bypassed blocks never reach the engine, so its smoothers, lines, freeze loop and meter
    // resume exactly where they stood.
    if (bypassParam != nullptr && ParameterIds::isOn (bypassParam->load()))
        return;

    // A host can hand a parameter a normalised value that is not a number, and JUCE's range
    // keeps it as it is; in the engine it would become a read position far outside its
    // lines. Such a value reads like a missing parameter, as its fallback.
    const auto read = [] (const std::atomic<float>* value, float fallback) noexcept
    {
        const float v = value != nullptr ? value->load() : fallback;
        return std::isnan (v) ? fallback : v;
    };

    const float plenk = juce::jmin (read (plenkParam, 1.0f), 8.0f);
    const float detune = read (detuneParam, 0.0f);
    const float span = read (spanParam, 0.0f);
    const float valve = read (valveParam, 0.0f);
    const float width = read (widthParam, 0.5f);
    const float mix = read (mixParam, 1.0f);
    const float drive = read (driveParam, 0.0f);
    const float drift = read (driftParam, 0.0f);
    const float freeze = ParameterIds::isOn (read (freezeParam, 0.0f)) ? 1.0f : 0.0f;

    engine.setParameters (plenk, detune, span, valve, width, mix, drive, drift, freeze);
    engine.process (buffer);
}

double VellomarAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool VellomarAudioProcessor::acceptsMidi() const { return false; }
bool VellomarAudioProcessor::producesMidi() const { return false; }
bool VellomarAudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorParameter* VellomarAudioProcessor::getBypassParameter() const
{
    return apvts.getParameter (ParameterIds::bypass);
}

juce::AudioProcessorEditor* VellomarAudioProcessor::createEditor() { return new VellomarAudioProcessorEditor (*this); }

bool VellomarAudioProcessor::hasEditor() const { return true; }

bool VellomarAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

//==============================================================================
int VellomarAudioProcessor::getNumPrograms()
{
    return numPresets;
}

int VellomarAudioProcessor::getCurrentProgram()
{
    return currentProgram;
}

void VellomarAudioProcessor::setCurrentProgram (int index)
{
    if (! isFactoryIndex (index))
        return;

    const auto& preset = kPresets[index];
    currentProgram = index;
    presetName = preset.name;

    const std::pair<const char*, float> values[] = {
        { ParameterIds::plenk, preset.plenk }, { ParameterIds::detune, preset.detune }, { ParameterIds::span, preset.span },
        { ParameterIds::valve, preset.valve }, { ParameterIds::width, preset.width },   { ParameterIds::mix, preset.mix },
        { ParameterIds::drive, preset.drive }, { ParameterIds::drift, preset.drift },
    };

    for (const auto& [id, value] : values)
        if (auto* parameter = apvts.getParameter (id))
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));

    // "animate", "bypass" and "studio" are left alone: a preset changes the sound, not the
    // skin, the animation or whether the plug-in is bypassed.
    if (auto* parameter = apvts.getParameter (ParameterIds::freeze))
        parameter->setValueNotifyingHost (preset.freeze ? 1.0f : 0.0f);
}

const juce::String VellomarAudioProcessor::getProgramName (int index)
{
    return isFactoryIndex (index) ? juce::String (kPresets[index].name) : juce::String();
}

void VellomarAudioProcessor::changeProgramName (int, const juce::String&)
{
    // Factory names are fixed.
}

juce::String VellomarAudioProcessor::currentPresetName() const
{
    if (presetName.isNotEmpty())
        return presetName;

    return isFactoryIndex (currentProgram) ? juce::String (kPresets[currentProgram].name) : juce::String();
}

bool VellomarAudioProcessor::isOrlixPreset (int index) const
{
    return isFactoryIndex (index) && kPresets[index].orlix;
}

void VellomarAudioProcessor::applyStartupPreset()
{
    const char* text = std::getenv ("VL_PRESET");

    if (text == nullptr)
        return;

    // Read the way atoi reads it (leading white space, an optional sign, then digits), but
    // through strtol, whose result is defined even for numbers too large for an int; those
    // lie outside the factory table and are ignored like any other.
    const long number = std::strtol (text, nullptr, 10);
    setCurrentProgram ((int) juce::jlimit ((long) INT_MIN, (long) INT_MAX, number));
}

//==============================================================================
void VellomarAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // copyXmlToBinary writes the document on a single line.
    if (auto xml = documentToWrite (juce::XmlElement::TextFormat().singleLine()))
        copyXmlToBinary (*xml, destData);
}

std::unique_ptr<juce::XmlElement> VellomarAudioProcessor::documentToWrite (const juce::XmlElement::TextFormat& format)
{
    auto xml = apvts.copyState().createXml();

    if (xml == nullptr)
        return xml;

    // The product must read back whatever it writes. Entries carried over from an outside
    // file (the tree keeps those it does not know) can make the written text larger than
    // the input check allows; JUCE writes every character outside plain ASCII as a numeric
    // reference, several times its size. Then only the parameters themselves are written.
    const auto text = xml->toString (format);

    if (InputGuard::isSafeXmlText (text.toRawUTF8(), text.getNumBytesAsUTF8()))
        return xml;

    auto parametersOnly = std::make_unique<juce::XmlElement> (apvts.state.getType().toString());

    for (auto* parameter : getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
            if (auto* value = apvts.getRawParameterValue (withId->paramID))
            {
                auto* child = parametersOnly->createNewChildElement ("PARAM");
                child->setAttribute ("id", withId->paramID);
                child->setAttribute ("value", (double) value->load());
            }

    return parametersOnly;
}

void VellomarAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // The state comes from whoever stored it. JUCE's XML reader hangs, crashes or reads
    // other files on some documents, so the text inside the wrapper is checked first.
    if (sizeInBytes <= 0)
        return;

    const auto text = InputGuard::xmlTextOfBinaryState (data, static_cast<size_t> (sizeInBytes));

    if (! InputGuard::isSafeXmlText (text.data(), text.size()))
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || ! isParameterDocument (*xml))
        return;

    // The program number and preset name are not part of the state and stay as they are.
    applyParameterDocument (*xml);
}

bool VellomarAudioProcessor::isParameterDocument (const juce::XmlElement& xml) const
{
    // An exact match: JUCE's own tag test ignores case, and a "params" root would become the
    // tree's type and so the root of every later save.
    return xml.getTagName() == apvts.state.getType().toString();
}

void VellomarAudioProcessor::applyParameterDocument (const juce::XmlElement& xml)
{
    static const juce::Identifier idKey ("id"), valueKey ("value"), paramType ("PARAM");
    auto tree = juce::ValueTree::fromXml (xml);

    // A value that reads as not-a-number ("nan" in a hand-edited or damaged file) would pass
    // JUCE's range clamping untouched, reach the engine and leave its lines and filters
    // producing NaN until the next prepare; such an entry keeps the current value instead.
    for (auto child : tree)
        if (auto* current = apvts.getRawParameterValue (child[idKey].toString()))
            if (child.hasProperty (valueKey) && std::isnan ((double) child[valueKey]))
                child.setProperty (valueKey, current->load(), nullptr);

    // A parameter the document does not mention keeps its value. JUCE's tree gives such a
    // parameter an empty entry of its own, which it then reads as "use the default", so the
    // entry is added here, holding the current value, before the tree takes over.
    for (auto* parameter : getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
            if (auto* current = apvts.getRawParameterValue (withId->paramID))
                if (! tree.getChildWithProperty (idKey, withId->paramID).isValid())
                    tree.appendChild (juce::ValueTree (paramType, { { idKey, withId->paramID }, { valueKey, current->load() } }),
                                      nullptr);

    apvts.replaceState (tree);

    // A host may have written a switch with an in-between value (0.417 reads as off). JUCE
    // skips a parameter whose raw value already matches the document, so such a switch
    // would keep showing the host 0.417 rather than the 0 restored; settle it on its raw value.
    for (auto* parameter : getParameters())
        if (auto* onOff = dynamic_cast<juce::AudioParameterBool*> (parameter))
            if (auto* raw = apvts.getRawParameterValue (onOff->paramID))
                if (const float held = raw->load() > 0.5f ? 1.0f : 0.0f; parameter->getValue() != held)
                    parameter->setValueNotifyingHost (held);
}

//==============================================================================
juce::File VellomarAudioProcessor::userPresetsFolder()
{
    const auto folder = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
                            .getChildFile ("Ostrell")
                            .getChildFile ("Vellomar")
                            .getChildFile ("Presets");

    // A folder that cannot be created shows up later as a failed save or an empty list.
    folder.createDirectory();
    return folder;
}

bool VellomarAudioProcessor::saveUserPreset (const juce::String& name)
{
    const auto fileName = juce::File::createLegalFileName (name.trim());

    if (fileName.isEmpty())
        return false;

    // Paths are joined by hand: JUCE's getChildFile, which its own file writers use for
    // their temporary files too, reads a name that starts with '~' as a path from a home
    // folder, and would write the preset (or its temporary copy) outside the presets folder.
    const auto folder = userPresetsFolder();
    const auto inFolder = [&folder] (const juce::String& childName)
    {
        return juce::File (folder.getFullPathName() + juce::File::getSeparatorString() + childName);
    };

    const auto file = inFolder (fileName + ".xml");

    if (file.getParentDirectory() != folder)
        return false;

    const auto xml = documentToWrite ({});

    if (xml == nullptr)
        return false;

    // Written whole into a hidden temporary file first and then moved over the preset, so a
    // failed save never leaves half a preset behind.
    juce::TemporaryFile temporary (file, inFolder (".saving-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt()) + ".tmp"));

    {
        juce::FileOutputStream out (temporary.getFile());

        if (! out.openedOk())
            return false;

        xml->writeTo (out);
        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    return temporary.overwriteTargetFileWithTemporary();
}

std::unique_ptr<juce::XmlElement> VellomarAudioProcessor::readPresetFile (const juce::File& file) const
{
    // A preset file may come from anyone. It is read only if it is a regular file of
    // reasonable size (a named pipe or a device such as /dev/zero, even behind a link with
    // a preset's name, would hang the read), and parsed only if its text passes the check.
    constexpr size_t byteOrderMarkSize = 3;
    std::string bytes;

    if (! InputGuard::readSmallRegularFile (file.getFullPathName().toRawUTF8(), InputGuard::maxXmlBytes + byteOrderMarkSize, bytes))
        return {};

    // JUCE's file reader skips a UTF-8 byte order mark; its string reader, used here on the
    // bytes just checked, would not.
    const auto text = InputGuard::withoutUtf8Bom (bytes);

    if (! InputGuard::isSafeXmlText (text.data(), text.size()))
        return {};

    return juce::parseXML (juce::String::fromUTF8 (text.data(), static_cast<int> (text.size())));
}

bool VellomarAudioProcessor::loadUserPreset (const juce::File& file)
{
    if (! file.existsAsFile())
        return false;

    const auto xml = readPresetFile (file);

    if (xml == nullptr || ! isParameterDocument (*xml))
        return false;

    applyParameterDocument (*xml);
    currentProgram = -1;
    presetName = file.getFileNameWithoutExtension();
    return true;
}

juce::Array<juce::File> VellomarAudioProcessor::listUserPresets() const
{
    auto files = userPresetsFolder().findChildFiles (juce::File::findFiles, false, "*.xml",
                                                     juce::File::FollowSymlinks::yes);

    // By name, ignoring case, on every platform: juce::File's own ordering ignores case only
    // where the file system does, which would list "Zebra" before "apple" on Linux.
    struct ByNameIgnoringCase
    {
        static int compareElements (const juce::File& a, const juce::File& b)
        {
            return a.getFileName().compareIgnoreCase (b.getFileName());
        }
    } comparator;

    if (files.size() > 1)
        files.sort (comparator);

    return files;
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VellomarAudioProcessor();
}
