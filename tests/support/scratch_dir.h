// A scratch folder of the running test's own: BRAKKO_TEST_SCRATCH/<suite>.<name>, emptied and
// created on each call. Tests that write files (stores, logs, content) start from it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace testsupport {

inline std::filesystem::path FreshScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        c = (c == '/') ? '_' : c;
    }
    const std::filesystem::path dir = std::filesystem::path(BRAKKO_TEST_SCRATCH) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace testsupport
