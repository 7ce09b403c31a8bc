// Reading a whole file: the bytes as they are, at any size, and nothing changed on a failure.
#include "kengine/FileUtils.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
class FileDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's folder;
        // within one process the tests run one after another and TearDown() clears the folder in
        // between.
        m_dir = std::filesystem::temp_directory_path() / ("kestrova-file-data-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = (m_dir / name).string();
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path m_dir;
};

std::string Bytes(std::size_t size)
{
    std::string bytes(size, '\0');
    // 31 is odd, so any 256 bytes in a row hold every byte value, zero and line breaks included:
    // 7, 38, 69 and so on, wrapping at 256. A reader that stops at a zero would be caught.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 31 + 7);
    return bytes;
}
} // namespace

TEST_F(FileDataTest, ReadsEveryByteIntoAnEmptyOrAFilledText)
{
    for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(4096), std::size_t(70000)})
    {
        const std::string bytes = Bytes(size);
        const std::string path = Write("f" + std::to_string(size), bytes);
        std::string empty;
        ASSERT_TRUE(kengine::FileUtils::getInstance()->getFileData(path, "rb", empty));
        EXPECT_EQ(empty, bytes) << size;
        std::string filled = "earlier text";
        // The old text must be replaced, not added to, and mode "r" must give the same bytes as
        // "rb".
        ASSERT_TRUE(kengine::FileUtils::getInstance()->getFileData(path, "r", filled));
        EXPECT_EQ(filled, bytes) << size;
    }
}

// A kernel file states no size: it is read to its end all the same.
TEST_F(FileDataTest, ReadsAFileOfNoStatedSizeToItsEnd)
{
    const std::string path = "/proc/self/cmdline";
    std::ifstream in(path, std::ios::binary);
    // Read through the stream's buffer, which skips no white space and keeps the zeros between
    // arguments.
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(expected.empty());
    std::string text;
    ASSERT_TRUE(kengine::FileUtils::getInstance()->getFileData(path, "rb", text));
    EXPECT_EQ(text, expected);
}

TEST_F(FileDataTest, AFailedReadLeavesTheTextAsItWas)
{
    std::string kept = "earlier text";
    EXPECT_FALSE(kengine::FileUtils::getInstance()->getFileData((m_dir / "missing").string(), "rb", kept));
    EXPECT_EQ(kept, "earlier text");
    // A folder opens but cannot be read.
    EXPECT_FALSE(kengine::FileUtils::getInstance()->getFileData(m_dir.string(), "rb", kept));
    EXPECT_EQ(kept, "earlier text");
    std::string empty;
    EXPECT_FALSE(kengine::FileUtils::getInstance()->getFileData(m_dir.string(), "rb", empty));
    EXPECT_EQ(empty, "");
}
