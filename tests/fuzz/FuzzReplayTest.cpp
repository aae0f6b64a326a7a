#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    return files;
}

// Every input that once broke a reader (fuzz/regressions), and the seeds, go through the
// readers again on every run of the suite: a target aborts on any broken promise.
TEST(FuzzReplayTest, KeptInputsAndSeedsPassEveryReader) {
    const fs::path root = fs::path(MUDTRUCK_SOURCE_DIR) / "fuzz";
    std::size_t replayed = 0;
    for (const fuzz::NamedTarget& target : fuzz::kTargets) {
        for (const char* kind : {"regressions", "seeds"}) {
            for (const fs::path& file : FilesIn(root / kind / target.name)) {
                std::ifstream in(file, std::ios::binary);
                const std::string bytes{std::istreambuf_iterator<char>(in), {}};
                SCOPED_TRACE(file.string());
                EXPECT_EQ(target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                     bytes.size()),
                          0);
                ++replayed;
            }
        }
    }
    EXPECT_GT(replayed, 0u) << "no seeds found under " << root;
}

}  // namespace
