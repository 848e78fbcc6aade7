#pragma once

#include <atomic>

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/WallEngine.h"

// The plug-in object that JUCE's wrappers create and drive. It owns the twelve parameters,
// drives the wall engine once per audio block, keeps the plug-in state, offers the factory
// presets as programs and reads and writes the user preset files.
class VellomarAudioProcessor : public juce::AudioProcessor
{
public:
    VellomarAudioProcessor();
    ~VellomarAudioProcessor() override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createLayout();

    //==============================================================================
    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorParameter* getBypassParameter() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    //==============================================================================
    // Factory programs. User presets are not programs: loading one sets the program to -1.
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    // The name the preset bar shows: the preset last applied, else the current program's.
    juce::String currentPresetName() const;
    // True for the factory presets of the second bank; false for any index outside the table.
    bool isOrlixPreset (int index) const;

    //==============================================================================
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    // User presets: one ".xml" file per preset, named after it, in this folder.
    static juce::File userPresetsFolder();
    bool saveUserPreset (const juce::String& name);
    bool loadUserPreset (const juce::File& file);
    juce::Array<juce::File> listUserPresets() const;

    //==============================================================================
    juce::AudioProcessorValueTreeState apvts;
    vl::WallEngine engine;

protected:
    // Builds the processor around a given parameter layout. Everything reads its parameters
    // by identifier and copes with one that is missing, which a subclass can show.
    explicit VellomarAudioProcessor (juce::AudioProcessorValueTreeState::ParameterLayout layout);

private:
    void applyStartupPreset();
    bool isParameterDocument (const juce::XmlElement& xml) const;
    std::unique_ptr<juce::XmlElement> readPresetFile (const juce::File& file) const;
    std::unique_ptr<juce::XmlElement> documentToWrite (const juce::XmlElement::TextFormat& format);
    void applyParameterDocument (const juce::XmlElement& xml);

    int currentProgram = 0;
    juce::String presetName;

    // Raw (plain) values the audio thread reads, looked up once so a block never searches
    // by identifier. Null when the tree holds no parameter of that identifier.
    std::atomic<float>* plenkParam = nullptr;
    std::atomic<float>* detuneParam = nullptr;
    std::atomic<float>* spanParam = nullptr;
    std::atomic<float>* valveParam = nullptr;
    std::atomic<float>* widthParam = nullptr;
    std::atomic<float>* mixParam = nullptr;
    std::atomic<float>* driveParam = nullptr;
    std::atomic<float>* driftParam = nullptr;
    std::atomic<float>* freezeParam = nullptr;
    std::atomic<float>* bypassParam = nullptr;

    // False until a prepare with a sample rate the engine can run at, and again after a
    // prepare with one it cannot: blocks then come out silent. Written by prepareToPlay and
    // read by processBlock, which JUCE's player never runs at the same time.
    std::atomic<bool> prepared { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VellomarAudioProcessor)
};
