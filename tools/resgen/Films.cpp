// The two start films, drawn frame by frame with cairo and encoded with libavcodec (H.264 when the
// library has it, else MPEG-4 part 2) into MP4 files, and the fonts copied under the names the
// game asks for.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "Armature.h"
#include "Registry.h"

namespace resgen {

namespace {

// Both sides must stay even, because YUV 4:2:0 stores colour at half the width and height. kFps is
// also the encoder's time base and its keyframe interval, so there is a keyframe at least once a
// second.
const int kW = 640, kH = 360, kFps = 20;

using FrameFn = std::function<void(cairo_t* cr, double t)>;

// libav calls report failure as a negative code; this turns one into an exception with the
// library's own message. Zero and positive results pass.
void check(int rc, const char* what) {
  if (rc < 0) {
    char buf[256];
    av_strerror(rc, buf, sizeof buf);
    throw std::runtime_error(std::string(what) + ": " + buf);
  }
}

// Draws, converts and encodes one frame at a time, calling `draw` with the time in seconds on a
// freshly whitened canvas. The encoder is opened before its parameters are copied to the stream,
// and the header needs those parameters, so the setup order matters.
void encodeFilm(const std::string& file, double seconds, const FrameFn& draw) {
  av_log_set_level(AV_LOG_ERROR);
  AVFormatContext* oc = nullptr;
  check(avformat_alloc_output_context2(&oc, nullptr, "mp4", file.c_str()), "output");
  const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
  if (!codec) codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  if (!codec) throw std::runtime_error("no video encoder");
  AVStream* st = avformat_new_stream(oc, nullptr);
  AVCodecContext* cc = avcodec_alloc_context3(codec);
  cc->width = kW;
  cc->height = kH;
  cc->time_base = {1, kFps};
  cc->framerate = {kFps, 1};
  cc->pix_fmt = AV_PIX_FMT_YUV420P;
  cc->gop_size = kFps;
  cc->bit_rate = 500000;
  cc->thread_count = 1;
  // MP4 keeps the codec's headers once in the file's own header; the flag must be set before the
  // encoder is opened.
  if (oc->oformat->flags & AVFMT_GLOBALHEADER) cc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (std::string(codec->name) == "libx264") {
    // These options belong to libx264 alone, hence the test of the name. crf selects constant
    // quality, so the bit rate above matters for the MPEG-4 fallback.
    av_opt_set(cc->priv_data, "preset", "veryfast", 0);
    av_opt_set(cc->priv_data, "crf", "26", 0);
  }
  check(avcodec_open2(cc, codec, nullptr), "open encoder");
  check(avcodec_parameters_from_context(st->codecpar, cc), "stream parameters");
  // Only a request: writing the header may replace it with a finer time base, which is why drain
  // rescales every packet.
  st->time_base = cc->time_base;
  check(avio_open(&oc->pb, file.c_str(), AVIO_FLAG_WRITE), "open file");
  check(avformat_write_header(oc, nullptr), "header");

  // cairo's ARGB32 pixels are native 32-bit words, which lie in memory as B, G, R, A on a
  // little-endian machine.
  SwsContext* sws = sws_getContext(kW, kH, AV_PIX_FMT_BGRA, kW, kH, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
  AVFrame* frame = av_frame_alloc();
  frame->format = cc->pix_fmt;
  frame->width = kW;
  frame->height = kH;
  check(av_frame_get_buffer(frame, 0), "frame");
  AVPacket* pkt = av_packet_alloc();
  // Sends one frame and writes whatever packets are ready. The encoder may hold frames back, so a
  // call can yield none or several; EAGAIN means it wants more input, EOF that it is empty after
  // the flush.
  auto drain = [&](AVFrame* f) {
    check(avcodec_send_frame(cc, f), "send frame");
    for (;;) {
      const int rc = avcodec_receive_packet(cc, pkt);
      if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) break;
      check(rc, "receive packet");
      av_packet_rescale_ts(pkt, cc->time_base, st->time_base);
      pkt->stream_index = st->index;
      check(av_interleaved_write_frame(oc, pkt), "write");
    }
  };
  const int frames = static_cast<int>(seconds * kFps);
  Canvas c(kW, kH);
  for (int i = 0; i < frames; ++i) {
    cairo_save(c.cr());
    // SOURCE replaces the previous frame's pixels outright; the restore brings back normal
    // blending for `draw`.
    cairo_set_operator(c.cr(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(c.cr(), 1, 1, 1);
    cairo_paint(c.cr());
    cairo_restore(c.cr());
    cairo_save(c.cr());
    draw(c.cr(), static_cast<double>(i) / kFps);
    cairo_restore(c.cr());
    // Pending drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(c.surface());
    // The encoder may still hold a reference to this buffer; it then gets a fresh one, so queued
    // pictures are not overwritten.
    check(av_frame_make_writable(frame), "writable");
    const uint8_t* src[1] = {cairo_image_surface_get_data(c.surface())};
    const int stride[1] = {cairo_image_surface_get_stride(c.surface())};
    sws_scale(sws, src, stride, 0, kH, frame->data, frame->linesize);
    frame->pts = i;
    drain(frame);
  }
  // A null frame makes the encoder hand over what it still holds; this must come before the
  // trailer.
  drain(nullptr);
  check(av_write_trailer(oc), "trailer");
  av_packet_free(&pkt);
  av_frame_free(&frame);
  sws_freeContext(sws);
  avcodec_free_context(&cc);
  avio_closep(&oc->pb);
  avformat_free_context(oc);
}

// Cubic ease-out, clamped to 0 and 1: fast at first, so 0.5 already gives 0.875.
double ease(double t) { return t <= 0 ? 0 : (t >= 1 ? 1 : 1 - std::pow(1 - t, 3)); }

// A damped swing that passes 1 at t = 0.2, overshoots to about 1.2 at 0.4 and settles. The cosine
// is 0 at t = 1, so the curve meets the clamp without a step.
double bounce(double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return 1 - std::cos(t * M_PI * 2.5) * std::exp(-4 * t);
}

void logoFrame(cairo_t* cr, double t) {
  verticalGradient(cr, 0, 0, kW, kH, hex(0xfff6e0), hex(0xffe0ec));
  // Stars spin in.
  for (int i = 0; i < 10; ++i) {
    const double a = i * 2 * M_PI / 10 + t * 0.8, rr = 150 * ease(t * 1.2);
    star(cr, kW / 2.0 + cos(a) * rr * 1.4, kH / 2.0 + sin(a) * rr * 0.8, 14, 6);
    paint(cr, i % 2 ? hex(0xffd23f) : hex(0xff8fb8), 3);
  }
  const double s = bounce(t / 1.2);
  cairo_save(cr);
  cairo_translate(cr, kW / 2.0, kH / 2.0 - 10);
  cairo_scale(cr, s, s);
  circle(cr, 0, 0, 90);
  paintWith(cr, hex(0x5ccf5c), hex(0x2c7a2c), 8, 0.25);
  text(cr, "荆", 0, 0, 110, hex(0xffffff), hex(0x2c7a2c), 10);
  cairo_restore(cr);
  // The caption fades in from 1.2 s to 2.0 s, once the badge has settled.
  const double a = ease((t - 1.2) / 0.8);
  if (a > 0) {
    // Drawn as a group so that fill and outline fade as one picture; fading them separately would
    // let the outline show through.
    cairo_push_group(cr);
    text(cr, "荆屿工作室", kW / 2.0, kH - 70, 40, hex(0xff7a2e), hex(0xffffff), 7);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, a);
  }
}

void titleFrame(cairo_t* cr, double t) {
  verticalGradient(cr, 0, 0, kW, kH, hex(0x62c2ff), hex(0xd9f3ff));
  cairo_new_path(cr);
  cairo_move_to(cr, -10, kH);
  cairo_line_to(cr, -10, kH * 0.7);
  cairo_curve_to(cr, kW * 0.3, kH * 0.6, kW * 0.6, kH * 0.8, kW + 10, kH * 0.66);
  cairo_line_to(cr, kW + 10, kH);
  cairo_close_path(cr);
  paint(cr, hex(0x7fd650), 0);
  // The five friends run across.
  for (int role = 1; role <= 5; ++role) {
    // Role 1 leads at 260 pixels a second and the others follow 95 apart, so role 5 starts at
    // -500.
    const double x = -120 + (t * 260) - (role - 1) * 95;
    // The time offset per role keeps the runners out of step with one another.
    drawPose(cr, roleArmature(role), x, kH * 0.78 - 50, 0.55, "move", t + role * 0.07);
  }
  const double s = bounce((t - 0.8) / 1.0);
  // cairo_scale puts the context into an error state on a zero factor, so the sign is skipped
  // until 0.8 s has passed.
  if (s > 0) {
    cairo_save(cr);
    cairo_translate(cr, kW / 2.0, 100);
    cairo_scale(cr, s, s);
    roundRect(cr, -190, -60, 380, 120, 40);
    paintWith(cr, hex(0xfff6e0), hex(0xff9a52), 7, 0.05);
    text(cr, "荆屿", -40, -6, 72, hex(0xff5a5f), hex(0xffffff), 9);
    text(cr, "算术跑跑乐", 100, 28, 28, hex(0x4aa8ff), hex(0xffffff), 5);
    cairo_restore(cr);
  }
}

}  // namespace

void addFilms(Registry& r) {
  r.add("music/logoani.mp4", [](const std::string& full) { encodeFilm(full, 3.0, logoFrame); });
  r.add("music/VuskGlenmor.mp4", [](const std::string& full) { encodeFilm(full, 3.5, titleFrame); });
}

void addFonts(Registry& r, const std::string& fontFile) {
  for (const char* name : {"fonts/hkwwzt.TTF", "fonts/Microsoft Yahei.ttf", "fonts/default.ttf"}) {
    // The path is captured by value, so the callback does not depend on the caller's string.
    // Without overwrite_existing a second run would fail on the file already there.
    r.add(name, [fontFile](const std::string& full) {
      std::filesystem::copy_file(fontFile, full, std::filesystem::copy_options::overwrite_existing);
    });
  }
}

}  // namespace resgen
