// The program itself, run the way CI runs it: a short headless run that
// writes one frame as a PNG file under the build tree (kept as CI's
// screenshot).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/scene/Image.h"
#include "tests/support/ScreenshotFolder.h"

namespace {

TEST(DesktopSmoke, AShortHeadlessRunWritesAFrameThatShowsSomething) {
    const std::string shot = harness::ScreenshotFolder() + "/smoke.png";
    std::error_code ignored;
    std::filesystem::remove(shot, ignored);
    char pattern[] = "/tmp/squad-smoke-XXXXXX";
    const std::string data = mkdtemp(pattern);

    const std::string command = std::string("'") + SQUAD_PROGRAM + "' --headless --frames 320 --screenshot 310:'" +
                                shot + "' --data-dir '" + data + "' > '" + data + "/out.txt' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << command;

    eng::Image image;
    ASSERT_TRUE(image.initWithFile(shot)) << shot;
    EXPECT_EQ(image.getWidth(), 1136);
    EXPECT_EQ(image.getHeight(), 640);
    long lit = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if ((image.pixelAt(x, y) & 0xFFFFFF00u) != 0) ++lit;
    EXPECT_GT(lit, 100) << "the frame is all black";
    std::filesystem::remove_all(data, ignored);
}

}  // namespace
