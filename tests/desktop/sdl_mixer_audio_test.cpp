/*
 * Plays real files through the SDL mixer player and checks its state queries and what it logs. The
 * fixture writes a generated tone and two undecodable files to a temporary folder, makes that
 * folder the asset root and opens the player, so tests name files relative to it. A log capture in
 * each test shows whether a call complained. The asset root is shared by the whole process, so it
 * is saved before and put back after each test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "desktop/SdlMixerAudio.h"
#include "engine/platform/Log.h"
#include "engine/scene/AssetPaths.h"

namespace {

// Appends the low byte first, as WAV files store numbers: 0x5622 becomes the bytes 22 56. Writing
// bytes one by one makes the result independent of the machine's byte order.
void put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

void put32(std::string& out, std::uint32_t v) {
    // Low half first, which together with put16 gives four bytes in little-endian order.
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A 16-bit mono PCM WAV file holding a 440 Hz tone.
std::string toneWav(double seconds) {
    const std::uint32_t rate = 22050;
    const auto samples = static_cast<std::uint32_t>(rate * seconds);
    std::string data;
    // Each sample goes through a signed 16-bit value first, since turning a negative double
    // straight into an unsigned type is undefined. The peak of 8000 stays well inside the 16-bit
    // range.
    for (std::uint32_t i = 0; i < samples; ++i)
        put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(
                        8000 * std::sin(2 * 3.14159265358979 * 440 * i / rate))));
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36. Three seconds are 66150 samples or 132300 bytes, so 132336 is
    // written.
    put32(out, 36 + static_cast<std::uint32_t>(data.size()));
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    // Bytes per second: one channel of 2-byte samples. The next two values are the bytes per
    // sample frame and the bits per sample, and all must agree with the rate and channel count
    // above.
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, static_cast<std::uint32_t>(data.size()));
    return out + data;
}

void writeFile(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends and
    // can be read at once.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Asset files in a temporary folder, and a player on SDL's dummy audio
// driver, which needs no sound card; the tests skip when no device opens.
class SdlMixerAudioTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/squad-audio-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
        writeFile(m_dir + "/tone.wav", toneWav(3.0));
        writeFile(m_dir + "/broken.wav", "RIFF....WAVEfmt this is not sound data at all");
        writeFile(m_dir + "/broken.mp3", std::string(4096, '\x42'));
        m_savedRoot = eng::AssetPaths::getRoot();
        eng::AssetPaths::setRoot(m_dir);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The driver name has to be in the environment before this call, because SDL looks it up
        // when audio starts.
        audio = eng::SdlMixerAudio::open();
        // Skipping here leaves out the test body but still runs TearDown, which therefore has to
        // cope with a null player.
        if (!audio) GTEST_SKIP() << "no audio device can be opened here";
    }
    void TearDown() override {
        // The player goes before its files do, as it may still have music open from the folder.
        audio.reset();
        eng::AssetPaths::setRoot(m_savedRoot);
        std::error_code ignored;
        // With an error code this overload reports trouble instead of throwing; a leftover folder
        // does not fail a test.
        std::filesystem::remove_all(m_dir, ignored);
    }
    const std::string& dir() const { return m_dir; }

    std::unique_ptr<eng::SdlMixerAudio> audio;

private:
    std::string m_dir;
    std::string m_savedRoot;
};

}  // namespace

TEST_F(SdlMixerAudioTest, MusicPlaysPausesResumesAndStops) {
    eng::LogCapture log;
    audio->playMusic("tone.wav", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_FALSE(audio->isMusicPaused());
    audio->pauseMusic();
    EXPECT_TRUE(audio->isMusicPaused());
    audio->resumeMusic();
    EXPECT_FALSE(audio->isMusicPaused());
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->setMusicVolume(0.5f);

    audio->stopMusic(false);
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();  // nothing is paused: stays stopped
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->playMusic("tone.wav", false);  // kept data plays again
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopMusic(true);
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->playMusic("tone.wav", true);  // released data is loaded anew
    EXPECT_TRUE(audio->isMusicPlaying());
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.debugLines().empty()) << log.debugLines().front();
}

TEST_F(SdlMixerAudioTest, EffectsPlayOverEachOtherWithPanAndGain) {
    eng::LogCapture log;
    audio->playEffect("tone.wav", 1.0f, 0.0f, 1.0f);
    audio->playEffect("tone.wav", 1.0f, -1.0f, 0.5f);
    audio->playEffect("tone.wav", 2.0f, 1.0f, 0.0f);
    // The tone lasts three seconds, so the first two are still sounding when the third starts. The
    // third counts as well, though its last argument is 0.
    EXPECT_EQ(audio->effectsPlaying(), 3);
    EXPECT_TRUE(log.debugLines().empty()) << log.debugLines().front();
}

TEST_F(SdlMixerAudioTest, MissingOrUndecodableFilesAreOneLogLineEachAndSilence) {
    eng::LogCapture log;
    struct Case {
        const char* file;
        bool music;
    } cases[] = {
        {"missing.wav", false}, {"broken.wav", false}, {"missing.mp3", true}, {"broken.mp3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each file starts with an empty log, so the count below belongs to it alone.
        log.clear();
        // Three tries but one line expected: a file that failed once must not fill the log when
        // the game asks for it again and again.
        for (int i = 0; i < 3; ++i) {
            if (c.music)
                audio->playMusic(c.file, true);
            else
                audio->playEffect(c.file, 1.0f, 0.0f, 1.0f);
        }
        EXPECT_FALSE(audio->isMusicPlaying());
        EXPECT_EQ(audio->effectsPlaying(), 0);
        // An assertion that ends the test, since the next line reads entry 0.
        ASSERT_EQ(log.debugLines().size(), 1u);
        EXPECT_NE(log.debugLines()[0].find(c.file), std::string::npos) << log.debugLines()[0];
    }
}

TEST_F(SdlMixerAudioTest, Mp3FilesPlayAsMusicAndEffects) {
    const std::string wav = dir() + "/tone.wav";
    const std::string mp3 = dir() + "/tone.mp3";
    const std::string encode = "lame --quiet '" + wav + "' '" + mp3 + "' 2>/dev/null";
    // The encoder runs only if the first command finds it; either failure skips the test. The
    // result lands in the asset root, where the player finds it as "tone.mp3".
    if (std::system("command -v lame >/dev/null 2>&1") != 0 || std::system(encode.c_str()) != 0)
        GTEST_SKIP() << "no MP3 encoder here to make a test file";
    eng::LogCapture log;
    audio->playMusic("tone.mp3", false);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->playEffect("tone.mp3", 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(audio->effectsPlaying(), 1);
    EXPECT_TRUE(log.debugLines().empty()) << log.debugLines().front();
}
