/*
 * Synthesises the sound effects and two music loops, then encodes them. An effect is a file name,
 * a length and a function that adds tones, noise and chimes to an empty track; small helpers
 * supply the recurring gestures. A song is data that playSong() turns into a track. writeSounds()
 * runs one job for each output file, brings each track to a common level after its last note, and
 * encodes it. Job numbers, track names and soundFileNames() have to stay in step, because the list
 * of written files is taken from the latter.
 */
#include "tools/assetgen/Sounds.h"

#include "tools/assetgen/AudioEncode.h"
#include "tools/assetgen/Parallel.h"
#include "tools/assetgen/Synth.h"

#include <functional>

namespace assetgen {

namespace {

// The length is fixed before make runs, so it has to be chosen to suit the latest note that make
// adds.
struct Effect {
    const char* file;
    double seconds;
    std::function<void(Track&)> make;
};

// Vowel formants (F1, F2) of the voice effects.
constexpr double kA[2] = {800, 1250}, kO[2] = {520, 900}, kE[2] = {450, 1900}, kI[2] = {320, 2300},
                 kU[2] = {360, 850};

// One voiced syllable gliding from pitch f0 to f1; the vowel must point to two formants, F1 first.
// Words are built from several calls with a short gap, as in "se_aha.mp3", where the first ends at
// 0.18 s and the second starts at 0.22 s.
void say(Track& t, double start, double length, double f0, double f1, const double* vowel, double amp = 1) {
    t.syllable(start, length, f0, f1, vowel[0], vowel[1], amp);
}

// Noise swept between 400 and 3500, upwards for things that open and downwards for things that
// close. The two shaping times follow the length: 0.4 s gives 0.18 and 0.14.
void whoosh(Track& t, double start, double length, bool rising, double amp, uint64_t seed) {
    double c0 = rising ? 400 : 3500, c1 = rising ? 3500 : 400;
    t.noise(start, length, amp, c0, c1, length * 0.45, length * 0.35, seed);
}

// Starts a chime every step seconds; each may ring on under the next. A step of 0 makes all notes
// start together, as a chord.
void arpeggio(Track& t, double start, std::initializer_list<int> notes, double step, double amp, double length) {
    double at = start;
    for (int n : notes) {
        t.chime(at, midiHz(n), amp, length);
        at += step;
    }
}

// A low tone falling from 110 to 38 gives the weight and a noise burst at 80% of its strength
// gives the blast: 0.9 for the tone means 0.72 for the noise.
void boom(Track& t, double start, double amp, uint64_t seed) {
    t.tone(start, 0.7, 110, 38, amp, Wave::Sine, 0.004, 0.22);
    t.noise(start, 0.8, amp * 0.8, 2500, 200, 0.002, 0.2, seed);
}

void clang(Track& t, double start, double amp) {
    // The ratios are not whole numbers, so the partials do not blend into one musical note and the
    // hit sounds metallic. Dividing by the ratio weakens the high ones: 520 gets the full
    // strength, 2756 less than a fifth.
    for (double ratio : {1.0, 2.41, 3.87, 5.3}) t.tone(start, 0.6, 520 * ratio, 520 * ratio, amp / ratio, Wave::Sine, 0.001, 0.15);
}

// The file name is used as it stands for the output and the manifest, including unusual spellings
// and the space in one of them. Noise seeds are fixed numbers that differ between calls, so that
// layers in one effect do not repeat the same noise.
const std::vector<Effect>& effects() {
    static const std::vector<Effect> list = {
        {"all_button_click.mp3", 0.12, [](Track& t) { t.tone(0, 0.1, 1400, 900, 0.8, Wave::Sine, 0.001, 0.025); }},
        {"pop_up_opening_effect.mp3", 0.5,
         [](Track& t) {
             whoosh(t, 0, 0.35, true, 0.5, 1);
             // The chime starts before the sweep ends at 0.35 s, which ties the two together.
             t.chime(0.25, midiHz(84), 0.5, 0.25);
         }},
        {"pop_up_closing_effect.mp3", 0.45, [](Track& t) { whoosh(t, 0, 0.4, false, 0.6, 2); }},
        {"game_start_end_pop_up_opening_effect.mp3", 0.9,
         [](Track& t) {
             whoosh(t, 0, 0.45, true, 0.5, 3);
             // Notes 72, 76, 79 and 84 form a rising C major chord.
             arpeggio(t, 0.35, {72, 76, 79, 84}, 0.08, 0.45, 0.4);
         }},
        {"game_start_end_pop_up_closing_effect.mp3", 0.6,
         [](Track& t) {
             whoosh(t, 0, 0.5, false, 0.6, 4);
             t.chime(0.05, midiHz(79), 0.3, 0.3);
         }},
        {"rocket_animation.mp3", 0.8,
         [](Track& t) {
             t.noise(0, 0.75, 0.7, 800, 6000, 0.05, 0.3, 5);
             // A rising saw under the noise adds the sense of speed.
             t.tone(0, 0.7, 300, 1200, 0.25, Wave::Saw, 0.02, 0.3);
         }},
        {"rocket_creation.mp3", 0.6, [](Track& t) { arpeggio(t, 0, {76, 81, 86}, 0.07, 0.5, 0.35); }},
        {"bomb_animation_effect.mp3", 0.9, [](Track& t) { boom(t, 0, 0.9, 6); }},
        {"bomb_creation_effect.mp3", 0.6,
         [](Track& t) {
             t.noise(0, 0.35, 0.35, 5000, 5000, 0.01, 0.2, 7, true);
             t.pop(0.3, 500, 0.7, 8);
         }},
        {"joker_creation.mp3", 0.9,
         [](Track& t) { arpeggio(t, 0, {72, 76, 79, 83, 86, 88, 91}, 0.06, 0.4, 0.4); }},
        {"bomb_rocket_effect.mp3", 1.2,
         [](Track& t) {
             t.noise(0, 0.6, 0.6, 800, 6000, 0.05, 0.25, 9);
             // The blast enters at 0.35 s, while the rocket noise is still sounding.
             boom(t, 0.35, 0.9, 10);
         }},
        {"double_bomb_effect.mp3", 1.3,
         [](Track& t) {
             boom(t, 0, 0.9, 11);
             // A second seed keeps the later blast from being an exact copy of the first.
             boom(t, 0.25, 0.9, 12);
         }},
        {"double_rocket_effect.mp3", 1.0,
         [](Track& t) {
             t.noise(0, 0.8, 0.6, 800, 6000, 0.05, 0.3, 13);
             // The second rocket starts 0.12 s later with a wider sweep, so that two are heard
             // instead of one louder one.
             t.noise(0.12, 0.8, 0.6, 600, 7000, 0.05, 0.3, 14);
             t.tone(0, 0.8, 300, 1500, 0.2, Wave::Saw, 0.02, 0.3);
         }},
        {"double_joker_effect.mp3", 1.4,
         [](Track& t) {
             arpeggio(t, 0, {72, 76, 79, 84, 88, 91, 96}, 0.07, 0.4, 0.5);
             // The descending run begins at 0.5 s, just after the last rising note has started at
             // 0.42 s.
             arpeggio(t, 0.5, {96, 91, 88, 84}, 0.07, 0.3, 0.5);
         }},
        {"target_archived.mp3", 0.9, [](Track& t) { arpeggio(t, 0, {79, 84, 88}, 0.1, 0.5, 0.6); }},
        {"case_crash_steel.mp3", 0.7,
         [](Track& t) {
             clang(t, 0, 0.6);
             // A very short burst of high noise marks the moment of impact.
             t.noise(0, 0.1, 0.4, 8000, 3000, 0.001, 0.03, 15, true);
         }},
        {"case_crash_wood.mp3", 0.4,
         [](Track& t) {
             t.tone(0, 0.2, 260, 180, 0.7, Wave::Triangle, 0.001, 0.04);
             t.noise(0, 0.25, 0.6, 1800, 600, 0.001, 0.05, 16);
             // A weaker burst 0.06 s after the main one suggests splinters.
             t.noise(0.06, 0.2, 0.35, 1500, 500, 0.001, 0.04, 17);
         }},
        {"cloud_animation_effect.mp3", 0.5, [](Track& t) { t.noise(0, 0.45, 0.7, 1200, 300, 0.03, 0.12, 18); }},
        {"cloud_creation_effect.mp3", 0.6,
         [](Track& t) {
             t.noise(0, 0.5, 0.6, 300, 1500, 0.3, 0.1, 19);
             t.chime(0.35, midiHz(81), 0.2, 0.25);
         }},
        {"lock_effect.mp3", 0.35,
         [](Track& t) {
             t.tone(0, 0.06, 1800, 1200, 0.6, Wave::Square, 0.001, 0.015);
             // Two falling clicks make the lock close; the unlocking sound below rises instead.
             t.tone(0.09, 0.1, 900, 700, 0.7, Wave::Square, 0.001, 0.02);
         }},
        {"lock_un_effect.mp3", 0.6,
         [](Track& t) {
             t.tone(0, 0.06, 900, 1300, 0.6, Wave::Square, 0.001, 0.015);
             arpeggio(t, 0.1, {84, 91}, 0.08, 0.45, 0.4);
         }},
        {"key_release_effect.mp3", 0.6,
         [](Track& t) {
             // Notes alternate between 88 and 91, giving five quick jingles 0.05 s apart.
             for (int i = 0; i < 5; ++i) t.chime(0.05 * i, midiHz(88 + (i % 2) * 3), 0.3, 0.2);
         }},
        {"helium_inflation_effect.mp3", 0.7,
         [](Track& t) {
             t.noise(0, 0.6, 0.35, 2000, 5000, 0.05, 0.4, 20, true);
             t.tone(0, 0.6, 300, 900, 0.45, Wave::Sine, 0.05, 0.5);
         }},
        {"helium_deflation_effect.mp3", 0.7,
         [](Track& t) { t.tone(0, 0.65, 700, 180, 0.6, Wave::Square, 0.02, 0.5, 0.04); }},
        {"helium_release effect.mp3", 0.6,
         [](Track& t) { t.noise(0, 0.55, 0.5, 3000, 6000, 0.02, 0.25, 21, true); }},
        {"level_fail.mp3", 1.8,
         [](Track& t) {
             double at = 0;
             for (int n : {67, 66, 65, 64}) {
                 // The four notes fall by semitones, 0.36 s apart but 0.42 s long, so each
                 // overlaps the next.
                 t.tone(at, 0.42, midiHz(n), midiHz(n), 0.45, Wave::Triangle, 0.01, 0.3, 0.01);
                 at += 0.36;
             }
             // Here at is 1.44 s; the last note sinks further, from 60 to 58.
             t.tone(at, 0.5, midiHz(60), midiHz(58), 0.45, Wave::Triangle, 0.01, 0.4, 0.02);
         }},
        {"level_successfull.mp3", 1.8,
         [](Track& t) {
             double at = 0;
             for (int n : {72, 76, 79}) {
                 t.tone(at, 0.2, midiHz(n), midiHz(n), 0.4, Wave::Square, 0.005, 0.15);
                 at += 0.14;
             }
             // After three steps of 0.14 s, at is 0.42 s: the long top note and the chord below
             // start together there.
             t.tone(at, 0.9, midiHz(84), midiHz(84), 0.45, Wave::Square, 0.005, 0.6, 0.01);
             arpeggio(t, at, {72, 76, 79, 84}, 0.0, 0.25, 1.0);
         }},
        {"end_of_game_confetti.mp3", 1.0,
         [](Track& t) {
             Noise rng(22);
             for (int i = 0; i < 9; ++i) t.pop(i * 0.09 + 0.02 * rng.uniform(), 700 + 300 * rng.uniform(), 0.4, 30 + i);
         }},
        {"end_of_game_point_counter.mp3", 1.0,
         [](Track& t) {
             // The pitch climbs through 84, 85, 86 and 87 and starts over, four times in all; the
             // last tick starts at 0.9 s.
             for (int i = 0; i < 16; ++i) t.tone(i * 0.06, 0.04, midiHz(84 + (i % 4)), midiHz(84 + (i % 4)), 0.35, Wave::Square, 0.001, 0.012);
         }},
        {"star_effect_01.mp3", 0.8, [](Track& t) { arpeggio(t, 0, {84, 91}, 0.07, 0.45, 0.55); }},
        {"star_effect_02.mp3", 0.8, [](Track& t) { arpeggio(t, 0, {86, 93}, 0.07, 0.45, 0.55); }},
        {"star_effect_03.mp3", 0.9, [](Track& t) { arpeggio(t, 0, {88, 95, 100}, 0.07, 0.45, 0.6); }},
        {"ballon_exchange_valid.mp3", 0.3,
         [](Track& t) {
             whoosh(t, 0, 0.2, true, 0.35, 23);
             t.tone(0.02, 0.2, 500, 900, 0.4, Wave::Sine, 0.01, 0.08);
         }},
        {"ballon_exchange_invalid.mp3", 0.45,
         [](Track& t) {
             t.tone(0, 0.18, 500, 350, 0.5, Wave::Triangle, 0.01, 0.1);
             // Turns the first glide round, 350 back to 500, like the balloons that swap and
             // return.
             t.tone(0.2, 0.2, 350, 500, 0.4, Wave::Triangle, 0.01, 0.1);
         }},
        {"balloon_modification.mp3", 0.6,
         [](Track& t) {
             t.tone(0, 0.3, 600, 1200, 0.3, Wave::Sine, 0.02, 0.2);
             arpeggio(t, 0.15, {88, 91, 96}, 0.05, 0.3, 0.3);
         }},
        {"buy_pup.mp3", 0.8,
         [](Track& t) {
             t.chime(0, midiHz(88), 0.5, 0.5);
             t.chime(0.09, midiHz(95), 0.5, 0.6);
         }},
        {"se_aha.mp3", 0.6,
         [](Track& t) {
             say(t, 0, 0.18, 220, 250, kA);
             say(t, 0.22, 0.3, 300, 240, kA);
         }},
        {"se_boo.mp3", 0.6, [](Track& t) { say(t, 0, 0.5, 180, 140, kU); }},
        {"se_fancy.mp3", 0.6,
         [](Track& t) {
             say(t, 0, 0.22, 260, 300, kA);
             say(t, 0.25, 0.3, 330, 380, kI);
         }},
        {"se_grrr.mp3", 0.7,
         [](Track& t) {
             // Calls syllable() directly because its formants, 500 and 1100, belong to none of the
             // vowels above.
             t.syllable(0, 0.6, 110, 95, 500, 1100, 1.0);
             t.noise(0, 0.6, 0.15, 800, 800, 0.05, 0.4, 24);
         }},
        {"se_hurrah.mp3", 0.8,
         [](Track& t) {
             say(t, 0, 0.18, 240, 260, kU);
             say(t, 0.22, 0.45, 300, 400, kA);
         }},
        {"se_lovely.mp3", 0.7,
         [](Track& t) {
             say(t, 0, 0.25, 320, 280, kO);
             say(t, 0.28, 0.3, 300, 360, kI);
         }},
        {"se_no.mp3", 0.5, [](Track& t) { say(t, 0, 0.4, 240, 170, kO); }},
        {"se_ohlala.mp3", 0.9,
         [](Track& t) {
             say(t, 0, 0.22, 280, 320, kO);
             say(t, 0.25, 0.18, 360, 330, kA);
             say(t, 0.46, 0.35, 320, 260, kA);
         }},
        {"se_pee_yew.mp3", 0.8,
         [](Track& t) {
             say(t, 0, 0.22, 400, 440, kI);
             say(t, 0.3, 0.4, 380, 240, kU);
         }},
        {"se_uh_uh.mp3", 0.7,
         [](Track& t) {
             say(t, 0, 0.2, 240, 260, kU);
             say(t, 0.3, 0.3, 260, 200, kU);
         }},
        {"se_whoa.mp3", 0.7, [](Track& t) { say(t, 0, 0.6, 200, 330, kO); }},
        {"se_yes.mp3", 0.5, [](Track& t) { say(t, 0, 0.38, 280, 360, kE); }},
        {"se_yippie.mp3", 0.7,
         [](Track& t) {
             say(t, 0, 0.2, 360, 420, kI);
             say(t, 0.24, 0.35, 460, 560, kI);
         }},
        {"se_yooho.mp3", 0.8,
         [](Track& t) {
             say(t, 0, 0.25, 300, 360, kU);
             say(t, 0.3, 0.4, 420, 360, kO);
         }},
    };
    return list;
}

// Balloon bursts: five pops at different pitches so a cascade does not sound mechanical.
Effect burst(int i) {
    static const char* names[5] = {"balloon_crash_boom_effect_01.mp3", "balloon_crash_boom_effect_02.mp3",
                                   "balloon_crash_boom_effect_03.mp3", "balloon_crash_boom_effect_04.mp3",
                                   "balloon_crash_boom_effect_05.mp3"};
    // The index must be 0 to 4. It is captured by value because the function runs later, when
    // burst() has already returned.
    return {names[i], 0.3, [i](Track& t) {
                // The five pitches are 520, 610, 700, 790 and 880, with separate seeds for each
                // pop and its noise.
                t.pop(0, 520 + 90 * i, 0.9, 40 + i);
                t.noise(0.01, 0.12, 0.25, 900, 300, 0.002, 0.04, 50 + i);
            }};
}

// One looping background track: a chord progression with bass, a soft pad, a plucked melody made
// of a repeated phrase, and light drums. Notes that ring past the end wrap to the start, so the loop
// point is seamless.
struct Song {
    // Together with beatsPerBar and the number of chords this fixes the length: 120 gives beats of
    // 0.5 s, bars of 2 s and, for 12 chords, 24 s.
    double bpm;
    int beatsPerBar;
    // Each chord needs at least three notes, because the melody picks among the first three.
    std::vector<std::vector<int>> chords;  // one chord (MIDI notes, root first) per bar
    uint64_t seed;
};

// The MP3 and the OGG of a song come from separate calls, so all chance here has to come from
// song.seed for both files to hold the same music.
Track playSong(const Song& song) {
    double beat = 60.0 / song.bpm;
    double bar = beat * song.beatsPerBar;
    Track t(bar * song.chords.size());
    // Set before any note is added, since several of them run past the end.
    t.setWrap(true);
    Noise rng(song.seed);
    // The melody phrase of four bars, reused over each group of four bars on that bar's chord.
    std::vector<std::vector<std::pair<int, int>>> phrase;  // per bar: (eighth index, chord tone / step)
    for (int b = 0; b < 4; ++b) {
        std::vector<std::pair<int, int>> notes;
        // Counts eighths: 8 in a bar of four beats, 6 in the waltz.
        for (int e = 0; e < song.beatsPerBar * 2; ++e) {
            bool strong = e % 2 == 0;
            // Notes on the beat are kept; those between beats have to pass two draws. The number
            // and order of draws matter: one more or one fewer changes the rest of the phrase.
            if (!strong && rng.uniform() < 0.1) continue;
            // The tone index grows with the draw: -1 gives 0, 0 gives 3 and 0.99 gives 6.
            if (strong || rng.uniform() > -0.2) notes.push_back({e, int((rng.uniform() + 1) * 3.5)});
        }
        phrase.push_back(notes);
    }
    for (size_t b = 0; b < song.chords.size(); ++b) {
        const std::vector<int>& chord = song.chords[b];
        double at = b * bar;
        // Bass on the first beat and the middle of the bar.
        t.tone(at, beat * 1.8, midiHz(chord[0] - 24), midiHz(chord[0] - 24), 0.32, Wave::Triangle, 0.01, beat);
        // The second bass note lies a fifth above the first: for a C chord on 60 they are 36 and
        // 43. In the waltz the middle of the bar falls halfway between two beats.
        t.tone(at + bar / 2, beat * 1.5, midiHz(chord[0] - 17), midiHz(chord[0] - 17), 0.25, Wave::Triangle, 0.01,
               beat);
        // Pad.
        for (int n : chord) t.tone(at, bar, midiHz(n), midiHz(n) * 1.002, 0.06, Wave::Sine, bar * 0.3, 0);
        // Melody: chord tones an octave up, climbing through the chord.
        bool lastGroup = b + 4 >= song.chords.size() && b % 4 == 3;
        for (auto [eighth, degree] : phrase[b % 4]) {
            int octave = degree / 3;
            // Indexes 0 to 5 stay one octave above the chord, and 6 goes up two. On the chord 60,
            // 64, 67, index 4 gives 76 and index 6 gives 84.
            int note = chord[size_t(degree % 3)] + 12 + 12 * (octave > 1 ? 1 : 0);
            // An eighth is half a beat: index 3 at 120 beats a minute starts 0.75 s into the bar.
            double start = at + eighth * beat / 2;
            t.tone(start, beat * 0.9, midiHz(note), midiHz(note), 0.16, Wave::Triangle, 0.005, beat * 0.35, 0.004);
            // A faint sine an octave higher, at a quarter of the strength, brightens the pluck.
            t.tone(start, beat * 0.6, midiHz(note + 12), midiHz(note + 12), 0.04, Wave::Sine, 0.005, beat * 0.2);
        }
        // Starts one beat before the end and lasts two, so its second half wraps into the opening
        // bar and joins the loop.
        if (lastGroup) t.chime(at + bar - beat, midiHz(chord[0] + 24), 0.12, beat * 2);
        // Drums: kick on beat 1, soft snare on the back beats, hats on eighths.
        for (int k = 0; k < song.beatsPerBar; ++k) {
            double bt = at + k * beat;
            // The snare is limited to songs with four beats in a bar, so the waltz has only kick
            // and hats. In the seeds, b * 8 + k stays distinct from beat to beat as long as a bar
            // has no more than eight beats.
            if (k == 0) t.tone(bt, 0.25, 130, 45, 0.45, Wave::Sine, 0.002, 0.08);
            else if (song.beatsPerBar == 4 && k % 2 == 1) t.noise(bt, 0.18, 0.18, 3000, 1500, 0.002, 0.05, 100 + b * 8 + k);
            // The hat between beats is a little stronger than the one on the beat, which gives the
            // rhythm its lift.
            t.noise(bt + beat / 2, 0.05, 0.07, 9000, 9000, 0.001, 0.012, 200 + b * 8 + k, true);
            t.noise(bt, 0.05, 0.05, 9000, 9000, 0.001, 0.012, 300 + b * 8 + k, true);
        }
    }
    // The level is set last because it depends on the sum of all parts.
    t.normalise(0.85);
    return t;
}

const Song& songOne() {
    // C major, 120 beats a minute: 12 bars, 24 s.
    static const Song song{120, 4,
                           {{60, 64, 67}, {67, 71, 74}, {69, 72, 76}, {65, 69, 72}, {60, 64, 67}, {67, 71, 74},
                            {65, 69, 72}, {67, 71, 74}, {69, 72, 76}, {65, 69, 72}, {67, 71, 74}, {60, 64, 67}},
                           7};
    return song;
}

const Song& songTwo() {
    // F major waltz, 126 beats a minute: 16 bars of three beats, about 22.9 s.
    static const Song song{126, 3,
                           {{65, 69, 72}, {70, 74, 77}, {72, 76, 79}, {65, 69, 72}, {62, 65, 69}, {70, 74, 77},
                            {72, 76, 79}, {72, 76, 79}, {65, 69, 72}, {69, 72, 76}, {70, 74, 77}, {65, 69, 72},
                            {62, 65, 69}, {70, 74, 77}, {72, 76, 79}, {65, 69, 72}},
                           11};
    return song;
}

}  // namespace

// Effects come first, then the five bursts, then the two tracks in both formats. The track names
// are repeated in writeSounds() and must be changed in both places.
std::vector<std::string> soundFileNames() {
    std::vector<std::string> names;
    for (const Effect& e : effects()) names.push_back(e.file);
    for (int i = 0; i < 5; ++i) names.push_back(burst(i).file);
    for (const char* track : {"happy1_loop_mp3", "happy2_loop_mp3"}) {
        names.push_back(std::string(track) + ".mp3");
        names.push_back(std::string(track) + ".ogg");
    }
    return names;
}

bool writeSounds(const std::string& outDir, const std::string& folder, unsigned threads,
                 std::vector<std::string>& written) {
    // A copy, so that the bursts can be added without touching the shared table.
    std::vector<Effect> all = effects();
    for (int i = 0; i < 5; ++i) all.push_back(burst(i));
    // The two tracks first: they take longest.
    size_t jobs = 4 + all.size();
    std::vector<char> ok(jobs, 0);
    parallelFor(jobs, threads, [&](size_t j) {
        std::string dir = outDir + "/" + folder + "/";
        // Jobs 0 and 1 are the first song as MP3 and OGG, jobs 2 and 3 the second. Each job
        // synthesises its own track, so no samples are shared between threads.
        if (j < 4) {
            Track track = playSong(j < 2 ? songOne() : songTwo());
            std::string base = dir + (j < 2 ? "happy1_loop_mp3" : "happy2_loop_mp3");
            ok[j] = j % 2 == 0 ? writeMp3(track.samples(), 128, base + ".mp3") : writeOgg(track.samples(), 0.4f, base + ".ogg");
            return;
        }
        // Effect jobs are shifted by the four track jobs: job 4 is the first effect.
        const Effect& e = all[j - 4];
        Track t(e.seconds);
        e.make(t);
        // Helpers add layers freely, so the level is evened out only when the effect is complete.
        t.normalise(0.8);
        ok[j] = writeMp3(t.samples(), 96, dir + e.file);
    });
    // Paths are added even when a job failed; the false result then keeps the caller from writing
    // them into a manifest.
    for (const std::string& name : soundFileNames()) written.push_back(folder + "/" + name);
    for (char c : ok)
        if (!c) return false;
    return true;
}

}  // namespace assetgen
