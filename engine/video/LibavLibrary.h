// The film decoder's libraries (libavformat, libavcodec, libavutil, libswscale), opened the first
// time a film is played rather than linked into the program: they and what they pull in are some
// seventy shared libraries (of 185), which a desktop, where the films are skipped, would load at
// every start for nothing. The program is built against the same headers, so the calls keep their
// types; only the libraries of the major versions those headers name are accepted.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace engine {

struct LibavLibrary {
  // libavutil
  decltype(&::av_log_set_callback) av_log_set_callback;
  decltype(&::av_log_format_line2) av_log_format_line2;
  decltype(&::av_strerror) av_strerror;
  decltype(&::av_frame_alloc) av_frame_alloc;
  decltype(&::av_frame_free) av_frame_free;
  decltype(&::av_frame_unref) av_frame_unref;
  decltype(&::av_frame_move_ref) av_frame_move_ref;
  // libavcodec
  decltype(&::avcodec_alloc_context3) avcodec_alloc_context3;
  decltype(&::avcodec_free_context) avcodec_free_context;
  decltype(&::avcodec_parameters_to_context) avcodec_parameters_to_context;
  decltype(&::avcodec_open2) avcodec_open2;
  decltype(&::avcodec_send_packet) avcodec_send_packet;
  decltype(&::avcodec_receive_frame) avcodec_receive_frame;
  decltype(&::av_packet_alloc) av_packet_alloc;
  decltype(&::av_packet_free) av_packet_free;
  decltype(&::av_packet_unref) av_packet_unref;
  // libavformat
  decltype(&::avformat_open_input) avformat_open_input;
  decltype(&::avformat_find_stream_info) avformat_find_stream_info;
  decltype(&::avformat_close_input) avformat_close_input;
  decltype(&::av_find_best_stream) av_find_best_stream;
  decltype(&::av_read_frame) av_read_frame;
  // libswscale
  decltype(&::sws_getCachedContext) sws_getCachedContext;
  decltype(&::sws_scale) sws_scale;
  decltype(&::sws_freeContext) sws_freeContext;

  // The libraries, opened on the first call; nullptr (logged once) when one of them or one of the
  // calls above is missing. They stay open until the program ends.
  static const LibavLibrary* get();
};

}  // namespace engine
