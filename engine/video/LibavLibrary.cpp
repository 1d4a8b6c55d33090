/*
 * Opens the four libraries at run time and fills one table of function pointers, through which the
 * film player reaches them. The work is all or nothing: a library that does not open or a call
 * that is not found gives a null table and one logged reason. The outcome of the first request,
 * good or bad, is kept for the rest of the run.
 */
#include "engine/video/LibavLibrary.h"

#include <dlfcn.h>

#include <string>

#include "engine/base/LibraryCall.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

void* openLibrary(const char* name, int major, std::string& why) {
  // The major version is part of the file name, so "libavutil" with major 7 would ask for
  // "libavutil.so.7" and a library of another major is not picked up.
  const std::string file = std::string(name) + ".so." + std::to_string(major);
  // RTLD_NOW makes unresolved symbols fail here, where the failure can be reported, instead of in
  // the middle of a film. RTLD_LOCAL keeps the library's names from resolving symbols in libraries
  // loaded later.
  void* h = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) why = dlerror();
  return h;
}

// Each library is opened only if the one before it was, so `why` keeps the first failure and
// testing `scale` alone covers all four.
LibavLibrary* load() {
  std::string why;
  void* util = openLibrary("libavutil", LIBAVUTIL_VERSION_MAJOR, why);
  void* codec = util ? openLibrary("libavcodec", LIBAVCODEC_VERSION_MAJOR, why) : nullptr;
  void* format = codec ? openLibrary("libavformat", LIBAVFORMAT_VERSION_MAJOR, why) : nullptr;
  void* scale = format ? openLibrary("libswscale", LIBSWSCALE_VERSION_MAJOR, why) : nullptr;
  if (!scale) {
    printError("films cannot be played: the film decoder's libraries did not load ({})", why);
    return nullptr;
  }
  // Static because callers keep the returned pointer after this function ends.
  static LibavLibrary av;
  bool ok = findLibraryCall(util, "av_log_set_callback", av.av_log_set_callback, why) &&
            findLibraryCall(util, "av_log_format_line2", av.av_log_format_line2, why) &&
            findLibraryCall(util, "av_strerror", av.av_strerror, why) &&
            findLibraryCall(util, "av_frame_alloc", av.av_frame_alloc, why) &&
            findLibraryCall(util, "av_frame_free", av.av_frame_free, why) &&
            findLibraryCall(util, "av_frame_unref", av.av_frame_unref, why) &&
            findLibraryCall(util, "av_frame_move_ref", av.av_frame_move_ref, why) &&
            findLibraryCall(codec, "avcodec_alloc_context3", av.avcodec_alloc_context3, why) &&
            findLibraryCall(codec, "avcodec_free_context", av.avcodec_free_context, why) &&
            findLibraryCall(codec, "avcodec_parameters_to_context", av.avcodec_parameters_to_context, why) &&
            findLibraryCall(codec, "avcodec_open2", av.avcodec_open2, why) &&
            findLibraryCall(codec, "avcodec_send_packet", av.avcodec_send_packet, why) &&
            findLibraryCall(codec, "avcodec_receive_frame", av.avcodec_receive_frame, why) &&
            findLibraryCall(codec, "av_packet_alloc", av.av_packet_alloc, why) &&
            findLibraryCall(codec, "av_packet_free", av.av_packet_free, why) &&
            findLibraryCall(codec, "av_packet_unref", av.av_packet_unref, why) &&
            findLibraryCall(format, "avformat_open_input", av.avformat_open_input, why) &&
            findLibraryCall(format, "avformat_find_stream_info", av.avformat_find_stream_info, why) &&
            findLibraryCall(format, "avformat_close_input", av.avformat_close_input, why) &&
            findLibraryCall(format, "av_find_best_stream", av.av_find_best_stream, why) &&
            findLibraryCall(format, "av_read_frame", av.av_read_frame, why) &&
            findLibraryCall(scale, "sws_getCachedContext", av.sws_getCachedContext, why) &&
            findLibraryCall(scale, "sws_scale", av.sws_scale, why) &&
            findLibraryCall(scale, "sws_freeContext", av.sws_freeContext, why);
  // A partly filled table is never handed out, so callers need to test only the table's pointer,
  // not each call.
  if (!ok) {
    printError("films cannot be played: the film decoder's libraries lack a call ({})", why);
    return nullptr;
  }
  return &av;
}

}  // namespace

const LibavLibrary* LibavLibrary::get() {
  // Tried once: a machine without the libraries says so once, not at every film.
  static const LibavLibrary* av = load();
  // A null result is kept as well: libraries installed while the program runs are found only after
  // a restart.
  return av;
}

}  // namespace engine
