/*
 * Drives an engine frame by frame for tests and checks what it logged. Logged lines go to one
 * capture, which the query methods search and the destructor scans, so a test can still fail as
 * its run goes out of scope. RunFor and RunUntil measure time on the engine's unscaled clock,
 * while Step counts frames.
 */
#include "engine/testing/TestRun.h"

#include <algorithm>
#include <utility>

namespace simmer::testing {

EngineOptions TestRun::DefaultOptions() {
    EngineOptions options;
    options.frameTime = 1.0f / 60.0f;
    options.seed = 12345;
    return options;
}

void AddInputStep(Engine& engine, std::function<void()> step) {
    // The old phase moves into the new closure and runs first, so steps added as A then B run in
    // that order; an empty phase is skipped.
    engine.inputPhase = [before = std::move(engine.inputPhase), step = std::move(step)] {
        if (before) before();
        step();
    };
}

TestRun::TestRun(EngineOptions options, std::initializer_list<FrameSystem> systems)
    : engine_(std::make_unique<Engine>(options)) {
    // Attached before the systems are installed, so lines logged during installation are captured
    // too.
    engine_->AddLogSink(&capture_);
    for (FrameSystem install : systems) install(*engine_);
}

TestRun::~TestRun() {
    engine_.reset();  // teardown may log too
    auto expected = [this](const std::string& line) {
        return std::any_of(expectedErrors_.begin(), expectedErrors_.end(), [&line](const std::string& e) {
            // Only position 0 is tried: "Missing*" matches "Missing sprite" but not "Error:
            // Missing sprite".
            if (!e.empty() && e.back() == '*') return line.rfind(e.substr(0, e.size() - 1), 0) == 0;
            return line == e;
        });
    };
    for (const auto& line : capture_.lines) {
        if (line.level == LogLevel::Error && !expected(line.text)) {
            ADD_FAILURE() << "Unexpected error logged: " << line.text;
        }
    }
}

Scene& TestRun::NewScene(std::string name) { return engine_->CreateScene(std::move(name)); }

void TestRun::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Step();
}

void TestRun::RunFor(double seconds) {
    // The small margin lets a clock sum that rounds to just under the end count as reached, with
    // no extra frame.
    double end = engine_->TimeData().unscaledNow + seconds - 1e-9;
    while (engine_->TimeData().unscaledNow < end) engine_->Step();
}

bool TestRun::RunUntil(const std::function<bool()>& predicate, double limitSeconds) {
    double end = engine_->TimeData().unscaledNow + limitSeconds;
    // The predicate is asked before the first step and again after the last, so one that already
    // holds costs no frame.
    while (!predicate()) {
        if (engine_->TimeData().unscaledNow >= end) return false;
        engine_->Step();
    }
    return true;
}

bool TestRun::Logged(std::string_view text) const { return IndexOf(text) != std::string::npos; }

bool TestRun::LoggedContaining(std::string_view text) const {
    return std::any_of(capture_.lines.begin(), capture_.lines.end(),
                       [text](const auto& l) { return l.text.find(text) != std::string::npos; });
}

std::size_t TestRun::CountLogged(std::string_view text) const {
    return static_cast<std::size_t>(
        std::count_if(capture_.lines.begin(), capture_.lines.end(), [text](const auto& l) { return l.text == text; }));
}

std::size_t TestRun::IndexOf(std::string_view text, std::size_t from) const {
    // `from` itself is searched, so a LineCount() taken earlier finds the first match logged after
    // it.
    for (std::size_t i = from; i < capture_.lines.size(); ++i) {
        if (capture_.lines[i].text == text) return i;
    }
    return std::string::npos;
}

std::vector<std::string> TestRun::Lines() const { return LinesSince(0); }

std::vector<std::string> TestRun::ErrorLines() const {
    std::vector<std::string> out;
    for (const auto& line : capture_.lines) {
        if (line.level == LogLevel::Error) out.push_back(line.text);
    }
    return out;
}

std::vector<std::string> TestRun::LinesSince(std::size_t from) const {
    std::vector<std::string> out;
    for (std::size_t i = from; i < capture_.lines.size(); ++i) out.push_back(capture_.lines[i].text);
    return out;
}

}  // namespace simmer::testing
