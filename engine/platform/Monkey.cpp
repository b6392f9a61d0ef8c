/*
 * Makes up a random but repeatable list of script commands. MonkeyPlay builds one Play, whose Make
 * loop rolls a number, picks an action by its range and appends commands through Add, until the
 * planned time reaches the length asked for. Every random draw comes from the one seeded
 * generator, so adding, removing or reordering a draw changes all that follows for the same seed.
 */
#include "engine/platform/Monkey.h"

#include <random>

#include "engine/input/Input.h"
#include "engine/platform/VirtualPhone.h"

namespace simmer {
namespace {

using Kind = ScriptCommand::Kind;

// The keys a player presses; never the one that leaves the game.
constexpr Key kKeys[] = {Key::Space, Key::Return, Key::A,    Key::D,    Key::W, Key::S,
                         Key::Left,  Key::Right,  Key::Up,   Key::Down, Key::Q, Key::F, Key::B};

class Play {
public:
    Play(std::uint32_t seed, float seconds, Vec2 screen) : random_(seed), seconds_(seconds), screen_(screen) {}

    std::vector<ScriptCommand> Make() {
        // Checked only between actions, so the last one may run over: with 60 s asked and 59.9 s
        // planned, a pause of 3 s ends at 62.9 s.
        while (elapsed_ < seconds_) {
            const float roll = Uniform(0, 1);
            // Each bound is the running sum of the chances: taps on anything take 35 %, plain taps
            // the next 10 %, and the final else the 15 % left for pauses.
            if (roll < 0.35f) {
                Add(Kind::TapAny, {}, 0.05f);
                Wait(0.2f, 1.2f);
            } else if (roll < 0.45f) {
                Add(Kind::Tap, {X(), Y()}, 0.05f);
            } else if (roll < 0.57f) {
                const float s = Uniform(0.15f, 0.5f);
                Add(Kind::Swipe, {X(), Y(), X(), Y(), s}, s);
            } else if (roll < 0.67f) {
                Add(Kind::DragAny, {}, ScriptCommand::kDragSeconds);
            } else if (roll < 0.72f) {
                const float s = Uniform(1, 3);
                // The reference points into commands_, so it holds only until the next Add.
                ScriptCommand& c = Add(Kind::Circle, {X(), Y(), Uniform(60, 200), Uniform(1, 4), s}, s);
                c.clockwise = Uniform(0, 1) < 0.5f;
            } else if (roll < 0.77f) {
                // Tipped some way for a while, then held upright again.
                Add(Kind::Tilt, {Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)}, 0);
                Wait(0.3f, 2);
                Add(Kind::Tilt, {0, -1, 0}, 0);
            } else if (roll < 0.79f) {
                Add(Kind::Shake, {}, VirtualPhone::kShakeSeconds);
            } else if (roll < 0.81f) {
                Add(Kind::Flip, {}, VirtualPhone::kFlipSeconds);
            } else if (roll < 0.85f) {
                std::uniform_int_distribution<std::size_t> pick(0, std::size(kKeys) - 1);
                const float hold = Uniform(0, 0.5f);
                Add(Kind::Key, {hold}, hold).key = kKeys[pick(random_)];
            } else {
                Wait(0.5f, 3);
            }
        }
        return std::move(commands_);
    }

private:
    float Uniform(float from, float to) { return std::uniform_real_distribution<float>(from, to)(random_); }
    // Needs a screen at least one pixel wide, or the range would be reversed.
    float X() { return Uniform(0, screen_.x - 1); }
    float Y() { return Uniform(0, screen_.y - 1); }

    ScriptCommand& Add(Kind kind, std::vector<float> numbers, float seconds) {
        ScriptCommand& c = commands_.emplace_back();
        c.kind = kind;
        // No script text lies behind these commands, so the line is the command's place in the
        // list, from 1.
        c.line = static_cast<int>(commands_.size());
        c.numbers = std::move(numbers);
        elapsed_ += seconds;
        return c;
    }
    void Wait(float from, float to) {
        const float s = Uniform(from, to);
        Add(Kind::Wait, {s}, s);
    }

    std::minstd_rand random_;
    float seconds_;
    Vec2 screen_;
    float elapsed_ = 0;
    std::vector<ScriptCommand> commands_;
};

}  // namespace

std::vector<ScriptCommand> MonkeyPlay(std::uint32_t seed, float seconds, Vec2 screenSize) {
    return Play(seed, seconds, screenSize).Make();
}

}  // namespace simmer
