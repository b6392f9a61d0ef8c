#pragma once

#include <memory>

namespace simmer {

// The magnitude spectrum of a block of samples under a Blackman-Harris window.
// `bins` bins from 2 x `bins` samples: bin k is k x rate / (2 x bins) hertz, so the
// bins cover everything up to half the sample rate.
//
// Scale: magnitudes are divided by half the window's sum, so a sine of amplitude A
// whose frequency sits at a bin's centre reads A in that bin (a full-scale sine reads 1);
// silence reads 0 everywhere.
//
// The transform's plan and its buffers are made once, here; Compute allocates nothing.
class Spectrum {
public:
    explicit Spectrum(int bins);
    ~Spectrum();
    Spectrum(const Spectrum&) = delete;
    Spectrum& operator=(const Spectrum&) = delete;

    int Bins() const { return bins_; }
    // `samples` holds 2 x Bins() values, oldest first; `out` gets Bins() values.
    void Compute(const float* samples, float* out);
    // The same for the latest 2 x Bins() samples of a ring of `ringSize` whose next write
    // goes to `next`, read in place.
    void ComputeRing(const float* ring, int ringSize, int next, float* out);

private:
    void Transform(float* out);

    struct Plan;
    int bins_;
    std::unique_ptr<Plan> plan_;
};

}  // namespace simmer
