/*
 * Feeds blocks of 2048 samples to a 1024-bin spectrum and checks the level in each bin. Sines must
 * read their own amplitude at their bin, silence must read zero, and noise must stay spread thin.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "engine/audio/Spectrum.h"

namespace simmer::test {
namespace {

// Makes a sine with `bin` whole cycles in `size` samples. The phase of 0.3 starts it away from a
// zero crossing.
std::vector<float> Sine(double bin, float amplitude, int size) {
    std::vector<float> samples(static_cast<std::size_t>(size));
    for (int n = 0; n < size; ++n) {
        samples[static_cast<std::size_t>(n)] =
            amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * bin * n / size + 0.3));
    }
    return samples;
}

TEST(Spectrum, ASineAtABinCentreReadsItsAmplitudeThere) {
    Spectrum spectrum(1024);
    std::vector<float> out(1024);
    struct Case {
        double bin;
        float amplitude;
    };
    for (const Case& c : {Case{100, 1}, Case{37, 0.5f}, Case{900, 0.25f}}) {
        // The temporary vector lives until the call ends, so its data pointer stays valid.
        spectrum.Compute(Sine(c.bin, c.amplitude, 2048).data(), out.data());
        const auto peak = std::max_element(out.begin(), out.end());
        EXPECT_EQ(peak - out.begin(), static_cast<long>(c.bin));
        EXPECT_NEAR(*peak, c.amplitude, 1e-4);
        // Four bins off, the window has let nothing through.
        EXPECT_LT(out[static_cast<std::size_t>(c.bin) + 4], 1e-4 * c.amplitude);
    }
}

TEST(Spectrum, SilenceReadsZeroEverywhere) {
    Spectrum spectrum(1024);
    std::vector<float> silence(2048, 0.0f);
    // Starting from 1 shows that the zeros were written by Compute.
    std::vector<float> out(1024, 1.0f);
    spectrum.Compute(silence.data(), out.data());
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
}

TEST(Spectrum, QuietWhiteNoiseHasNoBinOverTheBlowThreshold) {
    Spectrum spectrum(1024);
    std::minstd_rand random(7);
    // Root mean square 0.05: 20 dB above the blow's loudness floor, yet flat.
    std::uniform_real_distribution<float> uniform(-0.05f * std::sqrt(3.0f), 0.05f * std::sqrt(3.0f));
    // Uniform noise within ±a has a root mean square of a/√3, so the range is ±0.05·√3, about
    // ±0.087.
    std::vector<float> noise(2048);
    std::vector<float> out(1024);
    for (int block = 0; block < 20; ++block) {
        for (float& v : noise) v = uniform(random);
        spectrum.Compute(noise.data(), out.data());
        EXPECT_LT(*std::max_element(out.begin(), out.end()), 0.02f);
    }
}

}  // namespace
}  // namespace simmer::test
