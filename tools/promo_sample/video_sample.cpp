/*
 * Makes sample media in code: an MPEG-4 video written to an MP4 file and a PNG returned as bytes.
 * For the video, WriteSampleVideo sets up encoder and muxer, then has each frame painted by
 * FillFrame, sent to the encoder and followed by Drain, which moves finished packets into the
 * file. One ok flag skips later steps after a failure, so that success and failure share the same
 * cleanup. SamplePng works on its own.
 */
#include "tools/promo_sample/video_sample.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace promo_sample {
namespace {

void FillFrame(AVFrame* f, int k, int frames, int width, int height) {
    uint8_t rgb[3];
    SampleFrameColour(k, frames, rgb);
    // The bar moves right with the frame number: at width 320 and 60 frames, frame 30 starts it at
    // x = 160. It is 40 wide, and the last frame, starting at 314, shows just the part that fits.
    const int barX = (k * width) / std::max(1, frames);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool bar = x >= barX && x < barX + width / 8 && y > height / 4;
            const double r = bar ? 255 : rgb[0];
            const double g = bar ? 255 : rgb[1];
            const double b = bar ? 255 : rgb[2];
            // Luma uses the limited video range: black gives 16 and white about 235. Rows are
            // addressed through linesize because a row in memory can be longer than the picture is
            // wide.
            f->data[0][y * f->linesize[0] + x] = static_cast<uint8_t>(
                std::clamp(0.257 * r + 0.504 * g + 0.098 * b + 16, 0.0, 255.0));
            // The two colour planes have half the width and height, so one pixel in each block of
            // 2 by 2 supplies the sample.
            if ((x % 2) == 0 && (y % 2) == 0) {
                f->data[1][(y / 2) * f->linesize[1] + x / 2] = static_cast<uint8_t>(
                    std::clamp(-0.148 * r - 0.291 * g + 0.439 * b + 128, 0.0, 255.0));
                f->data[2][(y / 2) * f->linesize[2] + x / 2] = static_cast<uint8_t>(
                    std::clamp(0.439 * r - 0.368 * g - 0.071 * b + 128, 0.0, 255.0));
            }
        }
    }
}

bool Drain(AVCodecContext* codec, AVFormatContext* out, AVStream* stream, AVPacket* packet) {
    for (;;) {
        const int code = avcodec_receive_packet(codec, packet);
        // Both codes are normal ends: the encoder wants another frame, or it has been flushed. One
        // frame may yield no packet or several, hence the loop.
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) {
            return true;
        }
        if (code < 0) {
            return false;
        }
        // The encoder counts in frames, but the muxer may have picked a finer time base when the
        // header was written.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        if (av_interleaved_write_frame(out, packet) < 0) {
            return false;
        }
    }
}

}  // namespace

void SampleFrameColour(int frame, int frames, uint8_t rgb[3]) {
    // Dividing by frames - 1 lets the last frame reach t = 1, and a single frame gets 0 instead of
    // a division by zero. The colour runs from (230, 60, 40) through (130, 180, 130) to (30, 60,
    // 220).
    const double t = frames > 1 ? static_cast<double>(frame) / (frames - 1) : 0.0;
    rgb[0] = static_cast<uint8_t>(std::lround(230 * (1.0 - t) + 30 * t));
    rgb[1] = static_cast<uint8_t>(std::lround(60 + 120 * std::sin(t * 3.14159)));
    rgb[2] = static_cast<uint8_t>(std::lround(40 * (1.0 - t) + 220 * t));
}

bool WriteSampleVideo(const std::string& path, int width, int height, int frames, int fps,
                      std::string& error) {
    av_log_set_level(AV_LOG_ERROR);
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVFormatContext* out = nullptr;
    if (encoder == nullptr ||
        avformat_alloc_output_context2(&out, nullptr, "mp4", path.c_str()) < 0 || out == nullptr) {
        error = "no MPEG-4 encoder or MP4 muxer";
        return false;
    }
    AVStream* stream = avformat_new_stream(out, nullptr);
    AVCodecContext* codec = avcodec_alloc_context3(encoder);
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    bool ok = stream != nullptr && codec != nullptr && frame != nullptr && packet != nullptr;
    if (ok) {
        codec->width = width;
        codec->height = height;
        codec->pix_fmt = AV_PIX_FMT_YUV420P;
        codec->time_base = AVRational{1, fps};
        codec->framerate = AVRational{fps, 1};
        codec->gop_size = fps;
        codec->bit_rate = 800000;
        codec->qmax = 4;
        // MP4 stores the codec's setup data once in the file header, so the flag must be set
        // before the encoder is opened.
        if (out->oformat->flags & AVFMT_GLOBALHEADER) {
            codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        }
        // Parameters are copied after opening, when the encoder has filled in its setup data.
        ok = avcodec_open2(codec, encoder, nullptr) >= 0 &&
             avcodec_parameters_from_context(stream->codecpar, codec) >= 0;
        stream->time_base = codec->time_base;
    }
    if (ok) {
        ok = avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0;
    }
    AVDictionary* options = nullptr;
    // Moves the index to the front of the file when the trailer is written, so a player can start
    // before the download ends.
    av_dict_set(&options, "movflags", "faststart", 0);
    ok = ok && avformat_write_header(out, &options) >= 0;
    av_dict_free(&options);
    if (ok) {
        frame->format = codec->pix_fmt;
        frame->width = width;
        frame->height = height;
        ok = av_frame_get_buffer(frame, 0) >= 0;
    }
    for (int k = 0; ok && k < frames; ++k) {
        // The encoder may still hold the previous frame's buffer, so painting needs one that is
        // not shared.
        ok = av_frame_make_writable(frame) >= 0;
        FillFrame(frame, k, frames, width, height);
        // Counted in units of 1/fps: at 30 frames per second, frame 30 is shown at one second.
        frame->pts = k;
        ok = ok && avcodec_send_frame(codec, frame) >= 0 && Drain(codec, out, stream, packet);
    }
    // A null frame tells the encoder that no more input comes, and Drain then collects the packets
    // it held back. The trailer has to wait for them.
    ok = ok && avcodec_send_frame(codec, nullptr) >= 0 && Drain(codec, out, stream, packet);
    ok = ok && av_write_trailer(out) >= 0;
    // Also runs after a failure, when the file may never have been opened. It must be closed
    // before the context that holds it is freed.
    if (out->pb != nullptr) {
        avio_closep(&out->pb);
    }
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avformat_free_context(out);
    if (!ok) {
        error = "encoding '" + path + "' failed";
    }
    return ok;
}

std::vector<uint8_t> SamplePng(int size, const uint8_t rgb[3]) {
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    const float r = size * 0.18f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Rounded square: distance outside the inner square of corner radius r.
            const float dx = std::max(0.0f, std::abs(x + 0.5f - size / 2.0f) - (size / 2.0f - r));
            const float dy = std::max(0.0f, std::abs(y + 0.5f - size / 2.0f) - (size / 2.0f - r));
            const float outside = std::sqrt(dx * dx + dy * dy) - r;
            // Fades the edge over one pixel: half a pixel inside is opaque, on the outline half
            // transparent, half a pixel outside clear.
            const float alpha = std::clamp(0.5f - outside, 0.0f, 1.0f);
            const float cx = x + 0.5f - size * 0.5f;
            const float cy = y + 0.5f - size * 0.42f;
            // The disc sits a little above the middle: at size 256 its centre is at y = 107.5 and
            // its radius about 56.
            const bool disc = cx * cx + cy * cy < (size * 0.22f) * (size * 0.22f);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            for (int c = 0; c < 3; ++c) {
                // The sum is made as an int and capped before narrowing, so 232 + 110 gives 255
                // and does not wrap around.
                p[c] = disc ? static_cast<uint8_t>(std::min(255, rgb[c] + 110)) : rgb[c];
            }
            p[3] = static_cast<uint8_t>(alpha * 255.0f);
        }
    }
    std::vector<uint8_t> png;
    // The writer may deliver the PNG in several chunks, so each is appended to the vector passed
    // as user data.
    stbi_write_png_to_func(
        [](void* user, void* data, int n) {
            auto* out = static_cast<std::vector<uint8_t>*>(user);
            const auto* bytes = static_cast<const uint8_t*>(data);
            out->insert(out->end(), bytes, bytes + n);
        },
        &png, size, size, 4, rgba.data(), size * 4);
    return png;
}

}  // namespace promo_sample
