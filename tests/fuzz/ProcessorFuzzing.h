#pragma once

#include <map>
#include <string>

#include "PluginProcessor.h"

// What the targets that drive the processor share.
namespace vfuzz
{
// JUCE's message manager on the fuzzing thread, made once: the parameter tree runs a timer
// and parameters post change messages.
void startJuce();

// Delivers the messages waiting on the message thread (bounded, as a running timer keeps
// posting), so nothing piles up from one input to the next.
void dispatchPendingMessages();

// Every parameter's raw value by identifier.
std::map<std::string, float> rawValues (const VellomarAudioProcessor& processor);

// Every parameter holds a number inside its own range, and its normalised value lies in
// [0, 1]; fails the run naming the parameter otherwise.
void checkParameters (const VellomarAudioProcessor& processor, const char* when);

// The same values, to the bit, as before (NaN never equals, so it fails here too).
void checkSameValues (const std::map<std::string, float>& before, const std::map<std::string, float>& after,
                      const char* when);

// Plays two blocks of full-scale noise through a prepared processor; every output sample
// must be a finite number no louder than the soft clipper lets through.
void checkBlocks (VellomarAudioProcessor& processor, const char* when);

// A processor as a host first gets it: default values, prepared for 48 kHz stereo.
std::unique_ptr<VellomarAudioProcessor> makePreparedProcessor();
} // namespace vfuzz
