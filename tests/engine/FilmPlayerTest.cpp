#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/ResourcePath.h"
#include "engine/video/FilmPlayer.h"
#include "engine/video/LibavFilmPlayer.h"
#include "engine/video/RecordingFilmPlayer.h"
#include "support/Harness.h"

namespace {
using engine::FilmPlayer;
using Ev = FilmPlayer::Event;

constexpr int kPictures = 12;
constexpr int kRate = 25;
constexpr int kTicksToEnd = 29;  // 12 pictures at 25 a second last 0.48 s: the 29th tick of 1/60 s

// The grey of picture k: every picture of the test film is one flat luma level.
int lumaOf(int k) { return 40 + 15 * k; }
int greyOf(int k) { return static_cast<int>(std::lround((lumaOf(k) - 16) * 255.0 / 219.0)); }

// Encodes a tiny MPEG-4 film: kPictures flat grey pictures of 64x48 at kRate a second.
bool writeTinyFilm(const std::string& path) {
  AVFormatContext* out = nullptr;
  if (avformat_alloc_output_context2(&out, nullptr, "mp4", path.c_str()) < 0) return false;
  const AVCodec* enc = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  AVCodecContext* c = enc ? avcodec_alloc_context3(enc) : nullptr;
  AVStream* st = avformat_new_stream(out, nullptr);
  AVFrame* frame = av_frame_alloc();
  AVPacket* pkt = av_packet_alloc();
  bool ok = c && st && frame && pkt;
  if (ok) {
    c->width = 64;
    c->height = 48;
    c->time_base = AVRational{1, kRate};
    c->framerate = AVRational{kRate, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->gop_size = 1;
    c->max_b_frames = 0;
    c->flags |= AV_CODEC_FLAG_QSCALE;
    c->global_quality = FF_QP2LAMBDA * 2;
    if (out->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    ok = avcodec_open2(c, enc, nullptr) >= 0 && avcodec_parameters_from_context(st->codecpar, c) >= 0;
  }
  if (ok) {
    st->time_base = c->time_base;
    ok = avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(out, nullptr) >= 0;
  }
  auto drain = [&] {
    while (avcodec_receive_packet(c, pkt) == 0) {
      pkt->duration = 1;  // one picture; a last sample without a duration is dropped by the reader
      av_packet_rescale_ts(pkt, c->time_base, st->time_base);
      pkt->stream_index = st->index;
      if (av_interleaved_write_frame(out, pkt) < 0) ok = false;
    }
  };
  for (int k = 0; ok && k < kPictures; ++k) {
    frame->format = c->pix_fmt;
    frame->width = c->width;
    frame->height = c->height;
    ok = av_frame_get_buffer(frame, 0) >= 0;
    if (!ok) break;
    for (int y = 0; y < c->height; ++y)
      for (int x = 0; x < c->width; ++x) frame->data[0][y * frame->linesize[0] + x] = static_cast<uint8_t>(lumaOf(k));
    for (int p = 1; p < 3; ++p)
      for (int y = 0; y < c->height / 2; ++y)
        for (int x = 0; x < c->width / 2; ++x) frame->data[p][y * frame->linesize[p] + x] = 128;
    frame->pts = k;
    ok = avcodec_send_frame(c, frame) >= 0;
    av_frame_unref(frame);
    drain();
  }
  if (ok) {
    avcodec_send_frame(c, nullptr);
    drain();
    ok = av_write_trailer(out) >= 0;
  }
  if (out && out->pb) avio_closep(&out->pb);
  av_packet_free(&pkt);
  av_frame_free(&frame);
  avcodec_free_context(&c);
  avformat_free_context(out);
  return ok;
}

struct Got {
  unsigned long long tick;
  Ev event;
  bool operator==(const Got&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Got& g) {
  return os << "{tick " << g.tick << ", event " << static_cast<int>(g.event) << "}";
}

class FilmPlayerTest : public ::testing::Test {
 protected:
  explicit FilmPlayerTest(int width = 1024) : h(width, 768) {
    filmDir = h.tempDir() + "/";
    std::filesystem::create_directories(filmDir + "films");
    EXPECT_TRUE(writeTinyFilm(filmDir + "films/tiny.mp4"));
    engine::setSearchPaths({filmDir});
    scene = h.run();
  }
  ~FilmPlayerTest() override { FilmPlayer::setFactory({}); }

  std::shared_ptr<FilmPlayer> player() {
    auto p = FilmPlayer::create();
    base = h.director().getFrameCount();
    p->setEventCallback([this](FilmPlayer*, Ev e) { got.push_back({h.director().getFrameCount() + 1 - base, e}); });
    scene->addChild(p, 99);
    return p;
  }
  int centreGrey() { return h.pixel({512, 384}).r; }

  support::Harness h;
  std::string filmDir;
  std::shared_ptr<engine::Scene> scene;
  std::vector<Got> got;
  unsigned long long base = 0;
};

TEST_F(FilmPlayerTest, PlaysATinyFilmToItsEnd) {
  auto p = player();
  ASSERT_NE(dynamic_cast<engine::LibavFilmPlayer*>(p.get()), nullptr);
  p->play("films/tiny.mp4");
  EXPECT_TRUE(got.empty()) << "nothing is reported from inside play";
  EXPECT_TRUE(p->isPlaying());
  // The picture due at each tick is the last one whose time has come: floor(tick / 60 * 25).
  for (int tick = 1; tick < kTicksToEnd; ++tick) {
    h.step();
    SCOPED_TRACE(tick);
    int k = tick * kRate / 60;
    EXPECT_EQ(static_cast<engine::LibavFilmPlayer*>(p.get())->getPictureIndex(), k);
    EXPECT_NEAR(centreGrey(), greyOf(k), 6);
  }
  EXPECT_EQ(got, (std::vector<Got>{{1, Ev::Playing}}));
  h.step();
  EXPECT_EQ(got, (std::vector<Got>{{1, Ev::Playing}, {kTicksToEnd, Ev::Completed}}));
  EXPECT_EQ(p->getState(), FilmPlayer::State::Completed);
  h.step(30);
  EXPECT_EQ(got.size(), 2u);
  EXPECT_NEAR(centreGrey(), greyOf(kPictures - 1), 6);  // the last picture stays
  // Played again, it starts over.
  p->play();
  h.step(kTicksToEnd);
  EXPECT_EQ(got.size(), 4u);
  EXPECT_EQ(got[2], (Got{kTicksToEnd + 30 + 1, Ev::Playing}));
  EXPECT_EQ(got[3], (Got{2 * kTicksToEnd + 30, Ev::Completed}));
}

TEST_F(FilmPlayerTest, EachNewPicturePresentsOneFrameAndARestingFilmNone) {
  h.step(2);
  auto p = player();
  p->play("films/tiny.mp4");
  const auto before = h.director().getPresentedFrameCount();
  h.step(kTicksToEnd);
  // 25 pictures a second over 60 frames a second: only the frames with a new picture are drawn.
  EXPECT_EQ(h.director().getPresentedFrameCount() - before, static_cast<unsigned long long>(kPictures));
  h.step(30);  // ended: the last picture stays and costs nothing
  EXPECT_EQ(h.director().getPresentedFrameCount() - before, static_cast<unsigned long long>(kPictures));
  EXPECT_NEAR(centreGrey(), greyOf(kPictures - 1), 6);
}

TEST_F(FilmPlayerTest, PauseHoldsThePictureAndResumeGoesOn) {
  auto p = player();
  p->play("films/tiny.mp4");
  h.step(10);  // 10/60 s: picture 4
  p->pause();
  EXPECT_EQ(got.size(), 1u) << "the pause is reported from the next frame";
  h.step(31);
  EXPECT_EQ(got, (std::vector<Got>{{1, Ev::Playing}, {11, Ev::Paused}}));
  EXPECT_NEAR(centreGrey(), greyOf(4), 6);
  EXPECT_NEAR(p->getCurrentTime(), 10.0 / 60.0, 1e-4);
  p->play();  // a paused film resumes rather than starting over
  h.step(kTicksToEnd - 10);
  EXPECT_EQ(got, (std::vector<Got>{{1, Ev::Playing}, {11, Ev::Paused}, {42, Ev::Playing}, {41 + kTicksToEnd - 10, Ev::Completed}}));

  // Paused, another film starts from its beginning.
  std::filesystem::copy_file(filmDir + "films/tiny.mp4", filmDir + "films/other.mp4");
  p->play();
  h.step(5);
  p->pause();
  h.step();
  p->play("films/other.mp4");
  h.step();
  EXPECT_NEAR(p->getCurrentTime(), 1.0 / 60.0, 1e-4);
  EXPECT_NEAR(centreGrey(), greyOf(0), 6);
}

TEST_F(FilmPlayerTest, StopReportsStoppedAndTakesThePictureAway) {
  auto p = player();
  p->play("films/tiny.mp4");
  h.step(5);
  EXPECT_GT(centreGrey(), 0);
  p->stop();
  h.step(60);
  EXPECT_EQ(got, (std::vector<Got>{{1, Ev::Playing}, {6, Ev::Stopped}}));
  EXPECT_EQ(centreGrey(), 0);
  p->stop();  // already stopped: nothing more
  h.step();
  EXPECT_EQ(got.size(), 2u);
}

TEST_F(FilmPlayerTest, AFilmThatCannotBePlayedCompletesOnTheNextFrame) {
  {
    std::ofstream junk(filmDir + "films/junk.mp4", std::ios::binary);
    junk << "this is not a film at all, only words";
  }
  const char* files[] = {"films/missing.mp4", "films/junk.mp4", ""};
  for (const char* f : files) {
    SCOPED_TRACE(f);
    std::vector<std::string> lines;
    auto old = engine::setLogSink([&](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
    got.clear();
    auto p = player();
    p->play(f);
    engine::setLogSink(old);
    EXPECT_FALSE(lines.empty());
    EXPECT_TRUE(got.empty());
    h.step(3);
    EXPECT_EQ(got, (std::vector<Got>{{1, Ev::Completed}}));
    EXPECT_EQ(centreGrey(), 0);
    p->removeFromParent();
  }
}

TEST_F(FilmPlayerTest, AHandlerMayPlayTheNextFilmOrRemoveThePlayer) {
  std::weak_ptr<FilmPlayer> weak;
  int completions = 0;
  {
    auto p = player();
    weak = p;
    p->setEventCallback([&](FilmPlayer* self, Ev e) {
      got.push_back({h.director().getFrameCount() + 1 - base, e});
      if (e != Ev::Completed) return;
      if (++completions == 1)
        self->play("films/tiny.mp4");  // the second film
      else
        self->removeFromParent();
    });
    p->play("films/tiny.mp4");
  }
  h.step(2 * kTicksToEnd + 10);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(got, (std::vector<Got>{{1, Ev::Playing},
                                   {kTicksToEnd, Ev::Completed},
                                   {kTicksToEnd + 1, Ev::Playing},
                                   {2 * kTicksToEnd, Ev::Completed}}));
}

TEST_F(FilmPlayerTest, TheFactoryCanBeReplacedByTheRecordingFake) {
  FilmPlayer::setFactory([] { return engine::RecordingFilmPlayer::create(); });
  auto p = player();
  auto* fake = dynamic_cast<engine::RecordingFilmPlayer*>(p.get());
  ASSERT_NE(fake, nullptr);
  EXPECT_EQ(p->getContentSize(), h.director().getWinSize());
  fake->setUnplayable("music/bad.mp4");
  p->play("music/logo.mp4");
  h.step(3);
  p->pause();
  h.step();
  p->resume();
  h.step();
  fake->finish();
  h.step();
  p->play("music/bad.mp4");
  h.step();
  p->stop();
  h.step();
  EXPECT_EQ(fake->calls(), (std::vector<std::string>{"play music/logo.mp4", "pause", "resume", "play music/bad.mp4", "stop"}));
  EXPECT_EQ(got, (std::vector<Got>{{1, Ev::Playing}, {4, Ev::Paused}, {5, Ev::Playing}, {6, Ev::Completed},
                                   {7, Ev::Completed}, {8, Ev::Stopped}}));
  FilmPlayer::setFactory({});
  EXPECT_NE(dynamic_cast<engine::LibavFilmPlayer*>(FilmPlayer::create().get()), nullptr);
}

class WideFilmPlayerTest : public FilmPlayerTest {
 protected:
  WideFilmPlayerTest() : FilmPlayerTest(1366) {}
};

TEST_F(WideFilmPlayerTest, KeepingTheAspectRatioLetterboxesTheFilm) {
  // A 4:3 film on a 1366 x 768 surface: kept, it is 1024 wide with bars of 171 on either side.
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep);
    auto p = player();
    p->setKeepAspectRatioEnabled(keep);
    p->play("films/tiny.mp4");
    h.step();
    EXPECT_NEAR(h.pixel({683, 384}).r, greyOf(0), 6);
    EXPECT_NEAR(h.pixel({200, 384}).r, greyOf(0), 6);
    EXPECT_EQ(h.pixel({150, 384}).r == 0, keep);
    EXPECT_EQ(h.pixel({1220, 384}).r == 0, keep);
    p->removeFromParent();
  }
}

}  // namespace
