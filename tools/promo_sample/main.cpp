// brakko_promo_sample DIR [BASE_URL]: writes a sample cross-promotion list (list.json), three
// PNG icons and a video (promo.mp4) into DIR, for trying the more-games panel against a local
// web server serving DIR (the list's addresses start with BASE_URL, "http://127.0.0.1:8765" by
// default).
#include "tools/promo_sample/video_sample.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// A stream that failed to open stays failed through the write, so the one test also covers a bad
// path. The folder is not created here and must exist. Binary mode keeps image bytes from being
// changed as line ends.
bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: brakko_promo_sample DIR [BASE_URL]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::string base = argc > 2 ? argv[2] : "http://127.0.0.1:8765";
    std::string error;
    // Sixty frames at 30 per second make a video of two seconds, 320 by 180 pixels. It is written
    // first, so a folder that does not exist ends the run here.
    if (!promo_sample::WriteSampleVideo(dir + "/promo.mp4", 320, 180, 60, 30, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const uint8_t colours[3][3] = {{232, 86, 60}, {60, 150, 232}, {90, 200, 110}};
    for (int i = 0; i < 3; ++i) {
        // The index picks the colour and also names the file, so icon0.png has the first colour.
        const auto png = promo_sample::SamplePng(256, colours[i]);
        if (!WriteFile(dir + "/icon" + std::to_string(i) + ".png",
                       std::string(png.begin(), png.end()))) {
            std::fprintf(stderr, "cannot write into '%s'\n", dir.c_str());
            return 1;
        }
    }
    struct Title {
        int id;
        const char* package;
        const char* name;
        const char* description;
        const char* creative;
        int type;  // 0 picture, 2 video
    };
    // Each creative must name a file written above, and the type must agree with it: 0 goes with
    // the PNG icons, 2 with promo.mp4.
    const Title titles[] = {
        {11, "com.brakko.sample.rooftop", "Rooftop Dash", "Run the city skyline", "/icon0.png", 0},
        {12, "com.brakko.sample.tidal", "Tidal Tiles", "Match the waves", "/promo.mp4", 2},
        {13, "com.brakko.sample.grove", "Grove Keeper", "Grow a tiny forest", "/icon2.png", 0},
    };
    nlohmann::json apps = nlohmann::json::array();
    for (const Title& t : titles) {
        apps.push_back({{"Version", 1},
                        {"Id", t.id},
                        {"PackageName", t.package},
                        {"Name", t.name},
                        {"Description", t.description},
                        {"Icon", ""},
                        {"Bonus", ""},
                        {"Platform", 0},
                        {"Url", std::string("https://store.example.com/app?id=") + t.package},
                        {"Creative", base + t.creative},
                        {"Type", t.type}});
    }
    // This JSON type sorts its keys, so the file lists "App" before "PackageName" and "Platform",
    // whatever the order here.
    const std::string list = nlohmann::json{
        {"PackageName", "com.casual.zezidera.brakko"},
        {"Platform", 0},
        {"App", apps}}.dump(2);
    if (!WriteFile(dir + "/list.json", list)) {
        std::fprintf(stderr, "cannot write into '%s'\n", dir.c_str());
        return 1;
    }
    std::printf("wrote list.json, icon0-2.png and promo.mp4 into %s\n", dir.c_str());
    return 0;
}
