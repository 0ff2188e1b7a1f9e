// The two sounds, synthesised: a bell-like ding for opening a cell and a noisy blast for a mine.
#include "Art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {
constexpr double TwoPi = 2 * std::numbers::pi;

// Scales to a peak of -3 dBFS and fades both ends over a few milliseconds so neither clicks.
std::vector<int16_t> Finish(std::vector<double> wave, int rate)
{
    const size_t fade = size_t(rate * 0.004);
    for (size_t i = 0; i < fade && i < wave.size(); ++i) {
        double g = 0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / double(fade));
        wave[i] *= g;
        wave[wave.size() - 1 - i] *= g;
    }
    double peak = 0;
    for (double v : wave) peak = std::max(peak, std::abs(v));
    const double scale = peak > 0 ? 32767.0 * std::pow(10.0, -3.0 / 20.0) / peak : 0.0;
    std::vector<int16_t> out;
    out.reserve(wave.size());
    for (double v : wave) out.push_back(int16_t(std::lround(v * scale)));
    return out;
}
}

std::vector<int16_t> SynthDing(int rate)
{
    const double seconds = 0.35, base = 1568.0;
    // Partials of a small bell: the higher ones are quieter and die away sooner.
    struct Partial { double ratio, level, decay; };
    const Partial partials[] = {{1.0, 1.0, 11.0}, {2.0, 0.45, 17.0}, {3.01, 0.22, 24.0}, {4.23, 0.12, 32.0}};
    std::vector<double> wave(size_t(seconds * rate));
    for (size_t i = 0; i < wave.size(); ++i) {
        double t = double(i) / rate, v = 0;
        for (const Partial& p : partials) v += p.level * std::exp(-p.decay * t) * std::sin(TwoPi * base * p.ratio * t);
        wave[i] = v;
    }
    return Finish(std::move(wave), rate);
}

std::vector<int16_t> SynthExplosion(int rate)
{
    const double seconds = 0.8;
    std::vector<double> wave(size_t(seconds * rate));
    uint32_t seed = 0x2545F491u;   // fixed, so every build writes the same file
    auto noise = [&seed] {
        seed ^= seed << 13; seed ^= seed >> 17; seed ^= seed << 5;
        return double(seed) / 2147483648.0 - 1.0;
    };
    double low = 0, lower = 0, phase = 0;
    for (size_t i = 0; i < wave.size(); ++i) {
        double t = double(i) / rate;
        // The rumble darkens as it fades: the filter's corner slides from bright to deep.
        double corner = 200.0 + 3800.0 * std::exp(-6.0 * t);
        double a = 1.0 - std::exp(-TwoPi * corner / rate);
        low += a * (noise() - low);
        lower += a * (low - lower);
        // A falling low thump under the noise gives the blast its body.
        phase += TwoPi * (45.0 + 70.0 * std::exp(-9.0 * t)) / rate;
        double thump = 0.6 * std::exp(-7.0 * t) * std::sin(phase);
        double attack = std::min(1.0, t / 0.006);
        wave[i] = attack * (std::exp(-4.5 * t) * lower * 2.5 + thump);
    }
    return Finish(std::move(wave), rate);
}
