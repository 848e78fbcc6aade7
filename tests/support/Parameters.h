#pragma once

// The parameters as the tests name and set them, for every suite that links the processor.
#include <gtest/gtest.h>

#include "ParameterIds.h"
#include "PluginProcessor.h"

#include <array>

namespace vtest
{
// The twelve parameter identifiers in the index order a host sees them.
inline constexpr std::array<const char*, 12> parameterIds {
    ParameterIds::plenk, ParameterIds::detune, ParameterIds::span,   ParameterIds::valve,
    ParameterIds::width, ParameterIds::mix,    ParameterIds::drive,  ParameterIds::drift,
    ParameterIds::freeze, ParameterIds::animate, ParameterIds::bypass, ParameterIds::studio,
};

// The four on/off parameters.
inline constexpr std::array<const char*, 4> switchIds { ParameterIds::freeze, ParameterIds::animate, ParameterIds::bypass,
                                                        ParameterIds::studio };

// Sets a parameter the way the editor does: a plain value through the host-notifying setter.
inline void setPlain (VellomarAudioProcessor& processor, const char* id, float plainValue)
{
    auto* parameter = processor.apvts.getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}
} // namespace vtest
