// File access of the engine: whole files under the resource root (the app's assets) and
// under the writable data directory (the app's private storage).
#pragma once

#include <string>

namespace kengine
{
class FileUtils
{
public:
    static FileUtils* getInstance();

    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return m_resourceRoot; }
    void setWritablePath(const std::string& path);
    // The data directory, always ending in "/".
    const std::string& getWritablePath() const { return m_writablePath; }

    // A folder under the resource root searched first ("hd", "sd"); empty for none.
    void setResourceDirectory(const std::string& directory);
    const std::string& getResourceDirectory() const { return m_resourceDirectory; }

    // An absolute path is kept; a relative one is taken under the resource root, from the
    // resource directory when the file is there.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    // Reads a whole file; mode is the C library's ("r", "rb"). False when it cannot be read.
    bool getFileData(const std::string& filename, const char* mode, std::string& out) const;
    // Writes a whole file (absolute path or relative to the data directory).
    bool writeFile(const std::string& filename, const std::string& data) const;

private:
    std::string m_resourceRoot = ".";
    std::string m_writablePath = "./";
    std::string m_resourceDirectory;
};
} // namespace kengine
