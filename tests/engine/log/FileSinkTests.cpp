/*
 * Writes through a FileSink and reads the log file back to check line format, appending, flushing
 * and the handling of a file that cannot be opened. The fixture gives each test its own temporary
 * folder and removes it afterwards. Since the sink may hold lines back, a test has to destroy it,
 * flush it or write an error line before it reads the file.
 */
#include "engine/log/FileSink.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FileSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable string,
        // and afterwards it holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "tidyhome-log-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        file = folder / "tidyhome.log";
    }
    void TearDown() override { fs::remove_all(folder); }

    // Opens the file anew on each call and so sees just what has left the sink's buffer.
    std::vector<std::string> Lines() const {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path folder;
    fs::path file;
};

TEST_F(FileSinkTest, LinesCarryTimestampAndLevelAndAppend) {
    {
        // The temporary stream closes at the end of this statement, so the old line is on disk
        // before the sink opens the file. The surrounding block then destroys the sink, which gets
        // its own lines written before they are read.
        std::ofstream(file) << "from an earlier run\n";
        engine::log::FileSink sink(file);
        ASSERT_TRUE(sink.IsOpen());
        sink.Write(engine::log::Level::Info, "loaded room 3");
        sink.Write(engine::log::Level::Warning, "slow frame");
    }
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "from an earlier run");
    const std::regex stamp(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} )");
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} \[info\] loaded room 3)")))
        << lines[1];
    EXPECT_TRUE(std::regex_search(lines[2], stamp));
    EXPECT_NE(lines[2].find("[warning] slow frame"), std::string::npos);
}

TEST_F(FileSinkTest, ErrorLinesReachTheFileAtOnce) {
    engine::log::FileSink sink(file);
    sink.Write(engine::log::Level::Info, "before");
    // Writing an error also pushes out the info line buffered before it, so both lines are there
    // in order while the sink is still open.
    sink.Write(engine::log::Level::Error, "save failed");
    const std::vector<std::string> lines = Lines();  // the sink is still open
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("[error] save failed"), std::string::npos);
}

TEST_F(FileSinkTest, ReceivesLinesThroughTheLog) {
    auto sink = std::make_shared<engine::log::FileSink>(file);
    engine::log::AddSink(sink);
    engine::log::Error("through the log");
    // The log is shared by the whole process, so the sink is taken out again before the folder
    // disappears. The local pointer keeps it alive for the Flush.
    engine::log::RemoveSink(sink);
    sink->Flush();
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_NE(Lines()[0].find("[error] through the log"), std::string::npos);
}

TEST_F(FileSinkTest, UnopenableFileIsReportedAndLinesAreDropped) {
    engine::log::ScopedCapture capture;
    engine::log::FileSink sink(folder / "missing" / "tidyhome.log");
    EXPECT_FALSE(sink.IsOpen());
    EXPECT_TRUE(capture.Contains("Cannot open log file"));
    // Writing to a sink that failed to open must do nothing, and the check below shows that the
    // missing parent folder is not created either.
    sink.Write(engine::log::Level::Error, "dropped");
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

}  // namespace
