#include "engine/audio/Spectrum.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace simmer {

struct Spectrum::Plan {
    float* input = nullptr;
    fftwf_complex* output = nullptr;
    fftwf_plan plan = nullptr;
    std::vector<float> window;
    float scale = 0;
};

Spectrum::Spectrum(int bins) : bins_(bins), plan_(std::make_unique<Plan>()) {
    const int size = 2 * bins;
    plan_->input = fftwf_alloc_real(static_cast<std::size_t>(size));
    plan_->output = fftwf_alloc_complex(static_cast<std::size_t>(size / 2 + 1));
    // Estimated rather than measured: making a plan must not stall a scene's first frame.
    plan_->plan = fftwf_plan_dft_r2c_1d(size, plan_->input, plan_->output, FFTW_ESTIMATE);
    // Four-term Blackman-Harris, periodic, so that a sine at a bin centre leaks nowhere.
    plan_->window.resize(static_cast<std::size_t>(size));
    double sum = 0;
    for (int n = 0; n < size; ++n) {
        const double x = 2 * std::numbers::pi * n / size;
        const double w = 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
        plan_->window[static_cast<std::size_t>(n)] = static_cast<float>(w);
        sum += w;
    }
    plan_->scale = static_cast<float>(2 / sum);
}

Spectrum::~Spectrum() {
    fftwf_destroy_plan(plan_->plan);
    fftwf_free(plan_->output);
    fftwf_free(plan_->input);
}

namespace {

void Windowed(const float* samples, const float* window, float* into, int count) {
    for (int n = 0; n < count; ++n) into[n] = samples[n] * window[n];
}

}  // namespace

void Spectrum::Compute(const float* samples, float* out) {
    Windowed(samples, plan_->window.data(), plan_->input, 2 * bins_);
    Transform(out);
}

void Spectrum::ComputeRing(const float* ring, int ringSize, int next, float* out) {
    const int size = 2 * bins_;
    int start = next - size;
    if (start < 0) start += ringSize;
    // Oldest first: from `start` to the ring's end, then from its beginning.
    const int first = std::min(size, ringSize - start);
    Windowed(ring + start, plan_->window.data(), plan_->input, first);
    Windowed(ring, plan_->window.data() + first, plan_->input + first, size - first);
    Transform(out);
}

void Spectrum::Transform(float* out) {
    fftwf_execute(plan_->plan);
    // Interleaved pairs read as one array, so that the loop vectorises.
    const float* pairs = &plan_->output[0][0];
    const float scale = plan_->scale;
    for (int k = 0; k < bins_; ++k) {
        const float re = pairs[2 * k];
        const float im = pairs[2 * k + 1];
        out[k] = std::sqrt(re * re + im * im) * scale;
    }
}

}  // namespace simmer
