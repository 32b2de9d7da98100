/*
 * Decodes the video stream of one URL into RGBA frames with FFmpeg, and exports two C entry
 * points, one that makes a decoder and one that probes a local file. Open stores the URL, cancel
 * flag and timeout, then OpenInput builds the demuxer, codec, frame and packet from them. Next
 * feeds packets to the codec until Receive gets a picture out. Rewind may run OpenInput again on
 * the stored values, so the cancel flag must outlive the decoder's use of it. When OpenInput
 * fails, the decoder is left closed and Next refuses to run.
 */
#include "engine/media/ffmpeg_decoder.h"

#include "engine/core/url_redaction.h"
#include "engine/media/video_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// FFmpeg polls this during blocking calls and aborts them when it returns 1. A null flag means the
// call is never interrupted.
int Interrupt(void* user) {
    const auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel != nullptr && cancel->load() ? 1 : 0;
}

bool StartsWith(const std::string& s, const char* prefix) {
    // Starting the backward search at position 0 allows a match only there, so the rest of the
    // string is not scanned.
    return s.rfind(prefix, 0) == 0;
}

}  // namespace

FfmpegDecoder::~FfmpegDecoder() {
    Close();
}

// Also cleans up a half-built decoder, since the free calls accept null. The url, cancel flag and
// timeout stay, because Rewind reopens from them.
void FfmpegDecoder::Close() {
    sws_freeContext(scale_);
    // sws_freeContext takes the pointer by value, so it is cleared by hand; the FFmpeg calls below
    // null theirs through the pointer's address.
    scale_ = nullptr;
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    stream_ = -1;
    draining_ = false;
}

bool FfmpegDecoder::Open(const std::string& url, const std::atomic<bool>* cancel,
                         float timeoutSeconds, std::string& error) {
    Close();
    url_ = url;
    cancel_ = cancel;
    timeoutSeconds_ = timeoutSeconds;
    return OpenInput(error);
}

bool FfmpegDecoder::OpenInput(std::string& error) {
    // Failures reach our log through `error`; FFmpeg's own chatter would only repeat them.
    av_log_set_level(AV_LOG_QUIET);
    std::string location;
    const char* protocols = nullptr;
    if (StartsWith(url_, "file:///")) {
        location = url_.substr(7);  // keeps the leading '/'
        protocols = "file";
    } else if (StartsWith(url_, "http://") || StartsWith(url_, "https://")) {
        location = url_;
        protocols = "http,https,tcp,tls";
    } else {
        error = "'" + RedactUrl(url_) + "' is neither a file:/// nor an http(s) address";
        return false;
    }
    format_ = avformat_alloc_context();
    if (format_ == nullptr) {
        error = "out of memory";
        return false;
    }
    format_->interrupt_callback.callback = Interrupt;
    // The callback slot takes a plain void*, hence the cast; Interrupt only reads the flag.
    format_->interrupt_callback.opaque = const_cast<std::atomic<bool>*>(cancel_);
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", protocols, 0);
    av_dict_set(&options, "format_whitelist", "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm", 0);
    // rw_timeout is in microseconds: 5.0 seconds becomes 5000000.
    const int64_t timeoutUs = static_cast<int64_t>(timeoutSeconds_ * 1e6);
    av_dict_set_int(&options, "rw_timeout", timeoutUs, 0);
    int code = avformat_open_input(&format_, location.c_str(), nullptr, &options);
    // FFmpeg leaves the options it did not use in the dictionary, so it is freed whether the open
    // worked or not.
    av_dict_free(&options);
    if (code < 0) {
        error = "cannot open '" + RedactUrl(url_) + "': " + AvError(code);
        return false;  // avformat_open_input freed the context
    }
    if ((code = avformat_find_stream_info(format_, nullptr)) < 0) {
        error = "'" + RedactUrl(url_) + "' has no readable streams: " + AvError(code);
        Close();
        return false;
    }
    const AVCodec* decoder = nullptr;
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream_ < 0 || decoder == nullptr) {
        error = "'" + RedactUrl(url_) + "' holds no video we can decode";
        Close();
        return false;
    }
    AVStream* stream = format_->streams[stream_];
    codec_ = avcodec_alloc_context3(decoder);
    if (codec_ == nullptr || avcodec_parameters_to_context(codec_, stream->codecpar) < 0 ||
        (code = avcodec_open2(codec_, decoder, nullptr)) < 0) {
        error = "cannot start the " + std::string(decoder->name) + " decoder for '" + RedactUrl(url_) + "'";
        Close();
        return false;
    }
    if (codec_->width <= 0 || codec_->height <= 0) {
        error = "'" + RedactUrl(url_) + "' has no picture size";
        Close();
        return false;
    }
    // Shrinks the longer side to kMaxVideoSide and never enlarges: 1920x1080 gives 1024/1920 =
    // 0.533 and a 1024x576 picture, while 640x480 stays as it is. The lower bound of 1 keeps a
    // very thin picture from rounding to zero: 4000x1 becomes 1024x1.
    const double scale =
        std::min(1.0, static_cast<double>(kMaxVideoSide) / std::max(codec_->width, codec_->height));
    width_ = std::max(1, static_cast<int>(std::lround(codec_->width * scale)));
    height_ = std::max(1, static_cast<int>(std::lround(codec_->height * scale)));
    timeBase_ = av_q2d(stream->time_base);
    const AVRational rate = av_guess_frame_rate(format_, stream, nullptr);
    // A rate of 25/1 inverts to 0.04 s per frame; an unknown rate counts as 30 frames a second.
    // The clamp below then holds the result between 1/120 s and 1 s.
    frameSeconds_ = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 30.0;
    frameSeconds_ = std::clamp(frameSeconds_, 1.0 / 120.0, 1.0);
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (frame_ == nullptr || packet_ == nullptr) {
        error = "out of memory";
        Close();
        return false;
    }
    draining_ = false;
    return true;
}

// Takes one picture out of the codec, scaled and timed. Error with an empty `error` means the
// codec needs another packet, and Next relies on that to tell it from a real failure.
DecodeStatus FfmpegDecoder::Receive(std::vector<uint8_t>& rgba, double& seconds,
                                    std::string& error) {
    const int code = avcodec_receive_frame(codec_, frame_);
    if (code == AVERROR(EAGAIN)) {
        return DecodeStatus::Error;  // not an error: the caller sends more input
    }
    if (code == AVERROR_EOF) {
        return DecodeStatus::End;
    }
    if (code < 0) {
        error = "decoding '" + RedactUrl(url_) + "' failed: " + AvError(code);
        return DecodeStatus::Error;
    }
    // Reuses the scaler while the source size and pixel format stay the same and rebuilds it when
    // they change mid-stream. The output keeps the size chosen in OpenInput.
    scale_ = sws_getCachedContext(scale_, frame_->width, frame_->height,
                                  static_cast<AVPixelFormat>(frame_->format), width_, height_,
                                  AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (scale_ == nullptr) {
        av_frame_unref(frame_);
        error = "cannot convert the frames of '" + RedactUrl(url_) + "'";
        return DecodeStatus::Error;
    }
    // Four bytes a pixel, so 1024x576 takes 2359296 bytes. The resize must come before data() is
    // read, as it may move the buffer.
    rgba.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {width_ * 4, 0, 0, 0};
    sws_scale(scale_, frame_->data, frame_->linesize, 0, frame_->height, planes, strides);
    const int64_t pts = frame_->best_effort_timestamp;
    const AVStream* stream = format_->streams[stream_];
    // Times count from the stream's own start: with a time base of 1/90000, a start of 900 and a
    // timestamp of 90900 give 1.0 s. Frames stamped before the start are clamped to 0.
    const int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    seconds = pts == AV_NOPTS_VALUE ? 0.0 : std::max(0.0, (pts - start) * timeBase_);
    av_frame_unref(frame_);
    return DecodeStatus::Frame;
}

DecodeStatus FfmpegDecoder::Next(std::vector<uint8_t>& rgba, double& seconds, std::string& error) {
    if (format_ == nullptr || codec_ == nullptr) {
        error = "no video is open";
        return DecodeStatus::Error;
    }
    for (;;) {
        // Receive leaves `error` alone when it only wants input, so text from an earlier call
        // would be taken for a failure.
        error.clear();
        const DecodeStatus got = Receive(rgba, seconds, error);
        if (got == DecodeStatus::Frame || got == DecodeStatus::End || !error.empty()) {
            return got;
        }
        // The input has ended and the codec has nothing more to give; reading on would only meet
        // the end of the file again.
        if (draining_) {
            return DecodeStatus::End;
        }
        const int code = av_read_frame(format_, packet_);
        if (code == AVERROR_EOF) {
            draining_ = true;
            // A null packet tells the codec that no input follows, so it releases the frames it
            // still holds back. The loop then collects them until Receive reports End.
            avcodec_send_packet(codec_, nullptr);
            continue;
        }
        if (code < 0) {
            error = "reading '" + RedactUrl(url_) + "' failed: " + AvError(code);
            return DecodeStatus::Error;
        }
        if (packet_->stream_index == stream_) {
            const int sent = avcodec_send_packet(codec_, packet_);
            if (sent < 0 && sent != AVERROR(EAGAIN)) {
                av_packet_unref(packet_);
                error = "decoding '" + RedactUrl(url_) + "' failed: " + AvError(sent);
                return DecodeStatus::Error;
            }
        }
        // Each packet read holds a reference to its data, including those of other streams that
        // are skipped, so it is dropped on every round.
        av_packet_unref(packet_);
    }
}

// Seeks when the input allows it, otherwise closes and opens the URL again. On failure the decoder
// is left closed.
bool FfmpegDecoder::Rewind(std::string& error) {
    if (format_ != nullptr && codec_ != nullptr &&
        av_seek_frame(format_, stream_, 0, AVSEEK_FLAG_BACKWARD) >= 0) {
        // After a seek the codec still holds pictures from the old position, and it may be in its
        // drained state; the flush clears both so it takes packets again.
        avcodec_flush_buffers(codec_);
        draining_ = false;
        return true;
    }
    Close();
    return OpenInput(error);
}

}  // namespace engine

extern "C" {

// Entry points looked up by VideoDecoder after it loads this module.
[[gnu::visibility("default")]] engine::VideoDecoderBackend* brakko_make_video_decoder() {
    // The caller owns the result and deletes it through the virtual destructor.
    return new engine::FfmpegDecoder();
}

[[gnu::visibility("default")]] bool brakko_probe_video_file(const std::string& path,
                                                            std::string& error) {
    if (path.empty() || path[0] != '/') {
        error = "'" + path + "' is not an absolute path";
        return false;
    }
    engine::FfmpegDecoder decoder;
    if (!decoder.Open("file://" + path, nullptr, 5.0f, error)) {
        return false;
    }
    std::vector<uint8_t> rgba;
    double seconds = 0.0;
    if (decoder.Next(rgba, seconds, error) != engine::DecodeStatus::Frame) {
        // A file that ends without a picture returns End with no text, so the reason is supplied
        // here.
        if (error.empty()) {
            error = "'" + path + "' holds no frame";
        }
        return false;
    }
    return true;
}
}
