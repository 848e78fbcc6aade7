#pragma once

#include <array>
#include <cmath>

#include "engine/GrainShifter.h"
#include "engine/LaneVector.h"

namespace vl
{
// The eight layers' grain shifters, run side by side for the length of one block.
//
// load() copies the shifters' running state into eight-lane vectors, process() advances
// all eight by one sample and store() writes the state back. The arithmetic is, operation
// for operation, GrainShifter::processSample's: each lane of a vector add, multiply or
// divide rounds exactly as the scalar operation does, so the results are the same bits.
// Only the reads from the lines are done one at a time. A shifter in its pass-through band
// still has its taps computed; the result is not used and its delay does not move.
class ShifterBank
{
public:
    static constexpr int lanes = lane::width;

    void load (std::array<GrainShifter, lanes>& shifters) noexcept
    {
        for (int k = 0; k < lanes; ++k)
            line[k] = shifters[static_cast<size_t> (k)].buf.data();

        auto field = [&shifters] (auto member) {
            return [&shifters, member] (int k) { return shifters[static_cast<size_t> (k)].*member; };
        };
        size = lane::intsFromLanes (field (&GrainShifter::size));
        writePos = lane::intsFromLanes (field (&GrainShifter::writePos));
        grain = lane::fromLanes (field (&GrainShifter::grainLen));
        delay = lane::fromLanes (field (&GrainShifter::delay));
        lastRatio = lane::fromLanes (field (&GrainShifter::ratio));
        sizeF = lane::toFloats (size);
        halfGrain = grain / 2.0f;
    }

    void store (std::array<GrainShifter, lanes>& shifters) const noexcept
    {
        for (int k = 0; k < lanes; ++k)
        {
            auto& s = shifters[static_cast<size_t> (k)];
            s.delay = delay[k];
            s.writePos = writePos[k];
            s.ratio = lastRatio[k];
        }
    }

    // One sample for every shifter: input[k] at ratio[k] gives the returned lane k.
    __attribute__ ((always_inline)) lane::Floats process (lane::Floats input, lane::Floats ratio) noexcept
    {
        for (int k = 0; k < lanes; ++k)
            line[k][writePos[k]] = input[k];

        lastRatio = ratio;
        const lane::Floats offset = 1.0f - ratio;

        const lane::Floats t = delay + halfGrain;
        const lane::Floats d2 = lane::select (t >= grain, t - grain, t);

        // Positions measured back from the index just written. With the delay inside the
        // grain one wrap is always enough; a delay pushed outside it by out-of-range
        // controls takes as many wraps as the single shifter would.
        const lane::Floats wp = lane::toFloats (writePos);
        lane::Floats p1 = wp - delay;
        lane::Floats p2 = wp - d2;
        p1 = lane::select (p1 < 0.0f, p1 + sizeF, p1);
        p2 = lane::select (p2 < 0.0f, p2 + sizeF, p2);
        while (lane::any (p1 < 0.0f))
            p1 = lane::select (p1 < 0.0f, p1 + sizeF, p1);
        while (lane::any (p2 < 0.0f))
            p2 = lane::select (p2 < 0.0f, p2 + sizeF, p2);
        // A delay pushed many lines behind is taken modulo the line length, as in the
        // single shifter.
        const lane::Floats twoSizes = sizeF + sizeF;
        if (lane::any ((p1 >= twoSizes) | (p2 >= twoSizes)))
        {
            p1 = wrapFar (p1);
            p2 = wrapFar (p2);
        }

        const lane::Floats y1 = readTaps (p1);
        const lane::Floats y2 = readTaps (p2);

        const lane::Floats w1 = 1.0f - lane::abs (2.0f * delay / grain - 1.0f);
        const lane::Floats w2 = 1.0f - lane::abs (2.0f * d2 / grain - 1.0f);
        const lane::Floats shifted = y1 * w1 + y2 * w2;

        lane::Floats moved = delay + offset;
        moved = lane::select (moved >= grain, moved - grain, lane::select (moved < 0.0f, moved + grain, moved));

        const lane::Ints passThrough = lane::abs (offset) < 0.0001f;
        delay = lane::select (passThrough, delay, moved);

        const lane::Ints next = writePos + 1;
        writePos = lane::select (next >= size, lane::Ints {}, next);

        return lane::select (passThrough, input, shifted);
    }

private:
    // Positions of two line lengths or more, modulo the line length (exact, float fmod).
    lane::Floats wrapFar (lane::Floats pos) const noexcept
    {
        return lane::fromLanes ([&] (int k) {
            return pos[k] >= 2.0f * sizeF[k] ? std::fmod (pos[k], sizeF[k]) : pos[k];
        });
    }

    // Catmull-Rom reads of one tap per shifter, at positions already wrapped into [0, N].
    __attribute__ ((always_inline)) lane::Floats readTaps (lane::Floats pos) const noexcept
    {
        const lane::Ints whole = lane::truncate (pos);
        const lane::Floats f = pos - lane::toFloats (whole);

        // Rounding of the wrap-around addition can land exactly on N, which is index 0.
        const lane::Ints i = lane::select (whole >= size, whole - size, whole);

        lane::Floats a, b, c, e;
        if (lane::any ((i == 0) | (i + 2 >= size)))
        {
            // Some tap's four points straddle the end of its line.
            const lane::Ints ia = lane::select (i == 0, size - 1, i - 1);
            const lane::Ints ic = lane::select (i + 1 >= size, i + 1 - size, i + 1);
            const lane::Ints ie = lane::select (i + 2 >= size, i + 2 - size, i + 2);
            a = lane::fromLanes ([&] (int k) { return line[k][ia[k]]; });
            b = lane::fromLanes ([&] (int k) { return line[k][i[k]]; });
            c = lane::fromLanes ([&] (int k) { return line[k][ic[k]]; });
            e = lane::fromLanes ([&] (int k) { return line[k][ie[k]]; });
        }
        else
        {
            // The usual case: each tap's four points lie side by side in its line.
            const lane::Float4 r0 = lane::load4 (line[0] + i[0] - 1), r1 = lane::load4 (line[1] + i[1] - 1);
            const lane::Float4 r2 = lane::load4 (line[2] + i[2] - 1), r3 = lane::load4 (line[3] + i[3] - 1);
            const lane::Float4 r4 = lane::load4 (line[4] + i[4] - 1), r5 = lane::load4 (line[5] + i[5] - 1);
            const lane::Float4 r6 = lane::load4 (line[6] + i[6] - 1), r7 = lane::load4 (line[7] + i[7] - 1);
            lane::transpose (r0, r1, r2, r3, a.lo, b.lo, c.lo, e.lo);
            lane::transpose (r4, r5, r6, r7, a.hi, b.hi, c.hi, e.hi);
        }

        const lane::Floats c1 = 0.5f * (c - a);
        const lane::Floats c2 = a - 2.5f * b + 2.0f * c - 0.5f * e;
        const lane::Floats c3 = 0.5f * (e - a) + 1.5f * (b - c);
        return ((c3 * f + c2) * f + c1) * f + b;
    }

    float* line[lanes] {};
    lane::Ints size {};
    lane::Floats sizeF {};
    lane::Floats grain {};
    lane::Floats halfGrain {};
    lane::Floats delay {};
    lane::Ints writePos {};
    lane::Floats lastRatio {};
};
} // namespace vl
