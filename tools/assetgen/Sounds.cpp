// Sound effects synthesised into 16-bit WAV files, and the two music loops,
// composed here and encoded to MP3 with the system's LAME encoder.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/Generator.h"

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265358979f;
// Both rates are samples per second. Effects and music are synthesised at different rates, so a
// buffer must be written with the rate it was made at, or it plays at the wrong speed and pitch.
constexpr int kEffectRate = 22050;
constexpr int kMusicRate = 44100;

using Buffer = std::vector<float>;

// Writes a 44-byte header and then the samples as 16-bit mono PCM. Returns false when the file
// cannot be opened or when a write has put the stream into a failed state.
bool writeWav(const std::string& path, const Buffer& samples, int rate) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    // Splitting the value by shifts, lowest byte first, gives the little-endian order WAV requires
    // whatever the byte order of the host.
    auto u32 = [&](uint32_t v) {
        const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
        out.write(b, 4);
    };
    auto u16 = [&](uint16_t v) {
        const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
        out.write(b, 2);
    };
    // Two bytes per sample. The RIFF size below leaves out its own tag and size field, hence 36
    // and not 44: one second at 22050 gives 44100 data bytes and a RIFF size of 44136.
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(rate));
    // Bytes per second: one channel of two bytes, so a rate of 22050 gives 44100. The block size
    // of 2 and the 16 bits per sample that follow must agree with it.
    u32(static_cast<uint32_t>(rate * 2));
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (float s : samples) {
        // Clamping comes before scaling, so a loud sample flattens and cannot wrap round to the
        // opposite sign. Full scale maps to 32000, just inside the 16-bit range; -1.0 becomes
        // -32000 and is stored as the same bits, 33536 unsigned.
        const float c = std::max(-1.0f, std::min(1.0f, s));
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32000.0f))));
    }
    return static_cast<bool>(out);
}

// Scales the buffer so its loudest sample is `peak`.
void normalise(Buffer& b, float peak) {
    float m = 0;
    for (float s : b) m = std::max(m, std::fabs(s));
    // A silent buffer stays as it is, which avoids dividing by zero. The WAV rule at the end
    // relies on this silence to recognise a name without a recipe.
    if (m <= 0) return;
    for (float& s : b) s *= peak / m;
}

// Short fades at both ends so no effect starts or stops with a click.
void softEnds(Buffer& b, int rate) {
    const int n = static_cast<int>(b.size());
    // At 22050 the fade in takes 55 samples and the fade out 220. Each is held to a quarter of the
    // buffer so the two cannot overlap; below four samples both are 0 and the loops, with their
    // divisions, do not run.
    const int in = std::min(n / 4, rate / 400), out = std::min(n / 4, rate / 100);
    for (int i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / in;
    for (int i = 0; i < out; ++i) b[n - 1 - i] *= static_cast<float>(i) / out;
}

// A first-order low pass. Each input moves the state z by the fraction a of the distance between
// them, so an instance belongs to one stream of samples fed in order.
struct OnePole {
    float a = 0, z = 0;
    // A higher cutoff brings a closer to 1 and lets more through: at 22050, a cutoff of 900 gives
    // about 0.23 and 5000 about 0.76.
    OnePole(float cutoff, int rate) { a = 1 - std::exp(-2 * kPi * cutoff / rate); }
    float low(float x) { return z += a * (x - z); }
};

// A two-pole band pass (constant peak gain).
struct BandPass {
    // Coefficients, then the last two inputs and outputs. The middle input coefficient of this
    // filter shape is zero, so there is no b1. Until set() is called the coefficients are zero and
    // run() returns silence.
    float b0 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // Replaces the coefficients and leaves the history alone, so voice() can retune in the middle
    // of a sound without restarting the filter. A larger q narrows the band.
    void set(float freq, float q, int rate) {
        const float w = 2 * kPi * freq / rate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    float run(float x) {
        const float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value has to be moved before the newer one overwrites it; swapped, both
        // history slots would hold the same sample.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Spreads a unit() value around zero: 0 gives -1 and 0.5 gives 0. Each call advances the
// generator, so adding or reordering calls changes the noise that follows.
float noise(Rng& rng) { return rng.unit() * 2 - 1; }

// ------------------------------------------------------------------ effects

// A burst of filtered noise with an exponential decay, plus a low thump.
Buffer shot(Rng& rng, int n, float cutoff, float decay, float thumpHz, float thump) {
    Buffer b(n);
    OnePole lp(cutoff, kEffectRate);
    float phase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kEffectRate;
        const float env = std::exp(-t / decay);
        // The thump's pitch falls in a straight line with time: 140 Hz is down to 112 Hz after 0.1
        // s. Phase is kept in radians here, while tone() and voice() count in turns.
        phase += 2 * kPi * thumpHz * (1 - t * 2) / kEffectRate;
        // The thump decays 1.5 times more slowly than the noise and so outlasts it. With thump at
        // 0 the result is pure filtered noise, which the recipes below use for clicks and echoes.
        b[i] = lp.low(noise(rng)) * env + std::sin(phase) * thump * std::exp(-t / (decay * 1.5f));
    }
    return b;
}

// A blend of sine and saw whose pitch glides from f0 to f1. The glide runs over the whole buffer,
// however long, while decay is a time in seconds.
Buffer tone(int n, float f0, float f1, float decay, float shapeSaw) {
    Buffer b(n);
    float phase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / n;
        const float f = f0 + (f1 - f0) * t;
        phase += f / kEffectRate;
        // Keeping the phase within 0 to 1 preserves float precision over long sounds and lets the
        // saw be read straight from it.
        phase -= std::floor(phase);
        const float sine = std::sin(2 * kPi * phase);
        const float saw = 2 * phase - 1;
        b[i] = (sine * (1 - shapeSaw) + saw * shapeSaw) * std::exp(-t * n / kEffectRate / decay);
    }
    return b;
}

// Mixes b into a from offset onwards. The target never grows: whatever would run past its end is
// dropped, so recipes may pass sounds that are too long.
void addInto(Buffer& a, const Buffer& b, float gain, int offset = 0) {
    for (size_t i = 0; i < b.size() && i + offset < a.size(); ++i) a[i + offset] += b[i] * gain;
}

// A voice: a pulse train at a gliding pitch through three formants.
Buffer voice(Rng& rng, int n, float f0Start, float f0End, const float f1[2], const float f2[2], const float f3[2],
             float breath) {
    Buffer b(n);
    BandPass bp[3];
    float phase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / n;
        // The formants move slowly, so retuning every 32 samples, about 1.5 ms, saves most of the
        // sine and cosine work. Sample 0 must be included, as the filters are silent until they
        // are set.
        if (i % 32 == 0) {
            bp[0].set(f1[0] + (f1[1] - f1[0]) * t, 6, kEffectRate);
            bp[1].set(f2[0] + (f2[1] - f2[0]) * t, 8, kEffectRate);
            bp[2].set(f3[0] + (f3[1] - f3[0]) * t, 10, kEffectRate);
        }
        // A linear glide plus a wobble of 3 Hz either way. The wobble follows t, so a sound gets
        // about six of them whatever its length.
        const float f0 = f0Start + (f0End - f0Start) * t + 3 * std::sin(t * 40);
        phase += f0 / kEffectRate;
        phase -= std::floor(phase);
        // The pulse is on for 8% of each cycle, and subtracting 0.08 makes its average zero. One
        // source value feeds the three filters, so the breath noise is the same in each of them.
        const float source = (phase < 0.08f ? 1.0f : 0.0f) - 0.08f + noise(rng) * breath;
        // Rises over the first twelfth of the sound, then falls as a square to nothing at the end;
        // halfway through it is 0.25.
        const float env = std::min(1.0f, t * 12) * (1 - t) * (1 - t);
        b[i] = (bp[0].run(source) * 1.0f + bp[1].run(source) * 0.7f + bp[2].run(source) * 0.35f) * env;
    }
    return b;
}

// Chooses a recipe by file name and fills n samples. A name without a branch leaves the buffer
// silent, which the caller reports as an error, so a new effect needs a branch here as well as a
// matching manifest name.
Buffer makeEffect(const std::string& name, int n, Rng& rng) {
    Buffer b(n, 0.0f);
    if (name == "button1.wav") {
        b = tone(n, 1800, 1200, 0.012f, 0.2f);
        addInto(b, shot(rng, n, 6000, 0.004f, 0, 0), 0.4f);
    } else if (name == "gun.wav") {
        b = shot(rng, n, 5000, 0.035f, 140, 0.7f);
    } else if (name == "sniper.wav") {
        b = shot(rng, n, 7000, 0.02f, 90, 1.0f);
        addInto(b, shot(rng, n, 900, 0.12f, 0, 0), 0.5f);  // the echo tail
    } else if (name == "hgun.wav") {
        // Four separate shots, each a quarter of the buffer long, placed end to end. Each call
        // draws fresh noise, so they are not exact copies.
        for (int k = 0; k < 4; ++k) addInto(b, shot(rng, n / 4, 4200, 0.02f, 110, 0.8f), 1.0f, k * n / 4);
    } else if (name == "gunfire.wav" || name == "fire.wav" || name == "flame.wav") {
        // Roaring, band-limited noise that swells and fades.
        OnePole lp(name == "fire.wav" ? 1800.0f : 2600.0f, kEffectRate);
        for (int i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / n;
            // The sine closes the sound at both ends, and the second factor drops from 1.2 to 0.6,
            // which moves the loudest point ahead of the middle.
            const float env = std::sin(kPi * t) * (1.2f - t * 0.6f);
            // Roughly one sample in 180 becomes a crackle, about 120 a second. It is added after
            // the low pass so that it stays sharp.
            const float crackle = rng.below(180) == 0 ? noise(rng) * 2 : 0;
            b[i] = (lp.low(noise(rng)) * 1.6f + crackle * 0.3f) * env;
        }
    } else if (name == "gunhit.wav") {
        b = shot(rng, n, 3000, 0.015f, 300, 0.3f);
    } else if (name == "shotgunhit.wav") {
        b = shot(rng, n, 2500, 0.06f, 70, 1.0f);
    } else if (name == "sniperhit.wav") {
        b = tone(n, 2400, 1900, 0.05f, 0.0f);
        addInto(b, shot(rng, n, 5000, 0.01f, 0, 0), 0.8f);
    } else if (name == "hit.wav") {
        // The three partials are not multiples of one another, which gives a metallic ring instead
        // of a clear note.
        for (float f : {520.0f, 1230.0f, 1980.0f}) addInto(b, tone(n, f, f * 0.97f, 0.06f, 0.1f), 0.4f);
        addInto(b, shot(rng, n, 4000, 0.01f, 0, 0), 0.5f);
    } else if (name == "heal.wav" || name == "healhit.wav") {
        const float notes[4] = {784, 988, 1175, 1568};
        const int parts = name == "heal.wav" ? 4 : 3;
        // Notes enter at equal steps and ring to the end of the buffer. With four parts they start
        // at 0, 1/5, 2/5 and 3/5 of the length; healhit.wav uses three, at 0, 1/4 and 1/2, and
        // leaves out the top note.
        for (int k = 0; k < parts; ++k)
            addInto(b, tone(n - k * n / (parts + 1), notes[k], notes[k], 0.12f, 0.05f), 0.5f, k * n / (parts + 1));
    } else if (name == "plane.wav" || name == "bomber.wav") {
        // An engine drone that passes by: pitch falls, loudness swells.
        const bool bomber = name == "bomber.wav";
        float phase = 0;
        OnePole lp(bomber ? 500.0f : 900.0f, kEffectRate);
        for (int i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / n;
            // The pitch slides from 1.15 to 0.85 of its base: 138 to 102 Hz for the plane, 80.5 to
            // 59.5 Hz for the bomber.
            const float f = (bomber ? 70.0f : 120.0f) * (1.15f - 0.3f * t);
            phase += f / kEffectRate;
            phase -= std::floor(phase);
            const float saw = 2 * phase - 1;
            const float env = std::sin(kPi * t);
            b[i] = lp.low(saw * 0.8f + noise(rng) * 0.5f) * env;
        }
    } else if (name == "bombhit.wav") {
        b = shot(rng, n, 900, 0.35f, 50, 1.2f);
    } else if (name == "gunland.wav") {
        for (int k = 0; k < 3; ++k) addInto(b, shot(rng, n / 3, 3000, 0.015f, 200, 0.4f), 1.0f, k * n / 3);
    } else if (name == "win.wav") {
        const float notes[5] = {523, 659, 784, 1047, 1047};
        const float starts[5] = {0.0f, 0.15f, 0.3f, 0.45f, 0.7f};
        for (int k = 0; k < 5; ++k) {
            // The starts are in seconds, not fractions of the sound. The last is at 0.7 s, so the
            // entry has to be longer than that for n - off to stay a valid length.
            const int off = static_cast<int>(starts[k] * kEffectRate);
            addInto(b, tone(n - off, notes[k], notes[k], k == 4 ? 0.5f : 0.18f, 0.35f), 0.35f, off);
            addInto(b, tone(n - off, notes[k] * 1.5f, notes[k] * 1.5f, k == 4 ? 0.4f : 0.12f, 0.2f), 0.15f, off);
        }
    } else if (name == "man1.wav" || name == "man2.wav" || name == "girl1.wav" || name == "girl2.wav") {
        const bool girl = name[0] == 'g';
        const bool second = name.find('2') != std::string::npos;
        // Scaling the formants together by 1.18 imitates a smaller vocal tract, separately from
        // the pitch chosen below.
        const float k = girl ? 1.18f : 1.0f;
        const float f1[2] = {640 * k, 560 * k}, f2[2] = {1190 * k, 1050 * k}, f3[2] = {2390 * k, 2300 * k};
        const float pitch = (girl ? 300.0f : 135.0f) * (second ? 1.12f : 1.0f);
        // The pitch falls during the cry: man1.wav goes from 168.75 down to 108 Hz.
        b = voice(rng, n, pitch * 1.25f, pitch * 0.8f, f1, f2, f3, 0.15f);
    } else if (name == "cool1.wav" || name == "cool2.wav" || name == "cool3.wav") {
        const int v = name[4] - '0';
        const float k = v == 2 ? 1.18f : 1.0f;
        // The first formant rises while the second falls, so the vowel opens. With the pitch
        // rising too, the sound is the reverse of the falling cries above.
        const float f1[2] = {300 * k, 760 * k}, f2[2] = {2200 * k, 1150 * k}, f3[2] = {2900 * k, 2500 * k};
        const float pitch = v == 2 ? 280.0f : (v == 3 ? 170.0f : 140.0f);
        b = voice(rng, n, pitch * 0.95f, pitch * 1.3f, f1, f2, f3, 0.08f);
    }
    // Fading comes first so that the final peak is exactly 0.85; the other way round, a peak
    // inside a fade would be lowered after scaling.
    softEnds(b, kEffectRate);
    normalise(b, 0.85f);
    return b;
}

// ------------------------------------------------------------------ music

struct Song {
    float bpm;
    int bars;
    std::vector<std::vector<int>> chords;  // MIDI notes per bar
    std::vector<int> bass;                 // root per bar
    bool battle;
};

float midiHz(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

// Adds one note into a looping buffer: the tail of a note that runs past the
// end continues at the start, so the loop has no seam.
void note(Buffer& b, float startSec, float lengthSec, float hz, float gain, int wave, float release = 0.05f) {
    const int n = static_cast<int>(b.size());
    const int start = static_cast<int>(startSec * kMusicRate);
    // The release is added after the nominal length, so a note sounds longer than lengthSec and
    // may overlap the next one.
    const int len = static_cast<int>((lengthSec + release) * kMusicRate);
    float phase = 0;
    for (int i = 0; i < len; ++i) {
        const float t = static_cast<float>(i) / kMusicRate;
        // An 8 ms attack avoids a click at the start. Once lengthSec has passed, the next line
        // ramps the level down to zero over the release time.
        float env = std::min(1.0f, t / 0.008f);
        if (t > lengthSec) env *= std::max(0.0f, 1 - (t - lengthSec) / release);
        // The square wave dies away much faster, like a plucked string: after 0.1 s it is at about
        // 0.55, the other waves at about 0.89.
        env *= std::exp(-t * (wave == 2 ? 6.0f : 1.2f));
        phase += hz / kMusicRate;
        phase -= std::floor(phase);
        float s;
        switch (wave) {
        case 0: s = std::sin(2 * kPi * phase); break;                        // sine
        case 1: s = 2 * std::fabs(2 * phase - 1) - 1; break;                 // triangle
        case 2: s = phase < 0.5f ? 0.6f : -0.6f; break;                      // square
        default: s = (2 * phase - 1) * 0.5f + std::sin(2 * kPi * phase) * 0.5f; break;  // soft saw
        }
        b[(start + i) % n] += s * env * gain;
    }
}

void drum(Buffer& b, Rng& rng, float startSec, int kind, float gain) {
    const int n = static_cast<int>(b.size());
    const int start = static_cast<int>(startSec * kMusicRate);
    // The kick lasts 0.25 s, the snare 0.18 s and the hat 0.05 s. Like note(), the drum wraps
    // round the end of the buffer.
    const int len = static_cast<int>((kind == 0 ? 0.25f : (kind == 1 ? 0.18f : 0.05f)) * kMusicRate);
    float phase = 0;
    OnePole lp(kind == 1 ? 3500.0f : 9000.0f, kMusicRate);
    for (int i = 0; i < len; ++i) {
        const float t = static_cast<float>(i) / kMusicRate;
        float s = 0;
        if (kind == 0) {  // kick
            // The pitch drops from 165 Hz towards 45 Hz, which makes the punch of the kick.
            phase += (120 * std::exp(-t * 18) + 45) / kMusicRate;
            s = std::sin(2 * kPi * phase) * std::exp(-t * 9);
        } else if (kind == 1) {  // snare
            phase += 190.0f / kMusicRate;
            s = (lp.low(noise(rng)) * 0.8f + std::sin(2 * kPi * phase) * 0.4f) * std::exp(-t * 22);
        } else {  // hat
            const float x = noise(rng);
            // Subtracting the low-passed signal from the input leaves the high part, so the same
            // filter serves as a high pass for the hat.
            s = (x - lp.low(x)) * std::exp(-t * 70);
        }
        b[(start + i) % n] += s * gain;
    }
}

// Mixes the bars into one looping buffer. The length given must equal the bars at the song's
// tempo, since the tails that wrap round are meant to land on the first bar.
Buffer compose(const Song& song, double seconds, Rng& rng) {
    const int n = static_cast<int>(std::lround(seconds * kMusicRate));
    Buffer b(n, 0.0f);
    const float beat = 60.0f / song.bpm;
    for (int bar = 0; bar < song.bars; ++bar) {
        const float t0 = bar * 4 * beat;
        const auto& chord = song.chords[bar % song.chords.size()];
        const int root = song.bass[bar % song.bass.size()];
        // Pad: the chord held over the bar.
        for (int pitch : chord) note(b, t0, 4 * beat * 0.96f, midiHz(pitch), song.battle ? 0.05f : 0.06f, 3, 0.1f);
        // Bass: eighths in battle, quarters on the title.
        const int steps = song.battle ? 8 : 4;
        for (int s = 0; s < steps; ++s) {
            const float len = 4 * beat / steps;
            // In battle the bass leaps an octave on the last of each group of four eighths, s = 3
            // and 7.
            const int pitch = root + ((song.battle && s % 4 == 3) ? 12 : 0);
            note(b, t0 + s * len, len * 0.8f, midiHz(pitch), 0.22f, 1, 0.03f);
        }
        // Lead: an arpeggio over the chord.
        const int arp[8] = {0, 1, 2, 1, 2, 1, 0, 2};
        for (int s = 0; s < 8; ++s) {
            // The pattern starts one step later in each bar, so a repeated chord is not played the
            // same way twice running. The inner modulo keeps the index valid for chords of fewer
            // than three notes. Over C, bar 0 plays 72, 76, 79, 76, 79, 76, 72, 79.
            const int pitch = chord[arp[(s + bar) % 8] % chord.size()] + 12;
            note(b, t0 + s * beat / 2, beat / 2 * 0.7f, midiHz(pitch), song.battle ? 0.07f : 0.08f,
                 song.battle ? 2 : 0, 0.04f);
        }
        // Drums.
        for (int q = 0; q < 4; ++q) {
            const float tq = t0 + q * beat;
            // Kicks fall on beats 0 and 2, with an extra one on 3 in battle; snares on 1 and 3.
            // Hats play eighths, softer off the beat.
            if (q % 2 == 0 || (song.battle && q == 3)) drum(b, rng, tq, 0, 0.5f);
            if (q % 2 == 1) drum(b, rng, tq, 1, song.battle ? 0.35f : 0.22f);
            drum(b, rng, tq, 2, 0.12f);
            drum(b, rng, tq + beat / 2, 2, 0.08f);
        }
    }
    // Many notes overlap, so the raw sum has no fixed peak; scaling must wait until the last bar
    // is mixed.
    normalise(b, 0.8f);
    // A soft dip at the loop point, so a decoder that pads the ends still
    // loops without a click.
    const int dip = kMusicRate / 50;
    // The dip covers 882 samples, 20 ms, at each end, with a gain of 0 at the outermost sample and
    // 0.5 halfway. Stopping at n / 2 keeps the two ramps from scaling the same sample twice.
    for (int i = 0; i < dip && i < n / 2; ++i) {
        const float g = 0.5f - 0.5f * std::cos(kPi * i / dip);
        b[i] *= g;
        b[n - 1 - i] *= g;
    }
    return b;
}

// Passes the music through a temporary WAV to the LAME program and waits for it. The temporary
// file takes the entry's name, so two jobs running at once must not share one.
bool encodeMp3(Job& job, const Buffer& pcm) {
    const std::string wav = job.context.tempDir + "/" + job.entry.name + ".wav";
    if (!writeWav(wav, pcm, kMusicRate)) return false;
    // The quotes let paths contain spaces. The options ask for mono at 112 kbit/s without
    // ReplayGain analysis.
    const std::string cmd = "\"" + job.context.lame + "\" --silent --noreplaygain -m m -b 112 -q 2 \"" + wav + "\" \"" +
                            job.outPath() + "\"";
    const int rc = std::system(cmd.c_str());
    // The temporary file is removed before the result is examined, so a failed encoding does not
    // leave it behind.
    std::remove(wav.c_str());
    if (rc != 0) std::fprintf(stderr, "assetgen: the MP3 encoder failed for %s\n", job.entry.name.c_str());
    return rc == 0;
}

}  // namespace

// Adds one rule for the effects and one for the music. Each pairs a file name pattern with a
// function that makes the file and returns whether it succeeded.
void addSoundRules(std::vector<Rule>& rules) {
    rules.push_back({Pattern(R"(^[a-z]+[0-9]?\.wav$)"), [](Job& job) {
                         const int n = static_cast<int>(std::lround(job.entry.seconds * kEffectRate));
                         // An entry whose length rounds to no samples fails here, before the count
                         // is used as a buffer size.
                         if (n <= 0) return false;
                         const Buffer b = makeEffect(job.entry.name, n, job.rng);
                         float peak = 0;
                         for (float s : b) peak = std::max(peak, std::fabs(s));
                         // A known effect has been scaled to a peak of 0.85, so a peak of zero
                         // means that makeEffect() had no branch for the name.
                         if (peak <= 0) {
                             std::fprintf(stderr, "assetgen: no sound is known for %s\n", job.entry.name.c_str());
                             return false;
                         }
                         return writeWav(job.outPath(), b, kEffectRate);
                     }});
    rules.push_back({Pattern(R"(^bgm([12])\.mp3$)"), [](Job& job) {
                         if (job.context.lame.empty()) return false;
                         Song song;
                         if (job.num(1) == 1) {  // the title: C, Am, F, G at 120
                             song = {120, 8, {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}},
                                     {36, 36, 33, 33, 29, 29, 31, 31}, false};
                             // compose() moves one chord per bar, so each chord is listed twice to
                             // last two bars and match the bass list above. With the four-entry
                             // list, bar 1 would set A minor over a C bass.
                             song.chords = {{60, 64, 67}, {60, 64, 67}, {57, 60, 64}, {57, 60, 64},
                                            {53, 57, 60}, {53, 57, 60}, {55, 59, 62}, {55, 59, 62}};
                         } else {  // the battle: Am, F, G, E at 140
                             // Four chords serve eight bars, because compose() starts the list
                             // again at bar 4.
                             song = {140, 8, {{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 56, 59}},
                                     {33, 29, 31, 28, 33, 29, 31, 28}, true};
                         }
                         // The title lasts 8 * 4 * 60 / 120 = 16 s and the battle about 13.71 s.
                         // The length comes from the score, and the manifest may differ by at most
                         // 0.02 s, so changing the tempo or bars means changing the manifest too.
                         const double seconds = song.bars * 4 * 60.0 / song.bpm;
                         if (std::fabs(seconds - job.entry.seconds) > 0.02) {
                             std::fprintf(stderr, "assetgen: %s is %.2f s long, the manifest says %.2f s\n",
                                          job.entry.name.c_str(), seconds, job.entry.seconds);
                             return false;
                         }
                         return encodeMp3(job, compose(song, seconds, job.rng));
                     }});
}

}  // namespace assetgen
