// Every label of every screen uses a size of the type scale, and the screen generators' copy of
// the scale says the same steps as the engine's.
#include "engine/ui/ui_style.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sizes of every Text component anywhere in the document, with the object that holds it.
void CollectTextSizes(const nlohmann::json& node, const std::string& object,
                      std::vector<std::pair<std::string, float>>& out) {
    if (node.is_object()) {
        // A component without a name of its own takes that of the nearest named node above it, so
        // a failure can tell which object holds the label.
        const std::string name = node.contains("name") && node["name"].is_string()
                                     ? node["name"].get<std::string>()
                                     : object;
        // A Text that leaves out fontSize is neither collected nor counted.
        if (node.value("type", "") == "Text" && node.contains("fields") &&
            node["fields"].contains("fontSize")) {
            out.emplace_back(name, node["fields"]["fontSize"].get<float>());
        }
        // The walk goes on below a match too, so nested nodes are reached at any depth.
        for (const auto& [key, child] : node.items()) {
            CollectTextSizes(child, name, out);
        }
    } else if (node.is_array()) {
        for (const auto& child : node) {
            CollectTextSizes(child, object, out);
        }
    }
}

TEST(TypeScale, EveryScreenLabelIsOnTheScale) {
    const fs::path content = BRAKKO_CONTENT_DIR;
    std::vector<fs::path> files;
    // Only files directly in the folder are visited, not those in subfolders.
    for (const auto& entry : fs::directory_iterator(content / "ui")) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    size_t labels = 0;
    for (const fs::path& file : files) {
        std::ifstream in(file);
        // With exceptions off, bad JSON or an unreadable file comes back as a discarded value, and
        // the assert below can name the file.
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << file;
        std::vector<std::pair<std::string, float>> sizes;
        CollectTextSizes(doc, "", sizes);
        for (const auto& [object, size] : sizes) {
            EXPECT_TRUE(UiTypeScale::OnScale(size))
                << file.filename() << " object '" << object << "' has text size " << size;
        }
        labels += sizes.size();
    }
    EXPECT_GT(labels, 100u);  // the walk found the screens' labels
}

TEST(TypeScale, TheGeneratorsUseTheSameSteps) {
    const fs::path script =
        fs::path(BRAKKO_CONTENT_DIR) / ".." / "tools" / "ui_layout" / "type_scale.py";
    std::ifstream in(script);
    ASSERT_TRUE(in) << script;
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    // Takes whole numbers assigned to all-capital names at the start of a line: "ABC = 24" would
    // give 24. Without multiline, ^ would match only at the start of the source. An indented line
    // or a name with an underscore or digit is passed over.
    const std::regex step(R"(^([A-Z]+) = (\d+))", std::regex::multiline);
    std::vector<float> steps;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), step);
         it != std::sregex_iterator(); ++it) {
        steps.push_back(std::stof((*it)[2].str()));
    }
    // Vector equality also compares count and order, so the script has to list its steps in the
    // order of kSteps.
    EXPECT_EQ(steps, std::vector<float>(UiTypeScale::kSteps.begin(), UiTypeScale::kSteps.end()));
}

}  // namespace
}  // namespace engine
