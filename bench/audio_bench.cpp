// The sound's per-frame work: a source's spectrum, as the blow detector reads it every frame,
// and the mixer with a kitchen's worth of sources playing.
//
// Goals:
//  * a source's spectrum of 512 and 1024 bins (from its latest 1024 and 2048 samples:
//    unrolling its history, the Blackman-Harris window, the transform and the magnitudes)
//    costs at most 2 times a bare FFTW call of the same size, planned the same way;
//  * mixing one frame (1/60 s, 800 stereo frames) of 1, 4 and 16 looping sources costs at most
//    4 times summing the same number of prepared buffers by hand, and with 16 sources it
//    takes at most 0.5 ms (3% of a frame).
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Goals.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Asset.h"

namespace {

using namespace simmer;
using bench::Bound;

constexpr int kBins[] = {512, 1024};
constexpr int kSources[] = {1, 4, 16};
constexpr int kFrameSamples = kAudioRate / 60;

std::vector<float> Tone(double hz, int frames, int channels) {
    std::vector<float> out(static_cast<std::size_t>(frames * channels));
    for (int f = 0; f < frames; ++f) {
        const auto v = static_cast<float>(0.2 * std::sin(2 * std::numbers::pi * hz * f / kAudioRate));
        for (int c = 0; c < channels; ++c) out[static_cast<std::size_t>(f * channels + c)] = v;
    }
    return out;
}

// A run with `count` sources, each looping a second of its own tone.
struct Kitchen {
    Engine engine;
    std::vector<AudioSource*> sources;
    explicit Kitchen(int count) {
        Scene& scene = engine.CreateScene("Bench");
        for (int i = 0; i < count; ++i) {
            AudioClip* clip = Assets::Create<AudioClip>("Tone" + std::to_string(i));
            clip->SetSamples(Tone(220 + 37 * i, kAudioRate, i % 2 + 1), i % 2 + 1);
            auto* source = scene.CreateObject("Source" + std::to_string(i))->AddComponent<AudioSource>();
            source->clip = clip;
            source->loop = true;
            source->volume = 0.3f;
            source->Play();
            sources.push_back(source);
        }
    }
};

void BM_SourceSpectrum(benchmark::State& state) {
    const int bins = static_cast<int>(state.range(0));
    Kitchen kitchen(1);
    std::vector<float> mix(2 * AudioSource::kHistory);
    AudioMixer::Mix(mix.data(), AudioSource::kHistory);
    std::vector<float> spectrum(static_cast<std::size_t>(bins));
    AudioSource* source = kitchen.sources[0];
    source->ReadSpectrum(spectrum.data(), bins);  // the plan is made once, before the frames
    for (auto _ : state) {
        source->ReadSpectrum(spectrum.data(), bins);
        benchmark::DoNotOptimize(spectrum.data());
    }
}
BENCHMARK(BM_SourceSpectrum)->Arg(kBins[0])->Arg(kBins[1]);

void BM_BareFftw(benchmark::State& state) {
    const int size = 2 * static_cast<int>(state.range(0));
    float* in = fftwf_alloc_real(static_cast<std::size_t>(size));
    fftwf_complex* out = fftwf_alloc_complex(static_cast<std::size_t>(size / 2 + 1));
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(size, in, out, FFTW_ESTIMATE);
    const std::vector<float> tone = Tone(440, size, 1);
    std::copy(tone.begin(), tone.end(), in);
    for (auto _ : state) {
        fftwf_execute(plan);
        benchmark::DoNotOptimize(out);
    }
    fftwf_destroy_plan(plan);
    fftwf_free(out);
    fftwf_free(in);
}
BENCHMARK(BM_BareFftw)->Arg(kBins[0])->Arg(kBins[1]);

void BM_MixFrame(benchmark::State& state) {
    Kitchen kitchen(static_cast<int>(state.range(0)));
    std::vector<float> out(2 * kFrameSamples);
    for (auto _ : state) {
        AudioMixer::Mix(out.data(), kFrameSamples);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixFrame)->Arg(kSources[0])->Arg(kSources[1])->Arg(kSources[2]);

// The same sum done by hand: every source's frame of stereo samples, scaled and added.
void BM_HandSum(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::vector<float>> buffers;
    for (int i = 0; i < count; ++i) buffers.push_back(Tone(220 + 37 * i, kFrameSamples, 2));
    std::vector<float> out(2 * kFrameSamples);
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0.0f);
        for (const std::vector<float>& b : buffers) {
            for (std::size_t s = 0; s < out.size(); ++s) out[s] += b[s] * 0.3f;
        }
        for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_HandSum)->Arg(kSources[0])->Arg(kSources[1])->Arg(kSources[2]);

}  // namespace

int main(int argc, char** argv) {
    bench::MedianReporter medians;
    if (!bench::RunBenchmarks(argc, argv, medians)) return 1;
    for (int bins : kBins) {
        const std::string n = std::to_string(bins);
        bench::ReportRatioGoal(medians,
                               {"source spectrum / bare FFTW, " + n + " bins from " + std::to_string(2 * bins) +
                                    " samples",
                                "at most 2 times", 2, Bound::AtMost, "x"},
                               "BM_SourceSpectrum/" + n, "BM_BareFftw/" + n);
    }
    for (int count : kSources) {
        const std::string n = std::to_string(count);
        bench::ReportRatioGoal(medians,
                               {"mixer frame / hand sum, " + n + " sources", "at most 4 times", 4, Bound::AtMost, "x"},
                               "BM_MixFrame/" + n, "BM_HandSum/" + n);
    }
    if (medians.Has("BM_MixFrame/16")) {
        bench::ReportGoal({"mixer frame, 16 sources", "at most 0.5 ms", 0.5, Bound::AtMost, "ms"},
                          medians.Seconds("BM_MixFrame/16") * 1000);
    }
    return 0;
}
