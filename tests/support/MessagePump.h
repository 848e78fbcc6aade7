#pragma once

// The message loop run by hand on the test thread, JUCE's message thread in every suite with
// a message manager.

#include <juce_events/juce_events.h>

#include <functional>

namespace juce
{
// JUCE's Linux message loop, one message at a time (its plug-in wrappers declare it the
// same way to run a message thread of their own).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace vtest
{
// Runs the message loop until the condition holds or the time is up; the condition's
// answer at the end. Menu choices, dialog answers and update-check results arrive this
// way. The time limit only keeps a broken check from hanging the run; nothing depends on
// how fast anything is.
inline bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds = 10000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return condition();
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }
    return true;
}

// Runs the message loop for a while, for checks that something did not happen, or to let
// timers, asynchronous updates and repaints reach their receivers.
inline void pumpFor (int milliseconds)
{
    pumpUntil ([] { return false; }, milliseconds);
}

// Hands every message already waiting to its receiver, and returns; bounded, as a running
// timer keeps posting.
inline void dispatchPendingMessages()
{
    for (int i = 0; i < 10000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}
} // namespace vtest
