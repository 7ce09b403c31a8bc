/*
 * Checks that Utils::ReadFileContents either fills the output with the whole file or returns false
 * and reports the failure in one message box. The resource root and the recorded boxes are shared
 * engine state, so the fixture saves the old root, points it at the fixtures and restores it
 * afterwards.
 */
#include "system/Utils.h"

#include "kengine/FileUtils.h"
#include "kengine/MessageBox.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class UtilsReadFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kengine::ClearRecordedMessageBoxes();
        m_oldRoot = kengine::FileUtils::getInstance()->getResourceRoot();
        kengine::FileUtils::getInstance()->setResourceRoot(KESTROVA_FIXTURES_DIR "/system");
    }
    void TearDown() override
    {
        kengine::FileUtils::getInstance()->setResourceRoot(m_oldRoot);
        kengine::ClearRecordedMessageBoxes();
    }
    std::string m_oldRoot;
};

TEST_F(UtilsReadFile, ReadsWholeFileUnderResourceRoot)
{
    // Starts non-empty to show that a read replaces the old content and does not append to it.
    std::string out = "old";
    ASSERT_TRUE(Utils::ReadFileContents("two_lines.txt", out));
    EXPECT_EQ(out, "linea uno\nlinea dos\n");
    EXPECT_TRUE(kengine::RecordedMessageBoxes().empty());
}

TEST_F(UtilsReadFile, MissingFileShowsMessageBoxAndKeepsOutput)
{
    struct
    {
        const char* path;
        const char* message;
    } cases[] = {
        {"no/such/file.json", "Error al leer el fichero no/such/file.json"},
        {"", "Error al leer el fichero "},
        {"/nonexistent/abs.txt", "Error al leer el fichero /nonexistent/abs.txt"},
    };
    for (const auto& c : cases)
    {
        // Boxes pile up across cases, so the count of one below holds only after clearing.
        kengine::ClearRecordedMessageBoxes();
        std::string out = "kept";
        EXPECT_FALSE(Utils::ReadFileContents(c.path, out)) << c.path;
        EXPECT_EQ(out, "kept");
        // ASSERT stops the test here if no box was recorded, before element 0 is read.
        ASSERT_EQ(kengine::RecordedMessageBoxes().size(), 1u);
        EXPECT_EQ(kengine::RecordedMessageBoxes()[0].message, c.message);
        EXPECT_EQ(kengine::RecordedMessageBoxes()[0].title, "Error de lectura");
    }
}

TEST_F(UtilsReadFile, DirectoryIsAReadFailure)
{
    std::string out;
    // On some platforms a directory can be opened like a file and fails only when read, so a
    // successful open is not enough to report success.
    EXPECT_FALSE(Utils::ReadFileContents(KESTROVA_FIXTURES_DIR "/system", out));
    EXPECT_EQ(kengine::RecordedMessageBoxes().size(), 1u);
}
} // namespace
