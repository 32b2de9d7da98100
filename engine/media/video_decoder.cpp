/*
 * Forwards video decoding to a backend that lives in a separately loaded module. Module loads that
 * module once per process and keeps either both entry points or the reason they are missing.
 * VideoDecoder makes its backend on the first Open and reuses it for later ones; before that, its
 * other methods answer with defaults or an error. ProbeVideoFile calls the module directly and
 * needs no VideoDecoder.
 */
#include "engine/media/video_decoder.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {
namespace {

// The decoding module, loaded once, on first use, and never unloaded.
struct CodecModule {
    // `make` and `probe` are either both set or both null, and when null `problem` holds the text
    // handed to callers.
    BrakkoMakeVideoDecoderFn make = nullptr;
    BrakkoProbeVideoFileFn probe = nullptr;
    std::string problem;  // why it is not there
};

const CodecModule& Module() {
    static CodecModule module;
    static std::once_flag loaded;
    // Threads that arrive during the load wait for it to finish. A failed load is remembered too:
    // later calls get the same `problem` and do not try again.
    std::call_once(loaded, [] {
        // RTLD_NOW makes an unresolved symbol fail here instead of at some later call, and
        // RTLD_LOCAL keeps the module's symbols out of later lookups by other libraries.
        void* handle = dlopen(BRAKKO_MEDIA_MODULE, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            // Read once into a variable, because dlerror clears its message when called.
            const char* why = dlerror();
            module.problem = std::string("the video module '") + BRAKKO_MEDIA_MODULE +
                             "' could not be loaded (" + (why != nullptr ? why : "?") + ")";
            return;
        }
        module.make =
            reinterpret_cast<BrakkoMakeVideoDecoderFn>(dlsym(handle, "brakko_make_video_decoder"));
        module.probe =
            reinterpret_cast<BrakkoProbeVideoFileFn>(dlsym(handle, "brakko_probe_video_file"));
        if (module.make == nullptr || module.probe == nullptr) {
            module.make = nullptr;
            module.probe = nullptr;
            module.problem = std::string("the video module '") + BRAKKO_MEDIA_MODULE +
                             "' lacks its entry points";
        }
    });
    return module;
}

}  // namespace

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Open(const std::string& url, const std::atomic<bool>* cancel,
                        float timeoutSeconds, std::string& error) {
    // The backend survives Close and failed opens, so the module is consulted only until one has
    // been made.
    if (backend_ == nullptr) {
        const CodecModule& module = Module();
        if (module.make == nullptr) {
            error = module.problem;
            return false;
        }
        backend_.reset(module.make());
    }
    return backend_->Open(url, cancel, timeoutSeconds, error);
}

void VideoDecoder::Close() {
    if (backend_ != nullptr) {
        backend_->Close();
    }
}

// 0 until the first Open that finds the module.
int VideoDecoder::width() const {
    return backend_ != nullptr ? backend_->width() : 0;
}

int VideoDecoder::height() const {
    return backend_ != nullptr ? backend_->height() : 0;
}

double VideoDecoder::frameSeconds() const {
    return backend_ != nullptr ? backend_->frameSeconds() : 1.0 / 30.0;
}

DecodeStatus VideoDecoder::Next(std::vector<uint8_t>& rgba, double& seconds, std::string& error) {
    if (backend_ == nullptr) {
        error = "no video is open";
        return DecodeStatus::Error;
    }
    return backend_->Next(rgba, seconds, error);
}

bool VideoDecoder::Rewind(std::string& error) {
    if (backend_ == nullptr) {
        error = "no video is open";
        return false;
    }
    return backend_->Rewind(error);
}

bool ProbeVideoFile(const std::string& path, std::string& error) {
    const CodecModule& module = Module();
    if (module.probe == nullptr) {
        error = module.problem;
        return false;
    }
    return module.probe(path, error);
}

}  // namespace engine
