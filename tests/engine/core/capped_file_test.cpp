// Files the game appends to across runs stay within their cap: the newest lines are in the
// file itself, the older ones in at most `keptFiles` numbered files, the oldest dropped.
#include "engine/core/capped_file.h"
#include "engine/core/file_log_sink.h"

#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(CappedFile, ManyRunsOfWritesStayWithinTheCapAndKeepTheNewestLines) {
    const fs::path dir = testsupport::FreshScratchDir();
    const fs::path path = dir / "brakko.log";
    const engine::FileCap cap{1000, 2};
    for (int run = 0; run < 30; ++run) {  // each run opens the file again, as a launch does
        engine::CappedFile file;
        std::string error;
        ASSERT_TRUE(file.Open(path.string(), cap, error)) << error;
        for (int line = 0; line < 10; ++line) {
            file.Append("run " + std::to_string(run) + " line " + std::to_string(line) + "\n");
        }
    }
    uint64_t total = 0;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        total += entry.file_size();
        EXPECT_LE(entry.file_size(), cap.maxBytes) << entry.path();
        ++files;
    }
    EXPECT_EQ(files, 3);
    EXPECT_LE(total, 3 * cap.maxBytes);
    EXPECT_NE(Read(path).find("run 29 line 9\n"), std::string::npos);
    EXPECT_EQ(Read(dir / "brakko.log.2").find("run 0 "), std::string::npos) << "oldest dropped";
}

TEST(CappedFile, TheLogSinkWritesItsLinesThroughTheCap) {
    const fs::path dir = testsupport::FreshScratchDir();
    engine::FileLogSink sink;
    ASSERT_TRUE(sink.Open((dir / "brakko.log").string(), engine::FileCap{500, 1}));
    for (int i = 0; i < 100; ++i) {
        sink.Write(engine::LogLevel::Error, engine::LogSource::Engine, "line " + std::to_string(i));
    }
    EXPECT_NE(Read(dir / "brakko.log").find("[error] engine: line 99\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "brakko.log.1"));
    EXPECT_FALSE(fs::exists(dir / "brakko.log.2"));
    EXPECT_LE(fs::file_size(dir / "brakko.log"), 500u);
}

}  // namespace
