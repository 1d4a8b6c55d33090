#include "engine/video/LibavFilmPlayer.h"

#include <cstdarg>
#include <vector>

#include "engine/base/Log.h"
#include "engine/video/LibavLibrary.h"

namespace engine {
namespace {
// Set by the first film played; every call below runs only once a film has been opened.
const LibavLibrary* av = nullptr;

// A picture is due when the clock is this close to its time, so a film at 30 or 60 pictures a
// second shows one picture per 60 Hz frame whatever the rounding of the frames' dt.
constexpr double kSlack = 1e-6;

// libav's own complaints go to the game's log, so they are quiet where the log is.
void avLog(void* ctx, int level, const char* fmt, va_list args) {
  if (level > AV_LOG_ERROR) return;
  char line[1024];
  int prefix = 1;
  av->av_log_format_line2(ctx, level, fmt, args, line, sizeof line, &prefix);
  std::string text(line);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (!text.empty()) printLog("libav", "{}", text);
}

std::string avError(int code) {
  char buf[AV_ERROR_MAX_STRING_SIZE] = {};
  av->av_strerror(code, buf, sizeof buf);
  return buf;
}
}  // namespace

struct LibavFilmPlayer::Decoder {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* sws = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* next = nullptr;   // decoded, not yet due
  AVFrame* shown = nullptr;  // the picture due now
  std::string path;
  bool haveNext = false;
  bool draining = false;
  int stream = -1;
  double timeBase = 0.0;
  double frameSeconds = 1.0 / 25.0;  // when the film does not say how long its pictures last
  long long startPts = AV_NOPTS_VALUE;
  double nextTime = 0.0, nextEnd = 0.0;
  double shownEnd = 0.0;  // when the picture on screen runs out
  long long shownIndex = -1, decodedIndex = -1;
  std::vector<std::uint8_t> rgba;
  std::shared_ptr<Texture> texture;

  ~Decoder() {
    av->av_frame_free(&next);
    av->av_frame_free(&shown);
    av->av_packet_free(&packet);
    av->sws_freeContext(sws);
    av->avcodec_free_context(&codec);
    av->avformat_close_input(&format);
  }

  // Decodes the next picture into `next` with its time; false at the end of the film or on an
  // error that ends it.
  bool decodeNext(const std::string& file) {
    for (;;) {
      int r = av->avcodec_receive_frame(codec, next);
      if (r == 0) break;
      if (r == AVERROR_EOF) return false;
      if (r != AVERROR(EAGAIN)) {
        printError("film {}: decoding failed ({})", file, avError(r));
        return false;
      }
      if (draining) return false;
      r = av->av_read_frame(format, packet);
      if (r < 0) {
        if (r != AVERROR_EOF) printError("film {}: reading failed ({})", file, avError(r));
        draining = true;
        av->avcodec_send_packet(codec, nullptr);
        continue;
      }
      if (packet->stream_index == stream) {
        int s = av->avcodec_send_packet(codec, packet);
        if (s < 0 && s != AVERROR(EAGAIN)) printError("film {}: a damaged packet was skipped ({})", file, avError(s));
      }
      av->av_packet_unref(packet);
    }
    long long pts = next->best_effort_timestamp;
    double duration = next->pkt_duration > 0 ? static_cast<double>(next->pkt_duration) * timeBase : frameSeconds;
    if (pts == AV_NOPTS_VALUE) {
      nextTime = decodedIndex < 0 ? 0.0 : nextEnd;  // no time stamp: right after the previous picture
    } else {
      if (startPts == AV_NOPTS_VALUE) startPts = pts;
      nextTime = static_cast<double>(pts - startPts) * timeBase;
    }
    nextEnd = nextTime + duration;
    ++decodedIndex;
    haveNext = true;
    return true;
  }

  // Converts the picture in `shown` and puts it into the texture.
  bool upload() {
    const int w = shown->width, h = shown->height;
    sws = av->sws_getCachedContext(sws, w, h, static_cast<AVPixelFormat>(shown->format), w, h, AV_PIX_FMT_RGBA,
                               SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws) return false;
    rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
    std::uint8_t* dst[4] = {rgba.data(), nullptr, nullptr, nullptr};
    int dstStride[4] = {w * 4, 0, 0, 0};
    av->sws_scale(sws, shown->data, shown->linesize, 0, h, dst, dstStride);
    if (!texture || !texture->sdl() || texture->width() != w || texture->height() != h) {
      texture.reset();
      SDL_Renderer* r = activeRenderer();
      if (!r) return false;
      SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
      if (!t) return false;
      texture = std::make_shared<Texture>(t, w, h, "film", rendererGeneration());
    }
    SDL_UpdateTexture(texture->sdl(), nullptr, rgba.data(), w * 4);
    noteTextureContentsChanged(texture->sdl());
    return true;
  }

  float aspect() const {
    float a = static_cast<float>(codec->width) / static_cast<float>(codec->height > 0 ? codec->height : 1);
    AVRational sar = shown->sample_aspect_ratio.num > 0 ? shown->sample_aspect_ratio : codec->sample_aspect_ratio;
    if (sar.num > 0 && sar.den > 0) a *= static_cast<float>(av_q2d(sar));
    return a;
  }
};

LibavFilmPlayer::LibavFilmPlayer() = default;
LibavFilmPlayer::~LibavFilmPlayer() = default;

long long LibavFilmPlayer::getPictureIndex() const { return d_ ? d_->shownIndex : -1; }

bool LibavFilmPlayer::openFilm(const std::string& path) {
  if (!av) av = LibavLibrary::get();
  if (!av) return false;  // the loader said why
  static const bool quiet = (av->av_log_set_callback(avLog), true);
  (void)quiet;
  closeFilm();
  auto d = std::make_unique<Decoder>();
  int r = av->avformat_open_input(&d->format, path.c_str(), nullptr, nullptr);
  if (r < 0) {
    printError("film {}: cannot be opened ({})", path, avError(r));
    return false;
  }
  if ((r = av->avformat_find_stream_info(d->format, nullptr)) < 0) {
    printError("film {}: not a film ({})", path, avError(r));
    return false;
  }
  const AVCodec* codec = nullptr;
  d->stream = av->av_find_best_stream(d->format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (d->stream < 0 || !codec) {
    printError("film {}: no picture stream that can be decoded", path);
    return false;
  }
  AVStream* st = d->format->streams[d->stream];
  d->codec = av->avcodec_alloc_context3(codec);
  d->packet = av->av_packet_alloc();
  d->next = av->av_frame_alloc();
  d->shown = av->av_frame_alloc();
  if (!d->codec || !d->packet || !d->next || !d->shown || av->avcodec_parameters_to_context(d->codec, st->codecpar) < 0) {
    printError("film {}: out of memory", path);
    return false;
  }
  d->codec->thread_count = 1;  // libav's log lines reach the game's log, which only the main thread writes
  if ((r = av->avcodec_open2(d->codec, codec, nullptr)) < 0) {
    printError("film {}: the decoder does not start ({})", path, avError(r));
    return false;
  }
  d->timeBase = av_q2d(st->time_base);
  AVRational rate = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
  if (rate.num > 0 && rate.den > 0) d->frameSeconds = av_q2d(av_inv_q(rate));
  if (!d->decodeNext(path)) {
    printError("film {}: holds no picture", path);
    return false;
  }
  d->path = path;
  d_ = std::move(d);
  return advanceTo(0.0);
}

void LibavFilmPlayer::closeFilm() {
  d_.reset();
  clearPicture();
}

bool LibavFilmPlayer::advanceTo(double seconds) {
  if (!d_) return false;
  bool changed = false;
  // Every picture that is due replaces the one before it; only the last of them is converted.
  while (d_->haveNext && d_->nextTime <= seconds + kSlack) {
    av->av_frame_unref(d_->shown);
    av->av_frame_move_ref(d_->shown, d_->next);
    changed = true;
    d_->shownIndex = d_->decodedIndex;
    d_->shownEnd = d_->nextEnd;
    d_->haveNext = false;
    d_->decodeNext(d_->path);
  }
  if (changed) {
    if (d_->upload())
      setPicture(d_->texture, d_->aspect());
    else
      printError("film {}: a picture could not be shown", d_->path);
  }
  return d_->haveNext || seconds + kSlack < d_->shownEnd;
}

}  // namespace engine
