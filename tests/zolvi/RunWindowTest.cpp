// The run in a real window, answered with real mouse clicks: map 1 level 1 is started in a window
// and, for each of the first questions, the window positions of the keys of its answer are written
// to a file for an outside clicker (scripts/run_window_check.sh drives xdotool under Xvfb). The test
// waits in real time until the clicks have answered the question. Skipped unless ZOLVI_RUN_WINDOW
// names the folder for that hand-over.
#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "RunFixture.h"

namespace {

using zolvitest::RunFixture;

class RunWindowTest : public RunFixture {};

TEST_F(RunWindowTest, KeypadAnswersByMouseClicks) {
  const char* folder = std::getenv("ZOLVI_RUN_WINDOW");
  if (!folder || !*folder) GTEST_SKIP() << "set ZOLVI_RUN_WINDOW to a folder to run the window check";
  const std::string dir = folder;
  engine::DirectorOptions o;
  o.headless = false;
  o.width = 1024;
  o.height = 768;
  o.title = "Zolvi run check";
  ASSERT_TRUE(h.director().init(o));
  ASSERT_FALSE(h.director().isHeadless());
  startRun({1, 1, 1, zolvi::PlayType::Challenge, false});

  // One frame per 16 ms of real time, so the clicks arrive as a player's would.
  auto realStep = [&] {
    h.step();
    SDL_Delay(16);
  };
  int answered = 0;
  for (int n = 0; n < 3; ++n) {
    int frames = 0;
    while (!(cq() && cq()->isruncd) && frames++ < 4000) realStep();
    auto q = cq();
    ASSERT_TRUE(q) << "no question came";
    auto answer = answerOf(*q);
    ASSERT_TRUE(answer);
    {
      std::ofstream out(dir + "/clicks.tmp");
      for (char c : *answer) {
        const auto centre = support::Harness::centreOf(*key(c - '0'));
        // Window pixels: the same size as the design surface, y from the top.
        out << static_cast<int>(centre.x) << ' ' << static_cast<int>(768 - centre.y) << '\n';
      }
    }
    std::filesystem::rename(dir + "/clicks.tmp", dir + "/clicks.txt");
    frames = 0;
    while (!q->hasReply && frames++ < 1200) realStep();
    EXPECT_TRUE(q->hasReply) << "the clicks did not answer " << q->questModel->queststr;
    EXPECT_TRUE(q->state);
    if (q->state) ++answered;
    for (int i = 0; i < 60; ++i) realStep();  // a second for the outside picture
    h.screenshot(dir + "/answered" + std::to_string(n + 1) + ".png");
    std::ofstream(dir + "/answered.txt", std::ios::app) << q->questModel->queststr << '=' << *answer << '\n';
  }
  EXPECT_EQ(answered, 3);
  EXPECT_EQ(zolvi::ZVPlayer.AddRightNum, 3);
  std::ofstream(dir + "/done.txt") << "done\n";
}

}  // namespace
