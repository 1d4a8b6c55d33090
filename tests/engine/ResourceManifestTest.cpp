// The generated stand-in resources: every file the manifest lists exists under the build's res/
// and opens the way the game opens it, and every name the game asks for is in the manifest.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Manifest.h"

namespace {

namespace fs = std::filesystem;

// The path is built on the first call and kept for the whole run; every file check below joins a
// manifest path onto it.
const fs::path& resDir() {
  static const fs::path p = fs::path(ZOLVI_BUILD_DIR) / "res";
  return p;
}

// Binary mode keeps the bytes as stored, which the frame walk needs. A file that can't be opened
// comes back as an empty vector, not as an error.
std::vector<unsigned char> readAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The result holds addresses of manifest entries, not copies, so it relies on manifest() handing
// out a container that outlives the loop using them.
std::vector<const resgen::Entry*> entriesOf(resgen::Kind kind) {
  std::vector<const resgen::Entry*> out;
  for (const auto& e : resgen::manifest())
    if (e.kind == kind) out.push_back(&e);
  return out;
}

// Walks MPEG audio frames from the start of the file; returns the number of whole Layer III
// frames found before anything that is not a frame, and whether the walk reached the end cleanly.
int countMp3Frames(const std::vector<unsigned char>& b, bool& clean) {
  // Both tables are in kbit/s and are indexed by the header's four-bit rate field: rates1 serves
  // MPEG-1 Layer III, rates2 the lower-rate versions. The zeros at both ends mark indices the walk
  // rejects.
  static const int rates1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
  static const int rates2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
  // Rows follow the two-bit version field: 0 is MPEG-2.5, 1 is reserved, 2 is MPEG-2 and 3 is
  // MPEG-1.
  static const int srate[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
  size_t i = 0;
  // An ID3v2 tag stores its size as four bytes of seven bits each, not counting its own ten-byte
  // header. Size bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257, so the first frame is looked for at
  // offset 267.
  if (b.size() > 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3')
    i = 10 + ((b[6] & 127) << 21 | (b[7] & 127) << 14 | (b[8] & 127) << 7 | (b[9] & 127));
  int frames = 0;
  clean = false;
  while (i + 4 <= b.size()) {
    // A frame starts with eleven set bits. Anything else, such as a trailing tag, ends the walk
    // with clean still false.
    if (b[i] != 0xFF || (b[i + 1] & 0xE0) != 0xE0) return frames;
    const int version = (b[i + 1] >> 3) & 3, layer = (b[i + 1] >> 1) & 3;
    const int rateIdx = b[i + 2] >> 4, srIdx = (b[i + 2] >> 2) & 3, pad = (b[i + 2] >> 1) & 1;
    // Besides limiting the walk to Layer III (layer field 1), this guards the arithmetic below: a
    // reserved version would divide by a zero sample rate, sample-rate index 3 would read past its
    // row, and a zero bit rate would give a length that doesn't advance by a real frame.
    if (version == 1 || layer != 1 || srIdx == 3 || rateIdx == 0 || rateIdx == 15) return frames;
    const int kbps = version == 3 ? rates1[rateIdx] : rates2[rateIdx];
    const int sr = srate[version][srIdx];
    // Length in bytes, header included, rounded down before the padding byte is added. MPEG-1 at
    // 128 kbit/s and 44100 Hz gives 144 * 128000 / 44100 = 417, or 418 with padding.
    const size_t len = (version == 3 ? 144 : 72) * kbps * 1000 / sr + pad;
    if (i + len > b.size()) return frames;
    i += len;
    ++frames;
  }
  // One to three leftover bytes also end the loop, and then i falls short of the size. An empty
  // file counts as clean with zero frames, so callers must check the count as well.
  clean = i == b.size();
  return frames;
}

// SDL_image is started once for all tests of this suite and shut down after the last, so tests
// that load images belong on this fixture.
struct ResourceImages : ::testing::Test {
  static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }
  static void TearDownTestSuite() { IMG_Quit(); }
};

TEST(ResourceManifest, EveryListedFileExistsOnceAndIsNotEmpty) {
  std::set<std::string> seen;
  for (const auto& e : resgen::manifest()) {
    // insert reports false in second when the path is already in the set, which is how a duplicate
    // shows.
    EXPECT_TRUE(seen.insert(e.path).second) << "listed twice: " << e.path;
    const fs::path p = resDir() / e.path;
    // This has to stop the test, because file_size throws for a file that doesn't exist.
    ASSERT_TRUE(fs::exists(p)) << "missing: " << p;
    EXPECT_GT(fs::file_size(p), 0u) << p;
  }
  EXPECT_GT(seen.size(), 600u);
}

TEST_F(ResourceImages, EveryImageDecodesAtASensibleSize) {
  for (const auto* e : entriesOf(resgen::Kind::Image)) {
    SDL_Surface* s = IMG_Load((resDir() / e->path).string().c_str());
    ASSERT_NE(s, nullptr) << e->path << ": " << IMG_GetError();
    EXPECT_GE(s->w, 8) << e->path;
    EXPECT_LE(s->h, 1024) << e->path;
    SDL_FreeSurface(s);
  }
}

// Sizes the run's rules and layouts depend on: contact boxes come from image sizes.
TEST_F(ResourceImages, GameplayImagesHaveTheSizesTheRunIsTunedFor) {
  // An image that fails to load yields 0 by 0, so the size checks below fail with a message and no
  // null surface is touched.
  auto size = [](const std::string& name) {
    SDL_Surface* s = IMG_Load((resDir() / name).string().c_str());
    std::pair<int, int> wh{s ? s->w : 0, s ? s->h : 0};
    if (s) SDL_FreeSurface(s);
    return wh;
  };
  // Both arrays hold one value per map and are indexed by map - 1, so another map needs an entry
  // in each as well as a higher loop bound.
  const int depth[] = {80, 60, 40, 40, 60, 60, 30};
  const int groundY[] = {113, 100, 100, 105, 100, 100, 100};
  for (int map = 1; map <= 7; ++map) {
    const std::string p = "img/map" + std::to_string(map);
    for (const auto& k : resgen::groundKinds()) {
      const auto [w, h] = size(p + "_road_" + k + ".png");
      // Centred at the map's ground height, a piece must reach below the screen's bottom edge
      // and leave a contact height above the map's depth.
      EXPECT_LE(groundY[map - 1] - h / 2, 0) << p << k;
      // With the present numbers the reach check before this one is the stricter: map 1 needs h /
      // 2 >= 113, so h >= 226, while this line asks only for h > 180.
      EXPECT_GT(h - depth[map - 1], 100) << p << k;
      EXPECT_GE(w, 128) << p << k;
    }
    // Brick rows are laid on a 110-unit pitch.
    const auto [bw, bh] = size(p + "_prop_brick2.png");
    // Widths from 106 to 114 pass.
    EXPECT_NEAR(bw, 110, 4) << p;
    EXPECT_GT(bh, 20) << p;
  }
  // Glyphs overlap by 34 units and lose 30 units of height in a question block, and questions
  // are drawn at 0.8: the visible digits must stay at least 50 units high.
  for (const auto& g : resgen::glyphSymbols()) {
    const auto [w, h] = size("img/handwrite_number" + g + ".png");
    EXPECT_GT(w, 34) << g;
    // The smallest passing height is 93: 63 * 0.8 = 50.4, while 92 gives 49.6.
    EXPECT_GE((h - 30) * 0.8, 50) << g;
    // The G and shine variants must match the plain glyph exactly in both dimensions.
    EXPECT_EQ(size("img/handwrite_number" + g + "G.png"), std::make_pair(w, h)) << g;
    EXPECT_EQ(size("img/handwrite_number" + g + "shine.png"), std::make_pair(w, h)) << g;
  }
  EXPECT_EQ(size("img/UI_timebar1.png"), std::make_pair(777, 21));
}

TEST(ResourceManifest, ArmaturesFollowTheDataFormatAndTheirPartsExist) {
  for (const auto* e : entriesOf(resgen::Kind::Armature)) {
    const fs::path file = resDir() / e->path;
    // Part images of an armature under coreres/ are looked up in that folder, all others directly
    // under res/.
    const fs::path base = e->path.rfind("coreres/", 0) == 0 ? resDir() / "coreres" : resDir();
    std::ifstream in(file);
    // The last argument turns exceptions off, so malformed JSON gives a discarded value that the
    // next line can report with its path.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << e->path;
    EXPECT_EQ(j.value("version", 0), 1) << e->path;
    const std::string name = fs::path(e->path).stem().string();
    // The armature's key must equal the file's stem: ani/x.json has to define "x".
    ASSERT_TRUE(j["armatures"].contains(name)) << e->path;
    const auto& a = j["armatures"][name];
    ASSERT_TRUE(a["size"].is_array() && a["size"].size() == 2) << name;
    EXPECT_GT(a["size"][0].get<double>(), 0) << name;
    EXPECT_GT(a["size"][1].get<double>(), 0) << name;
    std::set<std::string> bones;
    for (const auto& b : a["bones"]) {
      const std::string bn = b["name"];
      const std::string parent = b.value("parent", "");
      // Names enter the set as the bones are read, so a parent must be listed before its children.
      // A bone naming itself or a later bone as parent fails.
      EXPECT_TRUE(parent.empty() || bones.count(parent)) << name << ": " << bn << " has unknown parent " << parent;
      bones.insert(bn);
      const std::string image = b.value("image", "");
      if (!image.empty()) {
        EXPECT_TRUE(fs::exists(base / image)) << name << ": missing part " << image;
      }
      ASSERT_TRUE(b["anchor"].is_array()) << name << "/" << bn;
    }
    EXPECT_FALSE(bones.empty()) << name;
    ASSERT_TRUE(a["movements"].is_object() && !a["movements"].empty()) << name;
    for (const auto& [mname, m] : a["movements"].items()) {
      EXPECT_GT(m["duration"].get<double>(), 0) << name << "/" << mname;
      EXPECT_TRUE(m["loop"].is_boolean()) << name << "/" << mname;
      for (const auto& [bone, keys] : m["tracks"].items()) {
        EXPECT_TRUE(bones.count(bone)) << name << "/" << mname << ": track of unknown bone " << bone;
        // Starting below zero lets a first key at time 0 pass. Later keys may share a time with
        // the one before but may not go back.
        double last = -1;
        for (const auto& k : keys) {
          const double t = k["t"].get<double>();
          EXPECT_GE(t, last) << name << "/" << mname << "/" << bone;
          // The small margin absorbs rounding when the last key sits exactly at the movement's
          // end.
          EXPECT_LE(t, m["duration"].get<double>() + 1e-6) << name << "/" << mname << "/" << bone;
          last = t;
          if (k.contains("opacity")) {
            EXPECT_GE(k["opacity"].get<double>(), 0);
            EXPECT_LE(k["opacity"].get<double>(), 255);
          }
        }
      }
    }
  }
}

TEST(ResourceManifest, SoundsAreWholeMp3Streams) {
  for (const auto* e : entriesOf(resgen::Kind::Sound)) {
    bool clean = false;
    // The walk sets clean as it counts, so this check has to come before the one that reads the
    // flag.
    EXPECT_GT(countMp3Frames(readAll(resDir() / e->path), clean), 5) << e->path;
    EXPECT_TRUE(clean) << e->path << ": data after the last frame";
  }
  for (const auto* e : entriesOf(resgen::Kind::Music)) {
    bool clean = false;
    // At that rate a frame lasts about 26 ms, so 115 frames (3.004 s) is the least that passes.
    const int frames = countMp3Frames(readAll(resDir() / e->path), clean);
    // A background loop lasts a few seconds: at 22.05 kHz a frame holds 576 samples.
    EXPECT_GT(frames * 576.0 / 22050, 3.0) << e->path;
    EXPECT_TRUE(clean) << e->path;
  }
}

TEST(ResourceManifest, FilmsHaveAVideoStreamThatDecodes) {
  for (const auto* e : entriesOf(resgen::Kind::Film)) {
    AVFormatContext* fmt = nullptr;
    ASSERT_EQ(avformat_open_input(&fmt, (resDir() / e->path).string().c_str(), nullptr, nullptr), 0) << e->path;
    ASSERT_GE(avformat_find_stream_info(fmt, nullptr), 0) << e->path;
    // Returns the stream's index, or a negative error when there is no video stream.
    const int vs = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    ASSERT_GE(vs, 0) << e->path;
    const AVCodecParameters* par = fmt->streams[vs]->codecpar;
    EXPECT_GT(par->width, 0);
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    ASSERT_NE(codec, nullptr) << e->path;
    AVCodecContext* cc = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(cc, par);
    ASSERT_EQ(avcodec_open2(cc, codec, nullptr), 0);
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int decoded = 0;
    while (av_read_frame(fmt, pkt) >= 0) {
      // One packet may yield no frame or several, so the decoder is emptied after each send.
      // Packets of other streams are skipped.
      if (pkt->stream_index == vs && avcodec_send_packet(cc, pkt) >= 0)
        while (avcodec_receive_frame(cc, frame) == 0) ++decoded;
      // Each packet read holds a reference to its data, which must be dropped before the next
      // read, including for skipped packets.
      av_packet_unref(pkt);
    }
    // A null packet tells the decoder that the input has ended, and it then hands out the frames
    // it was still holding back. Without this the count could come up short.
    avcodec_send_packet(cc, nullptr);
    while (avcodec_receive_frame(cc, frame) == 0) ++decoded;
    EXPECT_GE(decoded, 40) << e->path << ": a film of a few seconds";
    av_frame_free(&frame);
    av_packet_free(&pkt);
    avcodec_free_context(&cc);
    avformat_close_input(&fmt);
  }
}

TEST(ResourceManifest, FontsOpenAndHaveChineseGlyphs) {
  ASSERT_EQ(TTF_Init(), 0);
  for (const auto* e : entriesOf(resgen::Kind::Font)) {
    TTF_Font* f = TTF_OpenFont((resDir() / e->path).string().c_str(), 30);
    ASSERT_NE(f, nullptr) << e->path << ": " << TTF_GetError();
    // Takes a full 32-bit code point and returns zero when the font has no glyph for it.
    EXPECT_TRUE(TTF_GlyphIsProvided32(f, 0x6E38)) << e->path << ": no glyph for a Chinese character";
    TTF_CloseFont(f);
  }
  // The library is shut down only after each font has been closed.
  TTF_Quit();
}

// The names the game's code asks for, written down by hand, against the manifest.
TEST(ResourceManifest, EveryNameTheGameAsksForIsListed) {
  std::set<std::string> listed;
  for (const auto& e : resgen::manifest()) listed.insert(e.path);
  std::ifstream in(std::string(ZOLVI_TEST_DATA_DIR) + "/resource_names.txt");
  ASSERT_TRUE(in) << "tests/data/resource_names.txt";
  std::map<std::string, nlohmann::json> armatures;
  // Turns a reference from the names file into its movements: "coreres/x" becomes
  // coreres/ani/x.json, and "x" becomes ani/x.json. Each file is parsed once and cached by
  // reference. The returned pointer goes into that cache and stays valid as it grows, because
  // std::map doesn't move its elements. Null means the file didn't parse or lacks the armature.
  auto armature = [&](const std::string& ref) -> const nlohmann::json* {
    std::string folder, name = ref;
    if (ref.rfind("coreres/", 0) == 0) {
      folder = "coreres/";
      name = ref.substr(8);
    }
    const std::string path = folder + "ani/" + name + ".json";
    EXPECT_TRUE(listed.count(path)) << "not listed: " << path;
    if (!armatures.count(ref)) {
      std::ifstream f(resDir() / path);
      armatures[ref] = nlohmann::json::parse(f, nullptr, false);
    }
    const auto& j = armatures[ref];
    if (j.is_discarded() || !j["armatures"].contains(name)) return nullptr;
    return &j["armatures"][name]["movements"];
  };
  int names = 0;
  std::string line;
  while (std::getline(in, line)) {
    // Blank lines and lines starting with # are skipped and not counted.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string first;
    words >> first;
    // Such a line reads as keyword, armature, then any number of movements. "loop" requires each
    // movement to loop, "once" requires each not to, and "ani" only requires them to exist. Any
    // other line is taken as a resource path.
    if (first == "ani" || first == "loop" || first == "once") {
      std::string ref, move;
      words >> ref;
      const nlohmann::json* moves = armature(ref);
      ASSERT_NE(moves, nullptr) << ref;
      while (words >> move) {
        // Stops the test before the lookups below, since indexing a const JSON object with a
        // missing key is undefined.
        ASSERT_TRUE(moves->contains(move)) << ref << " lacks movement " << move;
        if (first == "loop") {
          EXPECT_TRUE((*moves)[move]["loop"].get<bool>()) << ref << "/" << move << " must loop";
        }
        if (first == "once") {
          EXPECT_FALSE((*moves)[move]["loop"].get<bool>()) << ref << "/" << move << " must complete";
        }
      }
      ++names;
      continue;
    }
    EXPECT_TRUE(listed.count(first)) << "the game asks for " << first << " but the manifest lacks it";
    ++names;
  }
  // Counts lines, not movements, so a names file that is cut short can't pass by checking little.
  EXPECT_GT(names, 450);
}

}  // namespace

namespace {

// An image as 8-bit RGBA, or empty when it does not load.
struct Rgba {
  // Zero sizes mark a failed load; callers assert on them before reading pixels.
  int w = 0, h = 0;
  std::vector<unsigned char> px;
  // Rows are packed with no padding, four bytes per pixel. With w = 10, pixel (3, 2) starts at
  // byte (2 * 10 + 3) * 4 = 92. Coordinates are not checked.
  const unsigned char* at(int x, int y) const { return &px[(static_cast<std::size_t>(y) * w + x) * 4]; }
};

Rgba loadRgba(const std::string& name) {
  Rgba out;
  SDL_Surface* s = IMG_Load((resDir() / name).string().c_str());
  if (!s) return out;
  // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, so index 3 is alpha
  // everywhere.
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!c) return out;
  out.w = c->w;
  out.h = c->h;
  out.px.resize(static_cast<std::size_t>(c->w) * c->h * 4);
  // Copied row by row because a surface's pitch can be larger than its width times four.
  for (int y = 0; y < c->h; ++y)
    std::memcpy(&out.px[static_cast<std::size_t>(y) * c->w * 4], static_cast<unsigned char*>(c->pixels) + y * c->pitch,
                static_cast<std::size_t>(c->w) * 4);
  SDL_FreeSurface(c);
  return out;
}

// Weighted brightness from 0 to 1, taken from the stored values without undoing gamma. Alpha is
// ignored, so callers test it separately.
double luminance(const unsigned char* p) { return (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255.0; }

}  // namespace

// The current question blinks a highlight glyph over or under its digits: the highlight is a ring
// around the strokes and never covers the dark ink of the digit itself.
TEST_F(ResourceImages, HighlightGlyphsLeaveTheDigitStrokesClear) {
  for (const auto& g : resgen::glyphSymbols()) {
    SCOPED_TRACE(g);
    const Rgba digit = loadRgba("img/handwrite_number" + g + ".png");
    const Rgba shine = loadRgba("img/handwrite_number" + g + "shine.png");
    ASSERT_GT(digit.w, 0);
    // Equal sizes let one pair of coordinates address the same spot in both images.
    ASSERT_EQ(shine.w, digit.w);
    ASSERT_EQ(shine.h, digit.h);
    int ink = 0, covered = 0, ring = 0;
    for (int y = 0; y < digit.h; ++y)
      for (int x = 0; x < digit.w; ++x) {
        const unsigned char* d = digit.at(x, y);
        // Counted over the whole glyph, before the ink test skips any pixel.
        if (shine.at(x, y)[3] > 160) ++ring;
        // Ink is nearly opaque and dark: a grey of 76 (0.298) counts, 77 (0.302) doesn't. Soft
        // stroke edges are therefore left out.
        if (d[3] < 250 || luminance(d) > 0.3) continue;
        ++ink;
        // Highlight alpha up to 24 over ink is tolerated as too faint to count as covering it.
        if (shine.at(x, y)[3] > 24) ++covered;
      }
    EXPECT_GT(ink, 150);
    EXPECT_EQ(covered, 0) << "of " << ink << " ink pixels";
    EXPECT_GT(ring, 300) << "the highlight must still show";
  }
}

// The run's hills stand in chains, each hill beside the other of its map: wherever two meet, the
// right edge of one and the left edge of the next have the same outline and colour, either way round.
TEST_F(ResourceImages, ChainedHillsJoinWithoutASeam) {
  for (const char* map : {"map5", "map6"}) {
    SCOPED_TRACE(map);
    const Rgba a = loadRgba(std::string("img/") + map + "_hill1.png");
    const Rgba b = loadRgba(std::string("img/") + map + "_hill2.png");
    ASSERT_GT(a.w, 0);
    ASSERT_EQ(a.h, b.h);
    // Checks both orders, hill 1 to the left of hill 2 and the reverse, since a chain contains
    // both joints.
    for (const auto& [left, right] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
      int worst = 0;
      for (int y = 0; y < a.h; ++y) {
        const unsigned char* l = left->at(left->w - 1, y);
        const unsigned char* r = right->at(0, y);
        // Alpha is compared along with the colours, so a difference in outline shows up too.
        // Channel values 200 and 180 differ by 20 and pass; 230 and 205 differ by 25 and fail.
        for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(l[c]) - int(r[c])));
      }
      EXPECT_LE(worst, 24) << "largest difference of a channel across the joint";
    }
  }
}
